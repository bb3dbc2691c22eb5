/*
 * Simulates playback by bookkeeping alone: Play appends a record, Update adds time to it, and a
 * clip that does not loop ends when its elapsed time reaches its length. Lengths come from walking
 * the chunks of a WAV file, without reading the samples. Records stay in _voices for good, while
 * _active lists the ids that Update still has to advance. Every access by id goes through a binary
 * search, which relies on records being appended in id order.
 */
#include "Engine/Audio/NullAudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

namespace Engine::Audio
{

namespace
{

class NullClip final : public AudioClip
{
public:
    NullClip(std::string name, std::string path, float length)
        : AudioClip(std::move(name), std::move(path), length)
    {
    }
};

// Assembles a little-endian value whatever the host's byte order: the bytes 44 AC 00 00 (hex) give
// 68 + 172 * 256 = 44100.
std::uint32_t ReadU32(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// Length in seconds of a RIFF/WAVE file: the data chunk's size over the format's byte rate.
float ReadWavLength(const std::string& name, const std::string& path)
{
    const std::string what = "Cannot load audio clip '" + name + "' from '" + path + "': ";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw AudioError(what + "the file cannot be opened");
    std::array<unsigned char, 12> riff{};
    // Bytes 4 to 7 hold the overall size, which is not checked; the chunk walk below relies on the
    // chunk sizes instead.
    if (!file.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        throw AudioError(what + "not a WAV file");
    // Stays 0 until a format chunk has been read, which the data branch uses to detect a missing
    // or late one.
    std::uint32_t byteRate = 0;
    std::array<unsigned char, 8> header{};
    while (file.read(reinterpret_cast<char*>(header.data()), header.size()))
    {
        const std::uint32_t size = ReadU32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0)
        {
            std::array<unsigned char, 16> format{};
            // Only the first 16 bytes of the format are needed; a longer chunk is accepted and its
            // remainder skipped.
            if (size < format.size() || !file.read(reinterpret_cast<char*>(format.data()), format.size()))
                break;
            byteRate = ReadU32(format.data() + 8);
            // RIFF chunks are padded to an even length, so an odd size has one more byte to skip.
            // A size of 18 skips 2 + 0 bytes, and a size of 17 skips 1 + 1.
            file.seekg(static_cast<std::streamoff>(size - format.size() + (size & 1u)), std::ios::cur);
        }
        else if (std::memcmp(header.data(), "data", 4) == 0)
        {
            if (byteRate == 0)
                break;
            // For example, 176400 data bytes at 88200 bytes per second give 2 seconds.
            return static_cast<float>(static_cast<double>(size) / byteRate);
        }
        else
        {
            file.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    // Reached when a chunk is unusable or when the file ends before a data chunk turns up.
    throw AudioError(what + "the WAV file has no readable format and data");
}

} // namespace

std::shared_ptr<AudioClip> NullAudioBackend::MakeClip(std::string name, float lengthSeconds)
{
    return std::make_shared<NullClip>(std::move(name), std::string(), lengthSeconds);
}

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& name, const std::string& path)
{
    return std::make_shared<NullClip>(name, path, ReadWavLength(name, path));
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, bool loop, float gain)
{
    Voice voice;
    voice.id = NewVoiceId();
    voice.clip = clip.Name();
    voice.loop = loop;
    voice.gain = gain;
    voice.playing = true;
    voice.length = clip.Length();
    // Appending keeps _voices sorted by id, but it may move the records, so a pointer from Lookup
    // must not be held across a Play.
    _voices.push_back(voice);
    _active.push_back(voice.id);
    return voice.id;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain)
{
    if (Voice* playing = Playing(voice))
        playing->gain = gain;
}

void NullAudioBackend::Stop(VoiceId voice)
{
    if (Voice* playing = Playing(voice))
        playing->playing = false;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const
{
    const Voice* found = Lookup(voice);
    return found != nullptr && found->playing;
}

void NullAudioBackend::Update(float deltaSeconds)
{
    // A voice ended by Stop leaves _active here, at the next Update. With length 1.0 and steps of
    // 0.5, a voice that does not loop ends on the second step, since reaching the length is
    // enough.
    std::erase_if(_active,
                  [&](VoiceId id)
                  {
                      // Ids are unique in the process, not indices of this back end's record.
                      Voice* voice = Lookup(id);
                      if (voice == nullptr)
                          return true;
                      if (voice->playing)
                      {
                          voice->elapsed += deltaSeconds;
                          if (!voice->loop && voice->elapsed >= voice->length)
                              voice->playing = false;
                      }
                      return !voice->playing;
                  });
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::PlayingVoices() const
{
    std::vector<Voice> playing;
    // _active can still hold voices stopped since the last Update, hence the check of the playing
    // flag.
    for (VoiceId id : _active)
        if (const Voice* voice = Lookup(id); voice && voice->playing)
            playing.push_back(*voice);
    return playing;
}

std::optional<NullAudioBackend::Voice> NullAudioBackend::Find(VoiceId voice) const
{
    // Returns a copy, which stays valid when later plays make the record grow.
    const Voice* found = Lookup(voice);
    return found != nullptr ? std::optional<Voice>(*found) : std::nullopt;
}

const NullAudioBackend::Voice* NullAudioBackend::Lookup(VoiceId voice) const
{
    // Ids grow with every Play, so the record is sorted by id.
    auto it = std::lower_bound(_voices.begin(), _voices.end(), voice,
                               [](const Voice& v, VoiceId id) { return v.id < id; });
    // The search yields the first id not below the one asked for, so equality must be checked:
    // with records 3 and 7, asking for 5 lands on 7 and gives null.
    return it != _voices.end() && it->id == voice ? &*it : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Lookup(VoiceId voice)
{
    // Casting const away is sound because this overload runs only on a non-const object.
    return const_cast<Voice*>(std::as_const(*this).Lookup(voice));
}

// Treats an ended voice like an unknown one, so SetGain and Stop leave its record, including the
// last gain, as it was.
NullAudioBackend::Voice* NullAudioBackend::Playing(VoiceId voice)
{
    Voice* found = Lookup(voice);
    return found != nullptr && found->playing ? found : nullptr;
}

} // namespace Engine::Audio
