#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio
{

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class IAudioBackend;

// The audio content that configuration refers to by name: mixers with their groups and exposed
// parameters, and clips. Authored as JSON:
//   { "Mixers": [ { "Name": "Main", "Parameters": { "SoundVolume": 0.0 },
//                   "Groups": [ { "Name": "Sound", "VolumeParameter": "SoundVolume" } ] } ],
//     "Clips": [ { "Name": "Click", "File": "Audio/Click.wav" } ] }
// "Parameters" (levels in decibels) and a group's "VolumeParameter" may be left out. Group names are
// unique across all mixers; clip files are relative to the content folder.
class AudioRegistry
{
public:
    static constexpr const char* DEFAULT_FILE = "Audio/Audio.json";

    // Maps a clip's "File" to the path the back end opens.
    using PathResolver = std::function<std::string(const std::string& file)>;

    // Builds the registry from the parsed text of `fileName` and loads every clip through `backend`.
    // A broken file fails with an AudioError naming the file, the field and the rule.
    static std::shared_ptr<AudioRegistry> Parse(const nlohmann::ordered_json& config,
                                                const std::string& fileName, IAudioBackend& backend,
                                                const PathResolver& resolvePath);

    // Reads `relative` from the content folder; clip files resolve inside that folder too.
    static std::shared_ptr<AudioRegistry> LoadFromContent(IAudioBackend& backend,
                                                          std::string_view relative = DEFAULT_FILE);

    // Lookups by name; an unknown name fails with an AudioError naming it and the registry file.
    std::shared_ptr<AudioMixer> Mixer(std::string_view name) const;
    std::shared_ptr<AudioMixerGroup> MixerGroup(std::string_view name) const;
    std::shared_ptr<AudioClip> Clip(std::string_view name) const;

    const std::vector<std::shared_ptr<AudioMixer>>& Mixers() const noexcept { return _mixers; }
    const std::vector<std::shared_ptr<AudioClip>>& Clips() const noexcept { return _clips; }

private:
    explicit AudioRegistry(std::string fileName) : _fileName(std::move(fileName)) {}

    std::string _fileName;
    std::vector<std::shared_ptr<AudioMixer>> _mixers;
    std::vector<std::shared_ptr<AudioClip>> _clips;
};

} // namespace Engine::Audio
