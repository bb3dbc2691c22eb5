#pragma once

#include "CodeBase/Game/Data/Enums/ToggleType.h"
#include "CodeBase/Game/Data/SaveDto.h"
#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/IInitializable.h"
#include "Engine/Di/Inject.h"
#include "Engine/Events/Event.h"

#include <memory>
#include <string>

namespace Engine::Audio
{
class AudioClip;
class AudioMixerGroup;
class AudioRegistry;
class AudioSource;
} // namespace Engine::Audio

namespace Game::MVP::Presentation::Services
{

class SaveLoadService;

// Puts the player's sound, music and vibration switches into force and owns what they act on: the
// "Sound" and "Music" audio sources (scene objects that survive scene loads), the mixer parameters
// "SoundVolume" and "MusicVolume" (0 dB on, -80 dB off) and the vibration flag. Every change is stored
// through the save service.
class SettingsService final : public Engine::IInitializable
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<SaveLoadService>,
                                      std::shared_ptr<const Data::Settings::GameSettings>,
                                      std::shared_ptr<const Engine::Audio::AudioRegistry>>;

    // Resolves the mixer groups and clips that AudioSettings names through `audioRegistry`; a name that
    // is not there fails with Engine::Audio::AudioError naming the setting and the name. A missing
    // saveLoadService or audioRegistry fails with Core::Extensions::ArgumentNullException.
    SettingsService(std::shared_ptr<SaveLoadService> saveLoadService,
                    std::shared_ptr<const Data::Settings::GameSettings> gameSettings,
                    std::shared_ptr<const Engine::Audio::AudioRegistry> audioRegistry);

    // Creates the audio sources it does not hold alive yet, and initialises haptics (on every call).
    void Initialize() override;

    // Puts the stored switches into force (music, sound, vibration; each stored again unchanged),
    // starts the music and raises UpdateSettings with the save record.
    void ApplySettings();

    // `isOn` is what a switch widget reports, which shows the inverse of its switch: the switch becomes
    // !isOn, is put into force and stored. Any other type changes nothing but still rewrites the save.
    void ChangeSetting(Data::Enums::ToggleType type, bool isOn);

    // One click-feedback vibration, when vibration is on.
    void PlayVibration();
    // One click sound on the sound source, whatever the sound switch (its mixer parameter silences it).
    void PlayOneShot();

    // Raised at the end of ApplySettings with the save service's own record.
    Engine::Event<const Data::SaveDto&> UpdateSettings;

private:
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SOUND_VOLUME = "SoundVolume";
    static constexpr float ON_DECIBELS = 0.0f;
    static constexpr float OFF_DECIBELS = -80.0f;

    void EnableAudio(Data::Enums::ToggleType type, bool isOn);
    static Engine::Ref<Engine::Audio::AudioSource>
    CreateComponent(const std::string& name, std::shared_ptr<Engine::Audio::AudioMixerGroup> mixerGroup);

    std::shared_ptr<SaveLoadService> _saveLoadService;
    std::shared_ptr<const Data::Settings::AudioSettings> _audioSettings;
    std::shared_ptr<Engine::Audio::AudioMixerGroup> _soundMixerGroup;
    std::shared_ptr<Engine::Audio::AudioMixerGroup> _musicMixerGroup;
    std::shared_ptr<Engine::Audio::AudioClip> _soundClip;
    std::shared_ptr<Engine::Audio::AudioClip> _musicClip;
    Engine::Ref<Engine::Audio::AudioSource> _soundSource;
    Engine::Ref<Engine::Audio::AudioSource> _musicSource;
    bool _isVibrationOn = false;
};

} // namespace Game::MVP::Presentation::Services
