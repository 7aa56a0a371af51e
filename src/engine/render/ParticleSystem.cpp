/*
 * Emits, moves and retires particles on the processor and keeps a world-space box around them.
 * Update feeds the frame time to Simulate, which first ages and moves the living particles, then
 * emits new ones while playing, and last refits the box. Emission by rate and by Emit both end in
 * EmitOne, which draws the starting values at random. Positions and velocities are held in the
 * space that main.simulationSpace names, so forces given in the other space are converted before
 * use.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
constexpr double kGravity = 9.81; // units a second squared at a gravity modifier of 1

// Steps a shared counter on each call, so systems start from different seeds, and systems created
// in the same order get the same seeds again.
uint64_t NextSeed()
{
    static uint64_t seed = 0x9a27c1e5;
    return seed += 0x9e3779b97f4a7c15ull;
}

std::shared_ptr<Material> DefaultParticleMaterial()
{
    static std::shared_ptr<Material> m = Material::Create("Particles/Alpha", "Default-Particle");
    return m;
}
} // namespace

// The registry is given the bare pointer, so the destructor has to take it out again.
ParticleSystem::ParticleSystem() : rng(NextSeed())
{
    RenderRegistry<ParticleSystem>::Add(this);
}

ParticleSystem::~ParticleSystem()
{
    RenderRegistry<ParticleSystem>::Remove(this);
}

Material* ParticleSystem::sharedMaterial() const
{
    return material ? material.get() : DefaultParticleMaterial().get();
}

// The first call replaces the material with a copy of the one in use, default included; later
// calls return that same copy.
Material& ParticleSystem::UniqueMaterial()
{
    if (!ownMaterial) {
        material = std::make_shared<Material>(*sharedMaterial());
        ownMaterial = true;
    }
    return *material;
}

void ParticleSystem::Awake()
{
    if (main.playOnAwake)
        Play();
}

void ParticleSystem::Play()
{
    // Calling Play while already playing does not restart the cycle.
    if (!playing)
        cycleTime = 0;
    playing = true;
}

// Only emission ends here: Simulate keeps moving the living particles until they expire. The
// dropped fraction would otherwise count towards the first particle after a restart.
void ParticleSystem::Stop()
{
    playing = false;
    emitCarry = 0;
}

void ParticleSystem::Clear()
{
    particles.clear();
}

void ParticleSystem::Update()
{
    Simulate(float(world().time.deltaTime));
}

// Works whether or not the system is playing. The box takes in the new particles at the next
// Simulate.
void ParticleSystem::Emit(int count)
{
    const Mat4& toWorld = transform().localToWorld();
    for (int i = 0; i < count && int(particles.size()) < main.maxParticles; ++i)
        EmitOne(toWorld);
}

// Appends without checking maxParticles, so callers must test the limit first.
void ParticleSystem::EmitOne(const Mat4& toWorld)
{
    auto range = [&](float a, float b) { return a + (b - a) * float(rng.NextDouble()); };
    auto unit = [&] { return float(rng.NextDouble()) * 2 - 1; };
    Vec3f pos{0}, dir{0, 0, 1};
    if (shape.enabled) {
        switch (shape.shape) {
        case ParticleShape::Box:
            pos = Vec3f(unit(), unit(), unit()) * 0.5f;
            dir = {0, 0, 1};
            break;
        case ParticleShape::Sphere: {
            Vec3f d;
            // Draws again until the point falls inside the unit ball, which spreads points evenly
            // through the volume. Points almost at the centre are refused too, since they have no
            // usable direction to normalise.
            do
                d = Vec3f(unit(), unit(), unit());
            while (glm::dot(d, d) > 1 || glm::dot(d, d) < 1e-6f);
            pos = d * shape.radius;
            dir = glm::normalize(d);
            break;
        }
        case ParticleShape::Cone: {
            float a = float(rng.NextDouble() * 2 * Mathf::Pi);
            // The square root spreads points evenly over the disc's area: a draw of 0.25 gives
            // radius 0.5, and that inner disc holds a quarter of the area.
            float r = std::sqrt(float(rng.NextDouble()));
            Vec2f disc(std::cos(a) * r, std::sin(a) * r);
            pos = Vec3f(disc * shape.radius, 0);
            // The same disc point sets place and direction, so particles fan out: straight ahead
            // at the centre, tilted by the full angle at the rim. The clamp stays below 90
            // degrees, where the tangent has no bound.
            float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
            dir = glm::normalize(Vec3f(disc * spread, 1));
            break;
        }
        }
        pos = pos * shape.scale + shape.position;
    }
    Particle p;
    p.lifetime = std::max(range(main.startLifetimeMin, main.startLifetimeMax), 1e-3f);
    p.size = range(main.startSizeMin, main.startSizeMax);
    p.rotation = glm::radians(range(main.startRotationMin, main.startRotationMax));
    p.color = main.startColor;
    float speed = range(main.startSpeedMin, main.startSpeedMax);
    Vec3f vel = dir * speed;
    if (main.simulationSpace == ParticleSpace::World) {
        // Placed once at birth, so the particle does not follow the object afterwards. The
        // velocity uses the 3x3 part only, leaving out translation but including the object's
        // scale.
        p.position = Vec3(toWorld * Vec4(Vec3(pos), 1.0));
        p.velocity = Vec3f(glm::dmat3(toWorld) * Vec3(vel));
    } else {
        p.position = Vec3(pos);
        p.velocity = vel;
    }
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt)
{
    // A step of zero leaves particles, emission and box untouched.
    if (dt <= 0)
        return;
    const Mat4& toWorld = transform().localToWorld();
    glm::dmat3 rot(toWorld);
    Mat4 toLocal = glm::inverse(toWorld);
    glm::dmat3 invRot(toLocal);
    bool worldSim = main.simulationSpace == ParticleSpace::World;

    // Age and move what lives.
    Vec3 gravity = Vec3(0, -kGravity * main.gravityModifier, 0);
    Vec3 gravityInSpace = worldSim ? gravity : invRot * gravity;
    Vec3 force{0};
    if (forceOverLifetime.enabled) {
        Vec3 f(forceOverLifetime.xMultiplier, forceOverLifetime.yMultiplier, forceOverLifetime.zMultiplier);
        bool fWorld = forceOverLifetime.space == ParticleSpace::World;
        // Used as given when both spaces agree, otherwise turned into the space of the simulation.
        force = fWorld == worldSim ? f : (worldSim ? rot * f : invRot * f);
    }
    Vec3 extraVel{0};
    if (velocityOverLifetime.enabled) {
        Vec3 v(velocityOverLifetime.xMultiplier, velocityOverLifetime.yMultiplier,
               velocityOverLifetime.zMultiplier);
        bool vWorld = velocityOverLifetime.space == ParticleSpace::World;
        extraVel = vWorld == worldSim ? v : (worldSim ? rot * v : invRot * v);
    }
    Vec3f accel = Vec3f(gravityInSpace + force);
    size_t live = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime)
            continue;
        p.velocity += accel * dt;
        // extraVel shifts the position without being added to p.velocity, so it does not build up
        // from step to step as accel does.
        p.position += Vec3(p.velocity) * double(dt) + extraVel * double(dt);
        // Packs survivors to the front in their old order. live never passes i, so no unread
        // particle is overwritten.
        particles[live++] = p;
    }
    particles.resize(live);
    // Takes effect when the limit was lowered; the particles at the end of the list go.
    if (int(particles.size()) > main.maxParticles)
        particles.resize(size_t(std::max(main.maxParticles, 0)));

    // Emit for this step.
    if (playing) {
        // Emission follows the movement, so new particles first age and move in the next step.
        cycleTime += dt;
        if (!main.loop && cycleTime >= main.duration) {
            playing = false;
        } else if (emission.enabled && emission.rateOverTime > 0) {
            // Carries the fraction over: at rate 10 and dt 0.25 the sum is 2.5, so 2 are emitted
            // and 0.5 stays; the next step reaches 3. Particles refused by the limit are not made
            // up later.
            emitCarry += emission.rateOverTime * dt;
            int n = int(emitCarry);
            emitCarry -= float(n);
            for (int i = 0; i < n && int(particles.size()) < main.maxParticles; ++i)
                EmitOne(toWorld);
        }
    }

    UpdateBounds(toWorld);
}

// Past thinFrom, some particles fade out while the others grow denser to make up for them. With
// alpha 0.5 halfway to thinTo, one kind gets 0.25 and the other 0.625; at thinTo they reach 0 and
// 0.75.
float ParticleSystem::ThinnedAlpha(const Particle& p, float alpha, float distance) const
{
    if (render.thinTo <= render.thinFrom || distance <= render.thinFrom)
        return alpha;
    const float w = std::min((distance - render.thinFrom) / (render.thinTo - render.thinFrom), 1.0f);
    // Which of the two a particle is follows from what was drawn at random at its birth, so that
    // it stays the same through its life whoever dies beside it.
    uint32_t h = std::bit_cast<uint32_t>(p.lifetime) ^ (std::bit_cast<uint32_t>(p.size) * 0x9e3779b1u);
    // Folds the higher bits down, since only the lowest bit decides. Changing a living particle's
    // lifetime or size could switch its kind.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    if (h & 1u)
        return alpha * (1 - w);
    // Two layers of alpha a let through (1 - a) squared.
    return alpha + w * alpha * (1 - alpha);
}

// Positions and velocities must already be in the simulation space. Entries beyond maxParticles
// are cut from the end.
void ParticleSystem::SetParticles(std::vector<Particle> replacement)
{
    particles = std::move(replacement);
    if (int(particles.size()) > main.maxParticles)
        particles.resize(size_t(std::max(main.maxParticles, 0)));
    UpdateBounds(transform().localToWorld());
}

void ParticleSystem::UpdateBounds(const Mat4& toWorld)
{
    // The box for culling, in world space.
    bool worldSim = main.simulationSpace == ParticleSpace::World;
    if (particles.empty()) {
        // With no particles the box shrinks to a point at the object's origin.
        box = {Vec3(toWorld[3]), Vec3(0)};
        return;
    }
    Vec3 lo = particles[0].position, hi = lo;
    float biggest = 0;
    for (auto& p : particles) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        biggest = std::max(biggest, p.size);
    }
    Bounds b = Bounds::FromMinMax(lo, hi);
    if (!worldSim)
        b = b.Transformed(toWorld);
    // Half the largest size, times the greatest size factor but at least 1: size 2 growing to 3
    // times gives 2 * 0.5 * 3 = 3.
    double grow =
        biggest * 0.5 *
        (sizeOverLifetime.enabled ? std::max({sizeOverLifetime.start, sizeOverLifetime.end, 1.0f}) : 1.0f);
    if (!worldSim)
        grow *= glm::length(Vec3(toWorld[0]));
    b.extents += Vec3(grow);
    box = b;
}

Bounds ParticleSystem::worldBounds() const
{
    return box;
}

} // namespace vt
