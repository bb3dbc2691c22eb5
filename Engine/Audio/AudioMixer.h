#pragma once

#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Events/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio
{

// A mixer asset: named output groups and named exposed parameters holding levels in decibels.
// Always held by shared_ptr (made through Create) so that its groups can share it.
class AudioMixer : public std::enable_shared_from_this<AudioMixer>
{
public:
    struct ParameterDefinition
    {
        std::string name;
        float decibels = 0.0f;
    };

    struct GroupDefinition
    {
        std::string name;
        std::string volumeParameter; // empty: the group's gain is always 1
    };

    // Refuses (AudioError) an empty or repeated name, and a group bound to a parameter the mixer
    // does not expose.
    static std::shared_ptr<AudioMixer> Create(std::string name, std::vector<ParameterDefinition> parameters,
                                              std::vector<GroupDefinition> groups);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const noexcept { return _name; }

    // Sets an exposed parameter. Returns false and changes nothing when the mixer has no parameter of
    // that name. Listeners of ParametersChanged hear every accepted set.
    bool SetFloat(std::string_view name, float decibels);
    std::optional<float> GetFloat(std::string_view name) const;

    // nullptr when the mixer has no group of that name.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    std::vector<std::shared_ptr<AudioMixerGroup>> Groups() const;

    // Raised after a parameter was set, so that playing sounds take their new gain at once.
    Event<>& ParametersChanged() noexcept { return _parametersChanged; }

private:
    explicit AudioMixer(std::string name);

    std::string _name;
    std::map<std::string, float, std::less<>> _parameters;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    Event<> _parametersChanged;
};

} // namespace Engine::Audio
