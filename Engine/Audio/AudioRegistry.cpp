/*
 * Turns a JSON registry into named mixers and clips, then looks them up by name. Parse walks the
 * document through Reader objects, each of which knows its place in the file, so an error names
 * the exact field. Mixers are read first, then clips, which the back end loads immediately; the
 * first error ends the parse with an AudioError and no registry is returned. Later lookups throw
 * on an unknown name and list the known ones, so callers do not get a null handle for a misspelt
 * name.
 */
#include "Engine/Audio/AudioRegistry.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Content/Content.h"

#include <algorithm>

namespace Engine::Audio
{

namespace
{

using Json = nlohmann::ordered_json;

// Reads the fields of one JSON object, naming the file and the field's path in every error.
class Reader
{
public:
    // Keeps references to the file name and the JSON value, so both must outlive the reader.
    Reader(const std::string& fileName, std::string path, const Json& value)
        : _fileName(fileName), _path(std::move(path)), _value(value)
    {
        if (!_value.is_object())
            Fail(_path, "must be an object");
    }

    // An empty field stands for the document itself. Typical results are "audio.json: (root): must
    // be an object" and "audio.json: Mixers[2].Groups[0].Name: is missing".
    [[noreturn]] void Fail(const std::string& field, const std::string& rule) const
    {
        throw AudioError(_fileName + ": " + (field.empty() ? std::string("(root)") : field) + ": " + rule);
    }

    const std::string& Path() const noexcept { return _path; }
    std::string Field(const char* name) const { return _path.empty() ? name : _path + "." + name; }

    // Returns nullptr for an absent field alone. A field present with a JSON null is returned, and
    // then fails the caller's type check.
    const Json* Optional(const char* name) const
    {
        auto it = _value.find(name);
        return it == _value.end() ? nullptr : &*it;
    }

    const Json& Required(const char* name) const
    {
        const Json* value = Optional(name);
        if (value == nullptr)
            Fail(Field(name), "is missing");
        return *value;
    }

    std::string Name(const char* name) const
    {
        const Json& value = Required(name);
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(Field(name), "must be a non-empty text");
        return value.get<std::string>();
    }

    const Json& Array(const char* name) const
    {
        const Json& value = Required(name);
        if (!value.is_array())
            Fail(Field(name), "must be an array");
        return value;
    }

    // Extends the path by array name and index: element 0 of "Groups" under "Mixers[2]" becomes
    // "Mixers[2].Groups[0]". An element that is not an object is refused here, by the constructor.
    Reader Element(const char* arrayName, const Json& array, std::size_t index) const
    {
        return Reader(_fileName, Field(arrayName) + "[" + std::to_string(index) + "]", array[index]);
    }

private:
    const std::string& _fileName;
    std::string _path;
    const Json& _value;
};

// Joins the names with commas for error messages, such as "Music, Effects", or gives "none" for an
// empty list.
template <class T> std::string KnownNames(const std::vector<std::shared_ptr<T>>& items)
{
    std::string names;
    for (const auto& item : items)
        names += (names.empty() ? "" : ", ") + item->Name();
    return names.empty() ? "none" : names;
}

template <class T>
std::shared_ptr<T> FindByName(const std::vector<std::shared_ptr<T>>& items, std::string_view name)
{
    auto it =
        std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->Name() == name; });
    return it == items.end() ? nullptr : *it;
}

// Checks the JSON types here and leaves the rules between fields, such as repeated groups or
// unknown parameters, to AudioMixer::Create.
std::shared_ptr<AudioMixer> ParseMixer(const Reader& mixer)
{
    std::string mixerName = mixer.Name("Name");
    std::vector<AudioMixer::ParameterDefinition> parameters;
    // May be left out, which gives a mixer without parameters; "Groups" is required but may be an
    // empty array.
    if (const Json* values = mixer.Optional("Parameters"))
    {
        if (!values->is_object())
            mixer.Fail(mixer.Field("Parameters"), "must be an object of levels in decibels");
        for (const auto& [name, level] : values->items())
        {
            if (!level.is_number())
                mixer.Fail(mixer.Field("Parameters") + "." + name, "must be a number (decibels)");
            parameters.push_back({name, level.get<float>()});
        }
    }
    std::vector<AudioMixer::GroupDefinition> groups;
    const Json& groupArray = mixer.Array("Groups");
    for (std::size_t i = 0; i < groupArray.size(); ++i)
    {
        const Reader group = mixer.Element("Groups", groupArray, i);
        // Stays empty when the field is absent, which gives the group a fixed gain of 1.
        std::string parameter;
        if (const Json* value = group.Optional("VolumeParameter"))
        {
            if (!value->is_string())
                group.Fail(group.Field("VolumeParameter"), "must be a text");
            parameter = value->get<std::string>();
        }
        groups.push_back({group.Name("Name"), std::move(parameter)});
    }
    try
    {
        return AudioMixer::Create(std::move(mixerName), std::move(parameters), std::move(groups));
    }
    catch (const AudioError& error)
    {
        // Create knows the mixer's name but not the file, so its message is wrapped with both
        // places: "audio.json: Mixers[0]: The group 'Effects' of audio mixer 'Main' is defined
        // twice". Fail does not return, so no value is needed after it.
        mixer.Fail(mixer.Path(), error.what());
    }
}

} // namespace

