/*
 * Maps voice ids onto SDL_mixer channels. Play picks an idle channel, starts the chunk there and
 * writes a fresh id into that channel's slot in _channelVoices; the other calls search the slots
 * to get from id back to channel. A slot is not cleared when its sound ends, so an id counts as
 * playing only while its slot still holds it and the mixer reports the channel busy. The device is
 * opened by the constructor and closed by the destructor.
 */
#include "Engine/Audio/SdlAudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace Engine::Audio
{

namespace
{

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_SIZE = 1024;
constexpr int INITIAL_CHANNELS = 16;
constexpr int MAX_CHANNELS = 256;

// Set only once the constructor has fully succeeded, so a failed attempt can be repeated.
bool g_deviceOpen = false;

// Owns its chunk and frees it on destruction, so the clip has to outlive any use of Chunk().
class SdlClip final : public AudioClip
{
public:
    SdlClip(std::string name, std::string path, Mix_Chunk* chunk, float length)
        : AudioClip(std::move(name), std::move(path), length), _chunk(chunk)
    {
    }
    ~SdlClip() override { Mix_FreeChunk(_chunk); }

    Mix_Chunk* Chunk() const noexcept { return _chunk; }

private:
    Mix_Chunk* _chunk;
};

// Loading converts samples to the device's output format, so the length follows from that format
// and not from the file's. At 44100 Hz, 2 channels and 16 bits, a second takes 176400 bytes, so
// 88200 bytes last 0.5 seconds.
float ChunkLength(const Mix_Chunk& chunk)
{
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return 0.0f;
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(chunk.alen / bytesPerSecond);
}

// Scales 0..1 to the mixer's 0..128: a gain of 0.5 becomes 64, and anything above 1 is held at
// 128.
int MixVolume(float gain)
{
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudioBackend::SdlAudioBackend()
{
    if (g_deviceOpen)
        throw AudioError("An SDL audio back end is already open; share the one that exists");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioError(std::string("Cannot start SDL audio: ") + SDL_GetError() +
                         " (with no sound card, set SDL_AUDIODRIVER=dummy)");
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, CHUNK_SIZE) != 0)
    {
        // The message is copied before the clean-up, which could replace it. The clean-up is
        // needed because a constructor that throws never reaches the destructor.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError("Cannot open the audio device: " + reason +
                         " (with no sound card, set SDL_AUDIODRIVER=dummy)");
    }
    // Sized by the number of channels actually allocated, so that a slot's index is its channel
    // number; 0 marks a slot with no voice yet.
    _channelVoices.assign(static_cast<std::size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), 0);
    g_deviceOpen = true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Channel -1 means all of them. Shutdown then undoes the constructor's steps in reverse order.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::string& name, const std::string& path)
{
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
        throw AudioError("Cannot load audio clip '" + name + "' from '" + path + "': " + Mix_GetError());
    return std::make_shared<SdlClip>(name, path, chunk, ChunkLength(*chunk));
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, bool loop, float gain)
{
    // Only this back end's clips carry a Mix_Chunk, so the concrete type is checked before it is
    // used.
    const auto* sdlClip = dynamic_cast<const SdlClip*>(&clip);
    if (sdlClip == nullptr)
        throw AudioError("The audio clip '" + clip.Name() + "' was not loaded by the SDL audio back end");
    const int channel = FreeChannel();
    if (channel < 0)
    {
        Log::Warning("No free audio channel for the clip '" + clip.Name() + "'; it is not played");
        return 0;
    }
    Mix_Volume(channel, MixVolume(gain)); // before starting, so the first samples have the right level
    // The argument counts extra repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, sdlClip->Chunk(), loop ? -1 : 0) < 0)
    {
        Log::Warning("Cannot play the clip '" + clip.Name() + "': " + Mix_GetError());
        return 0;
    }
    const VoiceId voice = NewVoiceId();
    // Overwriting the slot retires the id of the sound that used this channel before, so its
    // holder can no longer affect the new one.
    _channelVoices[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain)
{
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, MixVolume(gain));
}

void SdlAudioBackend::Stop(VoiceId voice)
{
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const
{
    return ChannelOf(voice) >= 0;
}

int SdlAudioBackend::ChannelVolume(VoiceId voice) const
{
    const int channel = ChannelOf(voice);
    // Passing -1 as the volume queries it without changing it.
    return channel >= 0 ? Mix_Volume(channel, -1) : -1;
}

// The channel still playing this voice, or -1 once it has ended or its channel went to another one.
int SdlAudioBackend::ChannelOf(VoiceId voice) const
{
    if (voice == 0)
        return -1;
    auto it = std::find(_channelVoices.begin(), _channelVoices.end(), voice);
    if (it == _channelVoices.end())
        return -1;
    const int channel = static_cast<int>(it - _channelVoices.begin());
    // The slot may still name a voice that has finished, so the mixer has the last word.
    return Mix_Playing(channel) != 0 ? channel : -1;
}

int SdlAudioBackend::FreeChannel()
{
    // The lowest idle channel is reused first; growth starts only when all are busy.
    for (std::size_t channel = 0; channel < _channelVoices.size(); ++channel)
        if (Mix_Playing(static_cast<int>(channel)) == 0)
            return static_cast<int>(channel);
    const int count = static_cast<int>(_channelVoices.size());
    if (count >= MAX_CHANNELS)
        return -1;
    // Doubles the channels from 16 up to the limit of 256, after which Play gets -1 and skips the
    // sound.
    _channelVoices.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(count * 2, MAX_CHANNELS))),
                          0);
    // Channels count from 0, so the old count is the index of the first new one. If the mixer
    // granted no more, there is none to return.
    return static_cast<int>(_channelVoices.size()) > count ? count : -1;
}

} // namespace Engine::Audio
