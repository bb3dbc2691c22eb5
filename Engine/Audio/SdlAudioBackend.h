#pragma once

#include "Engine/Audio/IAudioBackend.h"

#include <string>
#include <vector>

namespace Engine::Audio
{

// Plays through SDL_mixer: one mixing channel per playing sound, more channels allocated when all
// are busy. Only one may exist at a time, since the SDL_mixer device is process-wide.
class SdlAudioBackend : public IAudioBackend
{
public:
    // Opens the default audio device; throws AudioError saying why it cannot.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path) override;
    // Refuses (AudioError) a clip that another back end loaded.
    VoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float) override {}

    // The mixing volume (0..128) that a playing voice was given; -1 if it is not playing.
    int ChannelVolume(VoiceId voice) const;

private:
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();

    std::vector<VoiceId> _channelVoices; // the voice last started on each channel
};

} // namespace Engine::Audio
