/*
 * Plays the channels and one-shots of a world through a fixed pool of OpenAL sources, called
 * voices. Starting a sound acquires a voice, uploads the clip's samples if this device lacks them
 * and places the sound relative to the listener. After each late update the system moves voiceless
 * channels along the frame clock, optionally mixes the frame into memory, frees finished voices
 * and refreshes the rest. Without a device the same calls work, and channels run on the clock
 * alone.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {
// The device generation that is alive, so a clip outliving its device leaves its buffer alone.
uint64_t gLiveGeneration = 0;
// Starts at 1 because 0 stands for no live device.
uint64_t gNextGeneration = 1;
// Shared by all systems in the process, so the warning is logged once, not once per world.
bool gToldSilent = false;

// The sound library reaches the ALSA backend through the system's ALSA library, which prints
// several lines of its own when there is no sound card. Its printer is replaced by a silent one,
// the one warning of this system being enough.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
// Tries once per process, whether or not the library is found. RTLD_NODELETE keeps it loaded, and
// the installed handler with it.
void SilenceAlsaMessages()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (!alsa)
        return;
    using Printer = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetPrinter = int (*)(Printer);
    if (auto set = reinterpret_cast<SetPrinter>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&QuietAlsa);
}

// These limits apply to voices and to the silent clock alike, so a channel runs at the same speed
// with or without a voice.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 4.0f;
} // namespace

namespace detail {
// Called by a dying clip. Buffers of a closed device went with it, and the same number may name
// another clip's buffer on a newer device, so just the live generation's buffers are deleted.
void ReleaseAudioBuffer(unsigned buffer, uint64_t generation)
{
    if (generation == gLiveGeneration && buffer)
        alDeleteBuffers(1, &buffer);
}
} // namespace detail

struct AudioSystem::Impl {
    // One slot of the pool. It shares ownership of the clip because OpenAL refuses to delete a
    // buffer that is still attached to a source.
    struct Voice {
        ALuint source = 0;
        bool busy = false;
        bool oneShot = false;
        Handle<AudioSource> owner;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        // Grows with each start, so the smallest value among the one-shots marks the oldest.
        uint64_t startSerial = 0;
    };

    Mode mode;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    uint64_t generation = 0;
    std::vector<Voice> voices;
    // Plain pointers, valid because a source unregisters when it is destroyed.
    std::vector<AudioSource*> sources;
    uint64_t serial = 0;
    bool paused = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool frameMix = false; // loopback: mix as the frames pass
    double mixCarry = 0;   // the part of a sample frame the last frame's time left over
    bool recording = false;
    std::vector<int16_t> recorded;
    std::map<std::string, float> peaks;

    bool Open()
    {
        if (mode == Mode::Silent)
            return false;
        if (mode == Mode::Loopback) {
            if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
                Log::Error("the sound library has no loopback device");
                return false;
            }
            auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            renderSamples =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            device = openLoopback ? openLoopback(nullptr) : nullptr;
            if (!device || !renderSamples)
                return false;
            // A zero-terminated list of name and value pairs. RenderMix sizes its output for this
            // format: two 16-bit samples per frame.
            ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                   ALC_STEREO_SOFT,
                                   ALC_FORMAT_TYPE_SOFT,
                                   ALC_SHORT_SOFT,
                                   ALC_FREQUENCY,
                                   kLoopbackRate,
                                   0};
            context = alcCreateContext(device, attributes);
        } else {
            device = alcOpenDevice(nullptr);
            if (!device)
                return false;
            context = alcCreateContext(device, nullptr);
        }
        if (!context || !alcMakeContextCurrent(context)) {
            // Undoes the partial opening; the null context is what makes audible() report false.
            if (context)
                alcDestroyContext(context);
            alcCloseDevice(device);
            device = nullptr;
            context = nullptr;
            return false;
        }
        // Distances are worked out here in double precision; the library only pans.
        alDistanceModel(AL_NONE);
        voices.resize(kVoices);
        for (auto& v : voices) {
            alGenSources(1, &v.source);
            // Place hands over positions already in the listener's frame, so the source must not
            // be moved by the listener again.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
        }
        // OpenAL keeps the first error until it is read, so one check covers the whole setup loop.
        if (alGetError() != AL_NO_ERROR) {
            Close();
            return false;
        }
        // A fresh number makes buffers cached in clips by an earlier device stale, so BufferOf
        // uploads those clips again.
        generation = gNextGeneration++;
        gLiveGeneration = generation;
        return true;
    }

    void Close()
    {
        for (auto& v : voices)
            if (v.source) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
            }
        // Done while the context is current and the generation still live, so a clip whose last
        // reference was here can delete its buffer properly.
        voices.clear();
        // Leaves the mark alone if another system has opened a device since.
        if (gLiveGeneration == generation)
            gLiveGeneration = 0;
        if (context) {
            // A context must not be current when it is destroyed.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
    }

    // Uploads a clip once per device and remembers the buffer in the clip, so repeated plays share
    // it. Returns 0 when the upload fails; a channel then runs on the silent clock and a one-shot
    // is dropped.
    ALuint BufferOf(AudioClip& clip)
    {
        if (clip.deviceBuffer && clip.deviceGeneration == generation)
            return clip.deviceBuffer;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const auto& pcm = clip.pcm();
        alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            Log::Warn("something is wrong with {}", clip.name());
            return 0;
        }
        clip.deviceBuffer = buffer;
        clip.deviceGeneration = generation;
        return buffer;
    }

    // A free voice, else the oldest one-shot (a channel's own voice is never taken away).
    int Acquire()
    {
        // With every voice busy, a channel started 4th and one-shots started 5th and 7th, the 5th
        // is cut off and its voice returned. If channels hold all the voices, the result stays -1.
        int oldest = -1;
        for (int i = 0; i < static_cast<int>(voices.size()); ++i) {
            auto& v = voices[static_cast<size_t>(i)];
            if (!v.busy)
                return i;
            if (v.oneShot && (oldest < 0 || v.startSerial < voices[static_cast<size_t>(oldest)].startSerial))
                oldest = i;
        }
        if (oldest >= 0)
            Release(oldest);
        return oldest;
    }

    void Release(int index)
    {
        auto& v = voices[static_cast<size_t>(index)];
        // The source is stopped and its buffer detached before the clip is let go below, since
        // that may delete the buffer.
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        // One-shots are not linked from their owner. A channel that loses its voice here while
        // still playing is picked up by the frame clock.
        if (!v.oneShot)
            if (auto* owner = v.owner.Get(); owner && owner->voice == index)
                owner->voice = -1;
        v.busy = false;
        v.owner.Reset();
        v.clip.reset();
    }

    // Starts a clip on a voice obtained from Acquire. A failed upload returns before the voice is
    // touched, leaving it free. For a channel's own clip, the caller records the voice index in
    // the source.
    bool Begin(int index, AudioSource* owner, std::shared_ptr<AudioClip> clip, bool oneShot,
               float volumeScale, bool loop, double offset)
    {
        ALuint buffer = BufferOf(*clip);
        if (!buffer)
            return false;
        auto& v = voices[static_cast<size_t>(index)];
        v.busy = true;
        v.oneShot = oneShot;
        v.owner = owner;
        v.clip = std::move(clip);
        v.volumeScale = volumeScale;
        v.startSerial = ++serial;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Placed before it plays, so the sound does not begin with the gain and pan of the voice's
        // previous user.
        Place(v, *owner, ListenerPose());
        if (offset > 0)
            alSourcef(v.source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
        // Under a global pause the source stays in its initial state, which the frame step does
        // not mistake for stopped; SetPaused starts it later.
        if (!paused)
            alSourcePlay(v.source);
        return true;
    }

    struct Pose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };

    // Without a world or a listener, the ear is at the origin, unrotated.
    static Pose ListenerPose()
    {
        Pose p;
        if (auto* w = World::CurrentOrNull())
            if (auto* l = w->FindObjectOfType<AudioListener>()) {
                p.position = l->transform().position();
                p.rotation = l->transform().rotation();
            }
        return p;
    }

    // The gain of a source for the listener (before the master volume), and where it pans to.
    static float Gain(const AudioSource& s, float volumeScale, const Pose& ear, Vec3f* pan = nullptr)
    {
        float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * volumeScale;
        float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
        if (pan)
            *pan = Vec3f(0, 0, 0);
        if (blend > 0) {
            // Gives the source's position as seen from the ear. The subtraction is in double
            // precision, so distant scenes keep their accuracy.
            Vec3 local = glm::inverse(ear.rotation) * (s.transform().position() - ear.position);
            double d = glm::length(local);
            double nearest = std::max(0.001f, s.minDistance);
            // Full volume up to the near distance, then falling as one over the distance until the
            // far limit. With a near distance of 1, a sound 4 units away gets 0.25, and a blend of
            // 0.5 softens that to 0.625. The inner max keeps the clamp's bounds in order.
            double attenuation = nearest / std::clamp(d, nearest, std::max<double>(nearest, s.maxDistance));
            gain *= static_cast<float>(1 - blend + blend * attenuation);
            // The direction is a unit vector shortened by the blend, so a half-placed sound sits
            // nearer the centre. A source at the ear has no direction and stays centred, which
            // also avoids dividing by zero.
            if (pan && d > 1e-9) // the library's frame is right-handed, forward along -z
                *pan = Vec3f(local.x / d, local.y / d, -local.z / d) * blend;
        }
        return gain;
    }

    // Gain, pitch and pan of a voice for its source and the listener.
    static void Place(const Voice& v, AudioSource& s, const Pose& ear)
    {
        Vec3f pan;
        float gain = Gain(s, v.volumeScale, ear, &pan);
        // The master volume is left out because it is set as the listener's gain.
        alSourcef(v.source, AL_GAIN, gain);
        alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, kMinPitch, kMaxPitch));
        // OpenAL pans mono buffers; a stereo clip still takes the gain and pitch.
        alSource3f(v.source, AL_POSITION, pan.x, pan.y, pan.z);
    }

    ALint State(int index) const
    {
        // A query that fails leaves this value, so the voice reads as finished and is freed.
        ALint state = AL_STOPPED;
        alGetSourcei(voices[static_cast<size_t>(index)].source, AL_SOURCE_STATE, &state);
        return state;
    }
};

// The clip loader is registered in every mode, so clips load without a device too. The log level
// has to be set before the device is opened, and an existing value in the environment is kept.
AudioSystem::AudioSystem(Mode mode) : impl(std::make_unique<Impl>())
{
    impl->mode = mode;
    AudioClip::RegisterLoader();
    // The library's own lines about missing devices would repeat what the one warning below says.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (mode == Mode::Device)
        SilenceAlsaMessages();
    // In Silent mode Open returns false by design, so that case gives no warning.
    if (!impl->Open() && mode != Mode::Silent && !gToldSilent) {
        gToldSilent = true;
        Log::Warn("no sound device: playing silently");
    }
}

AudioSystem::~AudioSystem()
{
    // Sources may outlive the system. Clearing both fields keeps them from naming a voice that is
    // gone and lets them register with a later system.
    for (auto* s : impl->sources) {
        s->voice = -1;
        s->registered = false;
    }
    impl->Close();
}

bool AudioSystem::audible() const
{
    return impl->context != nullptr;
}

void AudioSystem::SetMasterVolume(float volume)
{
    // Stored even without a device, because LevelOf and Heard multiply by it.
    master = std::clamp(volume, 0.0f, 1.0f);
    if (audible())
        alListenerf(AL_GAIN, master);
}

// A global pause on top of each channel's own. Resuming skips channels that were paused
// themselves, while one-shots resume whatever their owner's state.
void AudioSystem::SetPaused(bool value)
{
    if (impl->paused == value)
        return;
    // Set before the device check, since the silent clock obeys it as well.
    impl->paused = value;
    if (!audible())
        return;
    for (int i = 0; i < static_cast<int>(impl->voices.size()); ++i) {
        auto& v = impl->voices[static_cast<size_t>(i)];
        if (!v.busy)
            continue;
        auto* owner = v.owner.Get();
        bool ownerPaused = owner && !v.oneShot && owner->paused;
        if (value)
            alSourcePause(v.source);
        else if (!ownerPaused)
            alSourcePlay(v.source);
    }
}

std::vector<int16_t> AudioSystem::RenderMix(int frames)
{
    // Filled with zeros, so outside loopback the caller gets silence of the requested length; a
    // negative count gives an empty result.
    std::vector<int16_t> out(static_cast<size_t>(std::max(0, frames)) * 2, 0);
    if (impl->mode == Mode::Loopback && impl->device && frames > 0)
        impl->renderSamples(impl->device, out.data(), frames);
    return out;
}

void AudioSystem::MixOnFrameClock(bool on)
{
    impl->frameMix = on;
    // A fraction left from an earlier run must not add to the new one.
    impl->mixCarry = 0;
}

void AudioSystem::StartRecording()
{
    impl->recording = true;
    impl->recorded.clear();
}

std::vector<int16_t> AudioSystem::StopRecording()
{
    impl->recording = false;
    return std::move(impl->recorded);
}

bool AudioSystem::recording() const
{
    return impl->recording;
}

// Gathers sounds from two places that do not overlap: busy voices, then playing channels that have
// no voice. The result therefore lists a channel the same way with or without a device, while
// one-shots appear just when they hold a voice.
std::vector<HeardSound> AudioSystem::Heard() const
{
    std::vector<HeardSound> out;
    auto ear = Impl::ListenerPose();
    auto add = [&](const AudioSource& owner, const AudioClip& clip, float scale, bool oneShot) {
        out.push_back({clip.name(), owner.object().name(), Impl::Gain(owner, scale, ear) * master, oneShot,
                       !oneShot && owner.loop});
    };
    for (const auto& v : impl->voices) {
        const AudioSource* owner = v.owner.Get();
        if (!v.busy || !owner || !v.clip)
            continue;
        if (impl->paused || (!v.oneShot && owner->paused))
            continue;
        add(*owner, *v.clip, v.volumeScale, v.oneShot);
    }
    for (const AudioSource* s : impl->sources)
        if (s->voice < 0 && s->isPlaying() && s->clip && !impl->paused)
            add(*s, *s->clip, 1, false);
    // Loudest first; equal levels keep the order in which they were gathered.
    std::stable_sort(out.begin(), out.end(),
                     [](const HeardSound& a, const HeardSound& b) { return a.level > b.level; });
    return out;
}

float AudioSystem::LevelOf(const AudioSource& source) const
{
    if (!source.isPlaying() || impl->paused || !source.clip)
        return 0;
    return Impl::Gain(source, 1, Impl::ListenerPose()) * master;
}

const std::map<std::string, float>& AudioSystem::PeakLevels() const
{
    return impl->peaks;
}

void AudioSystem::ResetPeaks()
{
    impl->peaks.clear();
}

void AudioSystem::Register(AudioSource* source)
{
    // Play and PlayOneShot register on each call, so the flag keeps a source from being listed,
    // and its clock advanced, twice.
    if (source->registered)
        return;
    source->registered = true;
    impl->sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source)
{
    // Frees the source's voices, one-shots included, before the pointer is forgotten.
    Halt(source);
    std::erase(impl->sources, source);
    source->registered = false;
}

// If no voice is free or the upload fails, the source's voice stays -1 and OnAfterLateUpdate
// carries the channel on the clock.
void AudioSystem::Start(AudioSource* source)
{
    if (!audible() || !source->clip)
        return;
    int index = impl->Acquire();
    if (index < 0)
        return; // every voice carries a channel: this one plays silently
    if (impl->Begin(index, source, source->clip, false, 1, source->loop, source->position))
        source->voice = index;
}

// Unlike a channel, a one-shot that gets no voice is dropped; there is no clock to follow it
// silently.
void AudioSystem::StartOneShot(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!audible())
        return;
    int index = impl->Acquire();
    if (index >= 0)
        impl->Begin(index, source, std::move(clip), true, volumeScale, false, 0);
}

void AudioSystem::Halt(AudioSource* source, bool oneShotsToo)
{
    for (int i = 0; i < static_cast<int>(impl->voices.size()); ++i) {
        auto& v = impl->voices[static_cast<size_t>(i)];
        if (v.busy && v.owner.Get() == source && (oneShotsToo || !v.oneShot))
            impl->Release(i);
    }
    // Release has cleared this for a channel it freed; setting it again covers a source that held
    // no voice.
    source->voice = -1;
}

void AudioSystem::SetVoicePaused(AudioSource* source, bool value)
{
    if (source->voice < 0)
        return;
    ALuint s = impl->voices[static_cast<size_t>(source->voice)].source;
    // During a global pause the source is left paused; SetPaused starts it later, as the owner's
    // own flag is already cleared by then.
    if (value)
        alSourcePause(s);
    else if (!impl->paused)
        alSourcePlay(s);
}

// Falls back to the clock's position, so the answer holds with or without a voice.
double AudioSystem::VoiceTime(const AudioSource* source) const
{
    if (source->voice < 0)
        return source->position;
    ALfloat seconds = 0;
    alGetSourcef(impl->voices[static_cast<size_t>(source->voice)].source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSystem::SetVoiceTime(AudioSource* source, double seconds)
{
    if (source->voice >= 0)
        alSourcef(impl->voices[static_cast<size_t>(source->voice)].source, AL_SEC_OFFSET,
                  static_cast<ALfloat>(seconds));
}

int AudioSystem::BusyVoices() const
{
    return static_cast<int>(
        std::count_if(impl->voices.begin(), impl->voices.end(), [](auto& v) { return v.busy; }));
}

// Runs once the frame's movement is done, so voices are placed where objects ended up. Voiceless
// channels come first, then the optional mix, then the voices, and the peaks last.
void AudioSystem::OnAfterLateUpdate()
{
    auto ear = Impl::ListenerPose();
    // Unscaled time, so silent playback goes on while the game's time scale is 0.
    double dt = World::CurrentOrNull() ? World::Current().time.unscaledDeltaTime : 0;
    // Channels without a voice (no device, or every voice busy) keep their time on the frame clock.
    for (auto* s : impl->sources) {
        if (!s->playing || s->voice >= 0)
            continue;
        if (s->paused || impl->paused || !s->clip)
            continue;
        s->position += dt * std::clamp(s->pitch, kMinPitch, kMaxPitch);
        double length = s->clip->length();
        if (s->position >= length) {
            // Carries the overshoot into the next round: 2.05 s into a 2 s clip becomes 0.05. An
            // empty clip ends instead, since fmod by zero gives no number.
            if (s->loop && length > 0)
                s->position = std::fmod(s->position, length);
            else {
                s->playing = false;
                s->position = 0;
            }
        }
    }
    if (!audible()) {
        NotePeaks();
        return;
    }
    if (impl->frameMix && impl->mode == Mode::Loopback) {
        // The frame's time is mixed before the voices are looked at, so a clip that has run out
        // within it reads as stopped now.
        double wanted = dt * kLoopbackRate + impl->mixCarry;
        // Whole sample frames are mixed and the fraction is kept for the next frame: of 735.6
        // wanted, 735 are mixed now and 0.6 is carried over, so the mix does not drift from the
        // clock.
        int frames = static_cast<int>(wanted);
        impl->mixCarry = wanted - frames;
        auto mix = RenderMix(frames);
        if (impl->recording)
            impl->recorded.insert(impl->recorded.end(), mix.begin(), mix.end());
    }
    for (int i = 0; i < static_cast<int>(impl->voices.size()); ++i) {
        auto& v = impl->voices[static_cast<size_t>(i)];
        if (!v.busy)
            continue;
        auto* owner = v.owner.Get();
        // The owner is gone, so there is nothing to place the sound by; one-shots end here too.
        if (!owner) {
            impl->Release(i);
            continue;
        }
        // Refreshed each frame, so a change of loop during playback takes effect without a
        // restart.
        if (!v.oneShot)
            alSourcei(v.source, AL_LOOPING, owner->loop ? AL_TRUE : AL_FALSE);
        // A paused voice has its own state and is not caught here. For a finished channel, playing
        // is cleared as well, because releasing the voice alone would hand the clip to the silent
        // clock.
        if (impl->State(i) == AL_STOPPED) {
            if (!v.oneShot) {
                owner->playing = false;
                owner->position = 0;
            }
            impl->Release(i);
            continue;
        }
        Impl::Place(v, *owner, ear);
    }
    // Taken after finished voices are released, so sounds that have ended do not count.
    NotePeaks();
}

void AudioSystem::NotePeaks()
{
    for (const HeardSound& h : Heard()) {
        // A clip heard for the first time starts from 0. The key is the clip's name, so clips of
        // the same name share one peak.
        float& peak = impl->peaks[h.clip];
        peak = std::max(peak, h.level);
    }
}

} // namespace vt
