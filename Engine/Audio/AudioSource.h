#pragma once

#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <vector>

namespace Engine::Audio
{

class AudioClip;
class AudioMixerGroup;

// Plays clips on its object through the runtime's audio back end. The gain of everything it plays is
// its volume times the gain of its output group, and follows both while the sound plays.
// Disabling the component or deactivating its object stops its sounds.
class AudioSource : public Component
{
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const noexcept { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }

    // Play the clip whenever the component becomes enabled on an active object.
    bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) noexcept { _playOnAwake = playOnAwake; }

    // Takes effect at the next Play.
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }

    // 0 = plain two-dimensional sound, 1 = placed in space; clamped to 0..1. Sound is not placed in
    // space by the back ends, so only the value is kept.
    float SpatialBlend() const noexcept { return _spatialBlend; }
    void SetSpatialBlend(float spatialBlend);

    // Linear volume, clamped to 0..1.
    float Volume() const noexcept { return _volume; }
    void SetVolume(float volume);

    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const noexcept { return _outputGroup; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Volume times the output group's gain (1 without a group).
    float EffectiveGain() const;

    // Starts the clip from its beginning, replacing what Play started before; does nothing without
    // a clip. One-shots go on playing.
    void Play();
    // Plays `clip` once, layered over whatever this source plays, at volumeScale times its gain.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops everything this source plays.
    void Stop();
    // Whether the sound started by Play is still playing.
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot
    {
        VoiceId voice;
        float volumeScale;
        std::shared_ptr<AudioClip> clip; // kept alive while it plays
    };

    IAudioBackend& Backend() const;
    bool CanPlay(const char* operation) const;
    void ApplyGains();
    void SubscribeToMixer(bool subscribe);

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioClip> _playingClip;
    std::shared_ptr<AudioMixerGroup> _outputGroup;
    bool _playOnAwake = true;
    bool _loop = false;
    float _spatialBlend = 0.0f;
    float _volume = 1.0f;
    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};

} // namespace Engine::Audio
