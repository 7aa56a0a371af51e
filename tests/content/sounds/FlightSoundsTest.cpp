// The sounds a flight is made of, as the content gives them: every aircraft's engine clips by the
// kind of engine it has, its gear and tyres, and the ambient loop of every effect type.
#include <gtest/gtest.h>

#include "content/SoundTable.h"
#include "content/aircraft/AircraftGraphics.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/PlaneEngine.h"
#include "game/aircraft/PlaneSounds.h"

using namespace vt;

namespace {

// The visuals start the engine's sound with idle and half the RPM range: its pitch is at the top
// of its range at 4000 RPM and goes on rising above.
constexpr float kPitchTop = PlaneEngine::minRPM + PlaneEngine::maxRPM * 0.5f;

struct FlightSounds : ::testing::Test {
    World world;
    void SetUp() override
    {
        AudioClip::RegisterLoader();
        content::RegisterAircraftGraphics();
    }
    void TearDown() override { Resources::Clear(); }
    PlaneSounds* Make(PlaneName plane)
    {
        Object* o = Resources::Instantiate(content::AircraftGraphicsPath(plane));
        return o ? o->GetComponentInChildren<PlaneSounds>(true) : nullptr;
    }
};

std::string ClipName(const PlaneSounds& s, SoundType type)
{
    const SoundCategory* c = s.soundProperties.GetSoundCategory(type);
    return c && c->audioClip ? c->audioClip->name() : "";
}

} // namespace

TEST_F(FlightSounds, EveryAircraftHasItsEnginesClipsGearAndTyres)
{
    for (int i = 0; i < EnumCount<PlaneName>(); ++i) {
        PlaneName plane = PlaneName(i);
        SCOPED_TRACE(ToString(plane));
        PlaneSounds* s = Make(plane);
        ASSERT_TRUE(s);
        for (SoundType type : EnumValues<SoundType>())
            EXPECT_FALSE(ClipName(*s, type).empty()) << ToString(type);
        // The loop plays below the pitch it was made at when idling and above it at full power,
        // never so far off that it turns to a growl or a whistle.
        const SoundCategory* loop = s->soundProperties.GetSoundCategory(SoundType::LoopEngine);
        ASSERT_TRUE(loop);
        auto pitchAt = [&](float rpm) {
            return loop->minPitch + (loop->maxPitch - loop->minPitch) * rpm / kPitchTop;
        };
        EXPECT_GT(pitchAt(PlaneEngine::minRPM), 0.65f);
        EXPECT_LT(pitchAt(PlaneEngine::minRPM), 0.9f);
        EXPECT_GT(pitchAt(PlaneEngine::minRPM + PlaneEngine::maxRPM), 1.1f);
        EXPECT_LT(pitchAt(PlaneEngine::minRPM + PlaneEngine::maxRPM), 1.35f);
        ASSERT_TRUE(s->soundProperties.landingGearSound);
        ASSERT_EQ(s->soundProperties.tireSound.size(), 3u);
        for (const auto& tyre : s->soundProperties.tireSound)
            EXPECT_TRUE(tyre);
        ASSERT_TRUE(s->engineLoopAudioSource && s->engineStartAudioSource);
        EXPECT_NE(s->engineLoopAudioSource.Get(), s->engineStartAudioSource.Get())
            << "the start clip plays beside the loop, not instead of it";
    }
}

TEST_F(FlightSounds, AnAircraftSoundsLikeItsKindOfEngine)
{
    struct Case {
        PlaneName plane;
        const char* loop;
    };
    for (const Case& c :
         {Case{PlaneName::SupermarineSpitfire, "PropellerEngineExterior"},
          Case{PlaneName::JunkersJU52, "PropellerEngineExterior"},
          Case{PlaneName::Ev55, "TurbopropEngineExterior"},
          Case{PlaneName::PiaggioAeroAvanti, "TurbopropEngineExterior"},
          Case{PlaneName::AirbusA380, "JetEngineExterior"}, Case{PlaneName::B2Bomber, "JetEngineExterior"},
          Case{PlaneName::MIG29, "FighterEngineExterior"}}) {
        SCOPED_TRACE(ToString(c.plane));
        PlaneSounds* s = Make(c.plane);
        ASSERT_TRUE(s);
        EXPECT_EQ(ClipName(*s, SoundType::LoopEngine), c.loop);
        std::string stem = std::string(c.loop).substr(0, std::string(c.loop).find("Exterior"));
        EXPECT_EQ(ClipName(*s, SoundType::InteriorEngine), stem + "Interior");
        EXPECT_EQ(ClipName(*s, SoundType::StartEngine), stem + "Start");
    }
}

TEST_F(FlightSounds, EveryAmbientEffectHasItsLoop)
{
    SoundsEffects* effects = content::AddAmbientSounds(world);
    ASSERT_EQ(effects->soundsEffect.size(), size_t(EnumCount<SoundEffectType>()));
    for (const auto& pair : effects->soundsEffect) {
        SCOPED_TRACE(ToString(pair.effectType));
        ASSERT_TRUE(pair.audioClip);
        EXPECT_EQ(pair.audioClip->name(), ToString(pair.effectType));
        EXPECT_GT(pair.audioClip->length(), 2.0) << "long enough not to be heard repeating";
    }
}
