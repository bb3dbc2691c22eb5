#pragma once

#include <string>
#include <utility>

namespace Engine::Audio
{

// A sound loaded by an audio back end. Each back end derives its own clip type carrying its sample
// data; the game only names, shares and plays clips.
class AudioClip
{
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    virtual ~AudioClip() = default;

    const std::string& Name() const noexcept { return _name; }
    // The file it was loaded from (empty for clips made in memory).
    const std::string& Path() const noexcept { return _path; }
    // Duration in seconds.
    float Length() const noexcept { return _length; }

protected:
    AudioClip(std::string name, std::string path, float length)
        : _name(std::move(name)), _path(std::move(path)), _length(length)
    {
    }

private:
    std::string _name;
    std::string _path;
    float _length;
};

} // namespace Engine::Audio
