/*
 * Works out a group's gain from its mixer's current parameter on each call, so no copy of the
 * level can go stale.
 */
#include "Engine/Audio/AudioMixerGroup.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/Decibels.h"

namespace Engine::Audio
{

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter)
    : _mixer(&mixer), _name(std::move(name)), _volumeParameter(std::move(volumeParameter))
{
}

std::shared_ptr<AudioMixer> AudioMixerGroup::Mixer() const
{
    // Works because mixers are created inside a shared_ptr.
    return _mixer->shared_from_this();
}

float AudioMixerGroup::Gain() const
{
    if (_volumeParameter.empty())
        return 1.0f;
    return DecibelsToGain(_mixer->GetFloat(_volumeParameter).value_or(0.0f));
}

} // namespace Engine::Audio
