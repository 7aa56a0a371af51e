#pragma once
// Smoke, fire, vapour, rain, clouds and glows: particles simulated on the CPU in game time and
// drawn as camera-facing quads, one draw call a system. The game drives a system through its
// emission rate, its particle limit, the velocity-over-lifetime z speed and the force-over-
// lifetime x and y values; each "Multiplier" below is that module's value in units a second
// (squared for forces).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace vt {

class Material;

enum class ParticleSpace { Local, World };
enum class ParticleShape { Box, Sphere, Cone };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5; // seconds of one cycle
        bool loop = true;
        float startLifetimeMin = 5, startLifetimeMax = 5; // seconds
        float startSpeedMin = 5, startSpeedMax = 5;       // units a second
        float startSizeMin = 1, startSizeMax = 1;         // units across
        float startRotationMin = 0, startRotationMax = 0; // degrees
        Color startColor = Color::White();
        float gravityModifier = 0; // times 9.81 units a second squared, down
        ParticleSpace simulationSpace = ParticleSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10; // particles a second
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShape shape = ParticleShape::Cone;
        float radius = 1;  // sphere radius, cone base radius
        float angle = 25;  // cone half angle, degrees; the cone opens along local +z
        Vec3f scale{1};    // stretches the shape; the box is scale units wide
        Vec3f position{0}; // moves the shape off the object's origin, local units
    };
    struct VelocityOverLifetime {
        bool enabled = false;
        float xMultiplier = 0, yMultiplier = 0, zMultiplier = 0; // units a second
        ParticleSpace space = ParticleSpace::Local;
    };
    struct ForceOverLifetime {
        bool enabled = false;
        float xMultiplier = 0, yMultiplier = 0, zMultiplier = 0; // units a second squared
        ParticleSpace space = ParticleSpace::Local;
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1, end = 1; // factors on the start size
    };
    /// How the particles are drawn. A software renderer pays for every pixel a quad covers,
    /// seen or not, and a far crowd of particles for every layer of it.
    struct RenderModule {
        /// Each corner of a particle's square cut back to |x| + |y| = cornerCut in the square's
        /// own -1..1 frame, for a picture that is clear beyond it: 2 keeps the square.
        float cornerCut = 2;
        /// From thinFrom units away one particle of two fades out, gone at thinTo, while the
        /// others take on the pair's cover: a far crowd keeps its look at half the pixels.
        /// thinTo at or below thinFrom: none.
        float thinFrom = 0, thinTo = 0;
    };
    struct Particle {
        Vec3 position{0}; // in the simulation space
        Vec3f velocity{0};
        float age = 0, lifetime = 1, size = 1, rotation = 0;
        Color color;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetime velocityOverLifetime;
    ForceOverLifetime forceOverLifetime;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    RenderModule render;
    /// Drawn with this; null: "Particles/Alpha" with a soft round spot.
    std::shared_ptr<Material> material;

    void Play();
    /// Stops emitting; what is alive lives out its life.
    void Stop();
    /// Removes every particle.
    void Clear();
    /// Emits this many particles now.
    void Emit(int count);
    /// Advances by a time in seconds (the frame does this with game time).
    void Simulate(float seconds);
    /// Replaces every particle, in the simulation space (content lays out clouds this way).
    void SetParticles(std::vector<Particle> replacement);
    bool isPlaying() const { return playing; }
    int particleCount() const { return int(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    /// The particle's opacity factor at a distance from the camera by render's thinning: 1 near,
    /// towards 0 for one of two far ones and towards the pair's cover for the other.
    float ThinnedAlpha(const Particle& p, float alpha, float distance) const;
    /// The particles' box in world space.
    Bounds worldBounds() const;
    Material* sharedMaterial() const;
    /// This system's own material, copied from the shared one on first use, so that fading
    /// one trail ("_TintColor") leaves the others as they are.
    Material& UniqueMaterial();

    void Awake() override;
    void Update() override;

private:
    void EmitOne(const Mat4& toWorld);
    void UpdateBounds(const Mat4& toWorld);
    std::vector<Particle> particles;
    bool playing = false;
    bool ownMaterial = false;
    float emitCarry = 0;
    float cycleTime = 0;
    Bounds box;
    RandomSource rng;
};

} // namespace vt
