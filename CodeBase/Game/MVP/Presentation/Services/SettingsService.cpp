/*
 * Resolves the configured mixer groups and clips once at construction, builds two persistent audio
 * sources from them, then turns the stored switches into mixer levels and a vibration flag.
 * Initialize has to run before ApplySettings and PlayOneShot, which dereference the sources it
 * creates. ApplySettings replays the stored values through ChangeSetting, the same route a
 * widget's change takes, so putting a switch into force and saving it stay in one place. Switching
 * audio off only lowers a mixer parameter; the sources keep their own volume and go on playing.
 */
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Haptics/HapticsSystem.h"

#include <utility>

namespace Game::MVP::Presentation::Services
{
namespace
{

using Core::Extensions::ArgumentNullException;
using Data::Enums::ToggleType;

// The registry's answer for the AudioSettings value `setting`, or an AudioError naming the setting.
template <class Lookup> auto Resolve(const char* setting, const std::string& name, Lookup lookup)
{
    try
    {
        return lookup(name);
    }
    catch (const Engine::Audio::AudioError& error)
    {
        // Rethrown as the same type, so a handler for AudioError still matches, with a text such
        // as "AudioSettings.SoundClip = 'click' cannot be used: ..." that leads back to the
        // setting.
        throw Engine::Audio::AudioError(std::string("AudioSettings.") + setting + " = '" + name +
                                        "' cannot be used: " + error.what());
    }
}

// Sets, in this order: the clip, play-by-itself, loop, a plain two-dimensional blend and the volume.
// The music plays by itself and loops; the click sound does neither.
void Configure(Engine::Audio::AudioSource& source, std::shared_ptr<Engine::Audio::AudioClip> clip,
               bool isMusic, float volume)
{
    source.SetClip(std::move(clip));
    source.SetPlayOnAwake(isMusic);
    source.SetLoop(isMusic);
    source.SetSpatialBlend(0.0f);
    source.SetVolume(volume);
}

} // namespace

SettingsService::SettingsService(std::shared_ptr<SaveLoadService> saveLoadService,
                                 std::shared_ptr<const Data::Settings::GameSettings> gameSettings,
                                 std::shared_ptr<const Engine::Audio::AudioRegistry> audioRegistry)
{
    ArgumentNullException::ThrowIfNull(saveLoadService, "saveLoadService");
    ArgumentNullException::ThrowIfNull(audioRegistry, "audioRegistry");
    _saveLoadService = std::move(saveLoadService);
    // Points at the AudioSettings inside the GameSettings while sharing ownership of the whole
    // object, so the inner reference stays valid as long as this service lives.
    _audioSettings =
        std::shared_ptr<const Data::Settings::AudioSettings>(gameSettings, &gameSettings->AudioSettings());

    // Needed only during construction: the service keeps the resolved groups and clips, not the
    // registry.
    const Engine::Audio::AudioRegistry& registry = *audioRegistry;
    const auto group = [&](const std::string& name) { return registry.MixerGroup(name); };
    const auto clip = [&](const std::string& name) { return registry.Clip(name); };
    _soundMixerGroup = Resolve("SoundMixerGroup", _audioSettings->SoundMixerGroup(), group);
    _musicMixerGroup = Resolve("MusicMixerGroup", _audioSettings->MusicMixerGroup(), group);
    _soundClip = Resolve("SoundClip", _audioSettings->SoundClip(), clip);
    _musicClip = Resolve("MusicClip", _audioSettings->MusicClip(), clip);
}

void SettingsService::Initialize()
{
    // Tested per source, so a repeated call leaves a live source as it is, with its playback, and
    // builds only the one that is absent.
    if (!_soundSource)
    {
        _soundSource = CreateComponent("Sound", _soundMixerGroup);
        Configure(*_soundSource, _soundClip, false, _audioSettings->SoundVolume());
    }
    if (!_musicSource)
    {
        _musicSource = CreateComponent("Music", _musicMixerGroup);
        Configure(*_musicSource, _musicClip, true, _audioSettings->MusicVolume());
    }
    Engine::Runtime::Current().System<Engine::Haptics::HapticsSystem>().Device().Initialize();
}

void SettingsService::ApplySettings()
{
    const Data::SaveDto& dto = _saveLoadService->Dto();
    // The two negations cancel out: a stored IsMusicOn of true is passed as false, ChangeSetting
    // inverts it back to true, and the music gets 0 dB.
    ChangeSetting(ToggleType::Music, !dto.IsMusicOn);
    ChangeSetting(ToggleType::Sound, !dto.IsSoundOn);
    ChangeSetting(ToggleType::Vibration, !dto.IsVibrationOn);
    // Started after the levels are set, so music that is switched off is silent from its first
    // moment. It plays even then, which lets a later switch-on work by raising the level alone.
    _musicSource->Play();
    UpdateSettings.Raise(dto);
}

void SettingsService::ChangeSetting(ToggleType type, bool isOn)
{
    const bool value = !isOn;
    switch (type)
    {
    case ToggleType::Sound:
    case ToggleType::Music:
        EnableAudio(type, value);
        break;
    case ToggleType::Vibration:
        _isVibrationOn = value;
        break;
    case ToggleType::Invalid:
        break;
    }
    _saveLoadService->SaveSetting(type, value);
}

void SettingsService::PlayVibration()
{
    // False until ApplySettings or ChangeSetting has run, so an earlier call does nothing.
    if (_isVibrationOn)
        Engine::Runtime::Current().System<Engine::Haptics::HapticsSystem>().Device().Vibrate(
            _audioSettings->VibrationValue());
}

void SettingsService::PlayOneShot()
{
    _soundSource->PlayOneShot(_soundClip);
}

void SettingsService::EnableAudio(ToggleType type, bool isOn)
{
    // Decibels are logarithmic: 0 leaves the signal unchanged, while -80 scales its amplitude by
    // 10^(-80/20) = 0.0001, which is practically silent.
    const float level = isOn ? ON_DECIBELS : OFF_DECIBELS;
    if (type == ToggleType::Music)
        _musicMixerGroup->Mixer()->SetFloat(MUSIC_VOLUME, level);
    else if (type == ToggleType::Sound)
        _soundMixerGroup->Mixer()->SetFloat(SOUND_VOLUME, level);
}

Engine::Ref<Engine::Audio::AudioSource>
SettingsService::CreateComponent(const std::string& name,
                                 std::shared_ptr<Engine::Audio::AudioMixerGroup> mixerGroup)
{
    Engine::GameObject& object = Engine::GameObject::Create(name);
    auto& source = object.AddComponent<Engine::Audio::AudioSource>();
    source.SetOutputAudioMixerGroup(std::move(mixerGroup));
    // Keeps the object through scene loads, so the reference held by the service stays alive and
    // Initialize does not build a second source.
    object.DontDestroyOnLoad();
    return Engine::Ref<Engine::Audio::AudioSource>(source);
}

} // namespace Game::MVP::Presentation::Services
