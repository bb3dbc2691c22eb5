#pragma once

#include "Engine/Audio/IAudioBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Audio
{

// A back end without a device: it records every sound started, its gain and whether it still plays.
// A clip that does not loop ends once Update has advanced past its length.
class NullAudioBackend : public IAudioBackend
{
public:
    struct Voice
    {
        VoiceId id = 0;
        std::string clip;
        bool loop = false;
        float gain = 0.0f; // the latest gain given to it
        bool playing = false;
        float elapsed = 0.0f;
        float length = 0.0f;
    };

    // A clip with no file behind it, accepted by this back end's Play.
    static std::shared_ptr<AudioClip> MakeClip(std::string name, float lengthSeconds);

    // Reads the WAV header for the clip's length; fails naming the file if it is missing or not a WAV.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path) override;
    VoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float deltaSeconds) override;

    // Every voice ever started, oldest first.
    const std::vector<Voice>& Voices() const noexcept { return _voices; }
    std::vector<Voice> PlayingVoices() const;
    std::optional<Voice> Find(VoiceId voice) const;

private:
    const Voice* Lookup(VoiceId voice) const;
    Voice* Lookup(VoiceId voice);
    Voice* Playing(VoiceId voice);

    std::vector<Voice> _voices;   // in order of Play, so of id
    std::vector<VoiceId> _active; // started and not yet seen ended by Update, oldest first
};

} // namespace Engine::Audio
