#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Game::Data::Settings
{

// Audio routing, clips, volumes and vibration length. Mixer groups and clips name audio content.
class AudioSettings
{
public:
    struct Values
    {
        std::string SoundMixerGroup;
        std::string MusicMixerGroup;
        std::string MusicClip;
        std::string SoundClip;
        float SoundVolume = 0.0f;        // linear source volume, 0..1
        float MusicVolume = 0.0f;        // linear source volume, 0..1
        std::int64_t VibrationValue = 0; // milliseconds
    };

    AudioSettings() = default;
    explicit AudioSettings(Values values) : _values(std::move(values)) {}

    const std::string& SoundMixerGroup() const { return _values.SoundMixerGroup; }
    const std::string& MusicMixerGroup() const { return _values.MusicMixerGroup; }
    const std::string& MusicClip() const { return _values.MusicClip; }
    const std::string& SoundClip() const { return _values.SoundClip; }
    float SoundVolume() const { return _values.SoundVolume; }
    float MusicVolume() const { return _values.MusicVolume; }
    std::int64_t VibrationValue() const { return _values.VibrationValue; }

private:
    Values _values;
};

} // namespace Game::Data::Settings
