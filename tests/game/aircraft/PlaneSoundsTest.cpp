// The engine's sound follows the RPM: the start clip from standstill, the loop fading in to full
// at idle, and the stop clip once when the RPM falls below idle after running.
#include "game/aircraft/PlaneSounds.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/SoundLoaderManager.h"

using namespace vt;

namespace {

// One second of mono sound at a constant level: 22050 samples at 22050 Hz. The content is
// irrelevant, as the tests tell clips apart by pointer.
std::shared_ptr<AudioClip> Tone(const std::string& name)
{
    return AudioClip::FromSamples(std::vector<int16_t>(22050, 1000), 1, 22050, name);
}

// Builds a PlaneSounds with two separate audio sources: one for the loop, and one shared by the
// start and stop clips. The clip on the shared source therefore shows which of the two was played
// last.
class EngineSound : public ::testing::Test {
protected:
    World world;
    PlaneSounds* sounds = nullptr;
    std::shared_ptr<AudioClip> start = Tone("start"), stop = Tone("stop"), loop = Tone("loop");

    void SetUp() override
    {
        Object* model = world.CreateObject("Model");
        sounds = model->AddComponent<PlaneSounds>();
        sounds->engineLoopAudioSource = model->AddComponent<AudioSource>();
        sounds->engineStartAudioSource = model->AddComponent<AudioSource>();
        // The last two numbers of a row bound the pitch; the loop's 0.8 and 1.4 are the ends the
        // cases below work from.
        sounds->soundProperties.soundCategory = {{SoundType::StartEngine, start, 1, 1},
                                                 {SoundType::StopEngine, stop, 1, 1},
                                                 {SoundType::LoopEngine, loop, 0.8f, 1.4f},
                                                 {SoundType::InteriorEngine, Tone("cabin"), 0.8f, 1.4f}};
    }
    float LoopVolume() const { return sounds->LoopChannel()->GetVolume(); }
    const AudioClip* StartChannelClip() const { return sounds->engineStartAudioSource->clip.get(); }
};

TEST_F(EngineSound, FollowsTheRPM)
{
    sounds->EngineLoopSound(true, 0); // before Initialize: nothing
    EXPECT_FALSE(sounds->engineStartAudioSource->isPlaying());

    // Idle is 1000 RPM, and the pitch reaches its top at 1000 + 3000 = 4000.
    sounds->Initialize(1000, 3000);
    sounds->EngineLoopSound(true, 0);
    EXPECT_EQ(StartChannelClip(), start.get()) << "switching on from standstill plays the start clip";
    EXPECT_TRUE(sounds->engineStartAudioSource->isPlaying());

    struct Case {
        float rpm;
        float volume;
        float pitch; // 0.8 to 1.4 over 0 to 4000 RPM
        SoundType type;
    };
    // At 505 RPM the pitch is 0.8 + 0.6 * 505 / 4000 = 0.87575. The volume of 0.5 fits a straight
    // fade from 10 RPM to idle, (505 - 10) / (1000 - 10), and not one from zero, which would give
    // 0.505 and miss the tolerance. The rows run in order on one object, so the last one returns
    // to idle from full speed.
    const Case cases[] = {
        {505, 0.5f, 0.87575f, SoundType::StartEngine},
        {1000, 1, 0.95f, SoundType::LoopEngine},
        {4000, 1, 1.4f, SoundType::LoopEngine},
        {1000, 1, 0.95f, SoundType::LoopEngine}, // idling at 1000 never stops
    };
    for (const Case& c : cases) {
        sounds->EngineLoopSound(true, c.rpm);
        EXPECT_NEAR(LoopVolume(), c.volume, 1e-4) << c.rpm;
        EXPECT_NEAR(sounds->LoopChannel()->GetPitch(), c.pitch, 1e-4) << c.rpm;
        EXPECT_EQ(sounds->CurrentSoundType(), c.type) << c.rpm;
    }
    // Coming down to exactly idle must not have put the stop clip on the shared source.
    EXPECT_EQ(StartChannelClip(), start.get());

    // One RPM below idle is enough, but only because the engine has already reached the loop
    // state.
    sounds->EngineLoopSound(false, 999);
    EXPECT_EQ(StartChannelClip(), stop.get()) << "falling below idle after running plays the stop clip";
    EXPECT_EQ(sounds->CurrentSoundType(), SoundType::StopEngine);
    // Emptying the source makes a second stop visible: if the clip were played again, it would be
    // back here.
    sounds->engineStartAudioSource->clip = nullptr;
    sounds->EngineLoopSound(false, 900);
    EXPECT_EQ(StartChannelClip(), nullptr) << "once";
}

} // namespace
