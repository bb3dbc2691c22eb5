#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Audio
{

class AudioClip;

// One sound playing on a back end; 0 means none.
using VoiceId = std::uint64_t;

// A voice id never handed out before in this process, by any back end, so that an id kept from
// an earlier back end never names a voice of the current one.
VoiceId NewVoiceId() noexcept;

// What plays the sound: the SDL_mixer device in the game, a recorder in tests. Called on the main
// thread only.
class IAudioBackend
{
public:
    virtual ~IAudioBackend() = default;

    // Loads a clip from a sound file. Throws AudioError naming the file when it cannot.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path) = 0;

    // Starts the clip from its beginning at the given linear gain, looping until stopped if `loop`.
    // Returns 0 if nothing could be started.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float gain) = 0;
    // Changes the gain of a playing voice; ignored for a voice that has ended.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Called once per frame with the real (unscaled) frame time.
    virtual void Update(float deltaSeconds) = 0;
};

} // namespace Engine::Audio
