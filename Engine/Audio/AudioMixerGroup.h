#pragma once

#include <memory>
#include <string>

namespace Engine::Audio
{

class AudioMixer;

// An output of a mixer that sources route to. Its gain follows one exposed parameter of its mixer
// (or is 1 when it has none). Owned by its mixer: a shared handle to a group keeps the mixer alive.
class AudioMixerGroup
{
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const noexcept { return _name; }
    // The exposed parameter that sets this group's level; empty if none.
    const std::string& VolumeParameter() const noexcept { return _volumeParameter; }
    std::shared_ptr<AudioMixer> Mixer() const;
    // Linear gain of the group's level now.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter);

    AudioMixer* _mixer; // the owner; outlives the group
    std::string _name;
    std::string _volumeParameter;
};

} // namespace Engine::Audio
