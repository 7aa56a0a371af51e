// The sound library's music and ambient channels: one music loop at a time, the old one fading
// out before the new one fades in, effects dropped while a fade-out holds them back, a volume
// change that waits for the fades, and ambient loops faded by type at the effects volume.
#include <map>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/SoundLoaderManager.h"

using namespace vt;

namespace {

// 22050 samples in one channel at 22050 a second, so a clip lasts exactly one second. The constant
// value 1000 keeps the level steady.
std::shared_ptr<AudioClip> Tone(const std::string& name)
{
    return AudioClip::FromSamples(std::vector<int16_t>(22050, 1000), 1, 22050, name);
}

class SoundLibrary : public ::testing::Test {
protected:
    World world;
    SoundLoaderManager* library = nullptr;

    void SetUp() override
    {
        Object* holder = world.CreateObject("GameManager");
        // The table sits on the same object as the manager and is full before the manager is added
        // and initialised.
        auto* table = holder->AddComponent<AllSounds>();
        // Every key plays a clip of its own under "Sounds".
        for (int i = 0; i <= int(SoundNames::Altitude50); ++i) {
            // The loop walks the enum by number from 0 to Altitude50, so it relies on values
            // without gaps, and a name placed after Altitude50 would get no clip here.
            std::string name = "LibraryTest" + ToString(SoundNames(i));
            Resources::Store<AudioClip>("Sounds/" + name, Tone(name));
            table->soundStructure.push_back({ToString(SoundNames(i)), name});
        }
        library = holder->AddComponent<SoundLoaderManager>();
        library->InitializeSoundManager(1);
        Run(0.1);
    }
    void Run(double seconds)
    {
        // Adding 0.5 rounds to the nearest count of 0.02 s frames: 0.1 s gives 5 frames and 1.6 s
        // gives 80, even if the product lands just below a whole number.
        for (int i = 0; i < int(seconds * 50 + 0.5); ++i)
            world.Frame(0.02);
    }
    float MusicVolume() const { return library->MusicChannel()->volume; }
    const AudioClip* MusicClip() const { return library->MusicChannel()->clip.get(); }
};

TEST_F(SoundLibrary, SwitchingMusicFadesTheOldOutThenTheNewIn)
{
    library->AddLoopSound(SoundNames::Music1, true, true);
    ASSERT_NE(MusicClip(), nullptr);
    const AudioClip* first = MusicClip();
    Run(1.6);
    EXPECT_FLOAT_EQ(MusicVolume(), 1) << "faded in over 1.5 s";

    library->AddLoopSound(SoundNames::Music2, true, true);
    // The two runs bracket the fade-out: after 20 frames the old clip is still set, and 5 more
    // bring in the new one, so the fade ends between 0.4 and 0.5 s.
    Run(0.4);
    EXPECT_EQ(MusicClip(), first) << "the old loop still fades out";
    EXPECT_GT(MusicVolume(), 0.1f);
    Run(0.1);
    EXPECT_NE(MusicClip(), first) << "the new loop starts once the fade-out ends";
    EXPECT_LT(MusicVolume(), 0.1f);
    Run(1.5);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
    EXPECT_EQ(library->CurrentLoopSound(), SoundNames::Music2);

    // The music that already plays starts again from silence.
    library->AddLoopSound(SoundNames::Music2, true, true);
    // No frame has run since the call, so the restart itself has to set the volume to zero.
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    // Half of the 1.5 s fade gives 0.5. One frame moves the volume by 0.02 / 1.5, about 0.013, so
    // the tolerance of 0.02 allows for one frame either way.
    Run(0.75);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.02f);
}

TEST_F(SoundLibrary, EffectsWaitForNoFadeAndVolumesForTheFadesToEnd)
{
    library->AddLoopSound(SoundNames::Music1, true, true);
    Run(1.6);
    library->AddFxSound(SoundNames::Alert, true);
    ASSERT_TRUE(library->EffectsChannel()->isPlaying());

    library->StopSoundsWithFade();
    // Alert has to be silenced here. If it were still playing, the check below could not tell
    // whether WinSound was dropped.
    library->StopFxSounds();
    library->AddFxSound(SoundNames::WinSound, true);
    EXPECT_FALSE(library->EffectsChannel()->isPlaying()) << "dropped while the fade-out runs";
    library->SetSoundVolume(0.5f);
    // A change applied at once would already have brought the volume down to 0.5 or less.
    Run(0.2);
    EXPECT_GT(MusicVolume(), 0.5f) << "a volume change waits for the fade";
    Run(0.4);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f) << "and is applied once it has ended";
    library->AddFxSound(SoundNames::WinSound, true);
    EXPECT_TRUE(library->EffectsChannel()->isPlaying()) << "effects start again after the fade";
    EXPECT_FLOAT_EQ(library->EffectsChannel()->volume, 0.5f);
}

