#pragma once
// A sound channel on an object: plays one clip (looping or not) and one-shot clips on top, in 2D
// or placed in the scene by its spatial blend. Works the same with no sound device: playback
// then runs silently on the frame clock, so isPlaying and time still tell the truth.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace vt {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1; // 0..1
    float pitch = 1;  // playback speed, 0.01..4
    bool loop = false;
    bool playOnAwake = true; // starts the clip when the component is enabled
    float spatialBlend = 0;  // 0 is 2D, 1 placed at the object
    float minDistance = 1;   // scene units within which a placed sound is at full volume
    float maxDistance = 500; // beyond this it grows no quieter
    bool mute = false;

    /// Starts the clip from its beginning; one-shots already playing on the channel go on.
    void Play();
    /// Plays a clip once on top of the channel, at volume x volumeScale; Stop ends these too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return playing && paused; }
    /// How loud the channel's own clip is heard now (0..1): its volume, its placement and the
    /// master volume, 0 when stopped, paused or muted. One-shots on it are not counted.
    float level() const;
    /// Seconds into the clip.
    double time() const;
    void SetTime(double seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem* System() const;
    bool playing = false;
    bool paused = false;
    double position = 0; // seconds, when no device voice carries it
    int voice = -1;      // the device voice playing the clip, or -1
    bool registered = false;
};

/// Where the player's ears are: the first active listener hears the scene.
class AudioListener : public Component {};

} // namespace vt
