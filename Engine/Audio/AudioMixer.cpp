/*
 * Builds a mixer from its definitions, checking them first, and then serves its levels and groups
 * by name. Parameters are filled in before groups, because each group's volume parameter must
 * already exist. Groups are owned by the mixer and handed out as handles that share the mixer's
 * ownership.
 */
#include "Engine/Audio/AudioMixer.h"

#include "Engine/Audio/AudioError.h"

#include <algorithm>

namespace Engine::Audio
{

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::vector<ParameterDefinition> parameters,
                                               std::vector<GroupDefinition> groups)
{
    if (name.empty())
        throw AudioError("An audio mixer needs a name");
    // Plain new, because make_shared cannot reach the private constructor. The mixer must be in a
    // shared_ptr before groups are added: FindGroup calls shared_from_this when it finds a
    // repeated name.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    const std::string where = "audio mixer '" + mixer->_name + "'";
    for (ParameterDefinition& parameter : parameters)
    {
        if (parameter.name.empty())
            throw AudioError("A parameter of " + where + " has no name");
        // When the name is taken, try_emplace does not move from its argument, so the message can
        // still quote it.
        if (!mixer->_parameters.try_emplace(std::move(parameter.name), parameter.decibels).second)
            throw AudioError("The parameter '" + parameter.name + "' of " + where + " is defined twice");
    }
    for (GroupDefinition& group : groups)
    {
        if (group.name.empty())
            throw AudioError("A group of " + where + " has no name");
        if (mixer->FindGroup(group.name))
            throw AudioError("The group '" + group.name + "' of " + where + " is defined twice");
        if (!group.volumeParameter.empty() && !mixer->GetFloat(group.volumeParameter))
            throw AudioError("The group '" + group.name + "' of " + where + " uses the parameter '" +
                             group.volumeParameter + "', which the mixer does not expose");
        mixer->_groups.push_back(std::unique_ptr<AudioMixerGroup>(
            new AudioMixerGroup(*mixer, std::move(group.name), std::move(group.volumeParameter))));
    }
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels)
{
    auto it = _parameters.find(name);
    if (it == _parameters.end())
        return false;
    it->second = decibels;
    // Raised after the write, so a listener that reads a group's gain gets the new level. Setting
    // the same value again raises it too.
    _parametersChanged.Raise();
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const
{
    auto it = _parameters.find(name);
    if (it == _parameters.end())
        return std::nullopt;
    return it->second;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const
{
    auto it = std::find_if(_groups.begin(), _groups.end(),
                           [&](const auto& group) { return group->Name() == name; });
    if (it == _groups.end())
        return nullptr;
    // Aliasing handle: shares ownership of the mixer, points at the group.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), it->get());
}

// Handles come in definition order, and holding one keeps the whole mixer alive.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::Groups() const
{
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    for (const auto& group : _groups)
        groups.emplace_back(shared_from_this(), group.get());
    return groups;
}

} // namespace Engine::Audio