TEST_F(SoundLibrary, AmbientLoopsFadeByTypeAtTheEffectsVolume)
{
    library->SetSoundVolume(0.5f);
    Object* scene = world.CreateObject("Ambient");
    auto* ambient = scene->AddComponent<SoundsEffects>();
    ambient->soundsEffect = {{SoundEffectType::RainLight, Tone("rain")},
                             {SoundEffectType::AirBrake, Tone("brake")}};
    Run(0.1);
    SpecialSounds* rain = ambient->Channel(SoundEffectType::RainLight);
    ASSERT_NE(rain, nullptr);
    EXPECT_FALSE(rain->IsPlaying());

    ambient->PlaySound(SoundEffectType::RainLight, 0.8f);
    // At 0.5 a second the loop needs 1.6 s to reach 0.8, so one second shows it on the way and two
    // seconds show it settled.
    Run(1);
    EXPECT_NEAR(rain->GetVolume(), 0.5f, 1e-4) << "half a unit a second";
    Run(1);
    EXPECT_FLOAT_EQ(rain->GetVolume(), 0.8f) << "reports the volume asked for";
    // The source gets the loop's own level times the effects volume, 0.8 * 0.5 = 0.4, while
    // GetVolume leaves that factor out.
    EXPECT_FLOAT_EQ(rain->audioSource->volume, 0.4f) << "plays it at the effects volume";
    EXPECT_FALSE(ambient->Channel(SoundEffectType::AirBrake)->IsPlaying()) << "only the type asked for";
    library->SetSoundVolume(1);
    Run(0.1);
    EXPECT_FLOAT_EQ(rain->GetVolume(), 0.8f) << "a volume change keeps the loop's own level";
    EXPECT_FLOAT_EQ(rain->audioSource->volume, 0.8f);

    ambient->StopSound(SoundEffectType::RainLight);
    // Fading from 0.8 at 0.5 a second takes 1.6 s: the loop still plays at 1.5 s and has stopped
    // at 1.7 s.
    Run(1.5);
    EXPECT_TRUE(rain->IsPlaying());
    Run(0.2);
    EXPECT_FALSE(rain->IsPlaying()) << "stops once faded to silence";
}

// At half volume a one-shot effect, a voice on the effects channel and an ambient loop are all
// heard at half their level; the flight's loops go with the scene that made them.
TEST_F(SoundLibrary, EverythingIsHeardAtTheEffectsVolumeAndTheLoopsEndWithTheirScene)
{
    world.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Mode::Loopback));
    auto* audio = world.GetSystem<AudioSystem>();
    // Mixing on the frame clock ties what is heard to the frames that Run steps through, not to
    // real time.
    audio->MixOnFrameClock(true);
    library->SetSoundVolume(0.5f);
    Object* scene = world.CreateObject("Ambient");
    auto* ambient = scene->AddComponent<SoundsEffects>();
    ambient->soundsEffect = {{SoundEffectType::AmbientAirport, Tone("bustle")}};
    Run(0.1);
    ambient->PlaySound(SoundEffectType::AmbientAirport, 1);
    // The fade up to 1 takes 2 s, so the loop is at its full level before the two effects start.
    Run(2.1);
    library->AddFxSound(SoundNames::WarningAltitude, false);
    library->AddFxSoundAndReturnLength(SoundNames::ReadyForLanding1, false);
    // The effects' clips last one second, so both are still sounding 0.1 s later when the levels
    // are read.
    Run(0.1);
    std::map<std::string, float> levels;
    for (const HeardSound& h : audio->Heard())
        levels[h.clip] = h.level;
    // Looking up a clip that was not heard adds it with level 0, so a missing sound fails these
    // checks too.
    EXPECT_FLOAT_EQ(levels["bustle"], 0.5f);
    EXPECT_FLOAT_EQ(levels["LibraryTestWarningAltitude"], 0.5f);
    EXPECT_FLOAT_EQ(levels["LibraryTestReadyForLanding1"], 0.5f);

    // The ambient component has one effect and so one source. Exactly that one has to go with the
    // scene, while the library's own sources stay.
    int sources = int(world.FindObjectsOfType<AudioSource>(true).size());
    world.Destroy(scene);
    Run(0.1);
    for (const HeardSound& h : audio->Heard())
        EXPECT_NE(h.clip, "bustle") << "the airport's bustle outlived its flight";
    EXPECT_EQ(int(world.FindObjectsOfType<AudioSource>(true).size()), sources - 1);
}

} // namespace