std::shared_ptr<AudioRegistry> AudioRegistry::Parse(const nlohmann::ordered_json& config,
                                                    const std::string& fileName, IAudioBackend& backend,
                                                    const PathResolver& resolvePath)
{
    std::shared_ptr<AudioRegistry> registry(new AudioRegistry(fileName));
    const Reader root(fileName, "", config);

    const Json& mixers = root.Array("Mixers");
    for (std::size_t i = 0; i < mixers.size(); ++i)
    {
        const Reader mixer = root.Element("Mixers", mixers, i);
        std::shared_ptr<AudioMixer> parsed = ParseMixer(mixer);
        if (FindByName(registry->_mixers, parsed->Name()))
            mixer.Fail(mixer.Field("Name"), "the mixer '" + parsed->Name() + "' is defined twice");
        // MixerGroup looks a group up by its name alone, across all mixers, so a name shared by
        // two mixers would be ambiguous. The check runs before the new mixer is added, so it is
        // not compared with itself; repeats within one mixer were already refused by Create.
        for (const auto& group : parsed->Groups())
            for (const auto& other : registry->_mixers)
                if (other->FindGroup(group->Name()))
                    mixer.Fail(mixer.Field("Groups"), "the group '" + group->Name() +
                                                          "' is also in the mixer '" + other->Name() +
                                                          "'; group names must be unique");
        registry->_mixers.push_back(std::move(parsed));
    }

    const Json& clips = root.Array("Clips");
    for (std::size_t i = 0; i < clips.size(); ++i)
    {
        const Reader clip = root.Element("Clips", clips, i);
        const std::string name = clip.Name("Name");
        // Compares with the names of the clips loaded so far, and comes before LoadClip so that a
        // repeated entry is not loaded.
        if (FindByName(registry->_clips, name))
            clip.Fail(clip.Field("Name"), "the clip '" + name + "' is defined twice");
        const std::string file = clip.Name("File");
        try
        {
            // Resolving the path is inside the try as well, so a failure in either step is
            // reported against this clip's "File" field.
            registry->_clips.push_back(backend.LoadClip(name, resolvePath(file)));
        }
        catch (const std::exception& error)
        {
            clip.Fail(clip.Field("File"), error.what());
        }
    }
    return registry;
}

std::shared_ptr<AudioRegistry> AudioRegistry::LoadFromContent(IAudioBackend& backend,
                                                              std::string_view relative)
{
    // The relative path doubles as the file name in error messages, and clip files are resolved
    // through the same content root.
    return Parse(Content::LoadJson(relative), std::string(relative), backend,
                 [](const std::string& file) { return Content::Path(file); });
}

std::shared_ptr<AudioMixer> AudioRegistry::Mixer(std::string_view name) const
{
    if (auto mixer = FindByName(_mixers, name))
        return mixer;
    throw AudioError("No audio mixer named '" + std::string(name) + "' in " + _fileName +
                     " (known: " + KnownNames(_mixers) + ")");
}

std::shared_ptr<AudioMixerGroup> AudioRegistry::MixerGroup(std::string_view name) const
{
    // Gathers the groups of every mixer into one list, which serves both the search and the list
    // of known names in the error. The handle returned keeps its mixer alive, even after the
    // registry has gone.
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    for (const auto& mixer : _mixers)
    {
        const auto own = mixer->Groups();
        groups.insert(groups.end(), own.begin(), own.end());
    }
    if (auto group = FindByName(groups, name))
        return group;
    throw AudioError("No audio mixer group named '" + std::string(name) + "' in " + _fileName +
                     " (known: " + KnownNames(groups) + ")");
}

std::shared_ptr<AudioClip> AudioRegistry::Clip(std::string_view name) const
{
    if (auto clip = FindByName(_clips, name))
        return clip;
    throw AudioError("No audio clip named '" + std::string(name) + "' in " + _fileName +
                     " (known: " + KnownNames(_clips) + ")");
}

} // namespace Engine::Audio
