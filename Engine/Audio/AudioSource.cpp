/*
 * Turns play, stop and volume requests on a component into calls on the runtime's audio back end.
 * One voice id stands for the sound that Play started and a list holds the layered one-shots, so a
 * gain change can reach both. The setters for volume and output group call ApplyGains directly,
 * while a parameter change in the group's mixer arrives through the ParametersChanged
 * subscription.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace Engine::Audio
{

AudioSource::~AudioSource()
{
    // The mixer's event was given this object's pointer, so it has to be withdrawn before the
    // object goes away.
    SubscribeToMixer(false);
}

void AudioSource::SetSpatialBlend(float spatialBlend)
{
    _spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGains();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group)
{
    // Unsubscribing comes before the assignment because SubscribeToMixer finds the mixer through
    // _outputGroup; afterwards the old mixer would be out of reach.
    SubscribeToMixer(false);
    _outputGroup = std::move(group);
    SubscribeToMixer(true);
    ApplyGains();
}

float AudioSource::EffectiveGain() const
{
    return _volume * (_outputGroup ? _outputGroup->Gain() : 1.0f);
}

void AudioSource::Play()
{
    if (!_clip || !CanPlay("Play"))
        return;
    IAudioBackend& backend = Backend();
    // The voice may be 0 or already ended; the back ends ignore both.
    backend.Stop(_voice);
    _voice = backend.Play(*_clip, _loop, EffectiveGain());
    // Keeps the started clip alive even if SetClip replaces it while it sounds.
    _playingClip = _clip;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip)
        throw ArgumentError("PlayOneShot on the audio source of '" + GetGameObject().Name() +
                            "' needs a clip");
    if (!CanPlay("PlayOneShot"))
        return;
    IAudioBackend& backend = Backend();
    // Ended one-shots are dropped here and in ApplyGains, which releases their clips and bounds
    // the list.
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
    // With volume 0.5, group gain 0.5 and volumeScale 0.8 the voice starts at 0.2. The scale is
    // stored so that ApplyGains can repeat the product later.
    const VoiceId voice = backend.Play(*clip, false, EffectiveGain() * volumeScale);
    if (voice != 0)
        _oneShots.push_back({voice, volumeScale, std::move(clip)});
}

void AudioSource::Stop()
{
    if (_voice == 0 && _oneShots.empty())
        return;
    IAudioBackend& backend = Backend();
    backend.Stop(_voice);
    for (const OneShot& shot : _oneShots)
        backend.Stop(shot.voice);
    _voice = 0;
    _playingClip.reset();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const
{
    return _voice != 0 && Backend().IsPlaying(_voice);
}

void AudioSource::OnEnable()
{
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

IAudioBackend& AudioSource::Backend() const
{
    return GetGameObject().GetRuntime().System<AudioSystem>().Backend();
}

bool AudioSource::CanPlay(const char* operation) const
{
    if (IsActiveAndEnabled())
        return true;
    Log::Warning(std::string(operation) + " was called on the disabled audio source of '" +
                 GetGameObject().Name() + "'; nothing plays");
    return false;
}

void AudioSource::ApplyGains()
{
    if (_voice == 0 && _oneShots.empty())
        return;
    IAudioBackend& backend = Backend();
    const float gain = EffectiveGain();
    backend.SetGain(_voice, gain);
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
    for (const OneShot& shot : _oneShots)
        backend.SetGain(shot.voice, gain * shot.volumeScale);
}

void AudioSource::SubscribeToMixer(bool subscribe)
{
    if (!_outputGroup)
        return;
    Event<>& changed = _outputGroup->Mixer()->ParametersChanged();
    if (subscribe)
        changed.Add(this, &AudioSource::ApplyGains);
    else
        changed.Remove(this, &AudioSource::ApplyGains);
}

} // namespace Engine::Audio
