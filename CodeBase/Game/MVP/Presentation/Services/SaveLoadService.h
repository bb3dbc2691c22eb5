#pragma once

#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/Data/Enums/CallbackType.h"
#include "CodeBase/Game/Data/Enums/ToggleType.h"
#include "CodeBase/Game/Data/SaveDto.h"
#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/IInitializable.h"
#include "Engine/Di/Inject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Game::MVP::Presentation::Services
{

// Owns the player's save record: loads it from the save file at start, makes a new one when there is
// none, and writes the whole record back after every change, replacing the file atomically.
// Only a regular file of at most Data::MAX_SAVE_TEXT_BYTES is read. Whatever cannot be read as a whole
// record (unreadable, not a record, or with fields reset by the load) is never overwritten: it is set
// aside beside the save file, or a copy of it is, before the first write. A failed write is logged and
// the change stays in memory; the next successful write stores all of it.
class SaveLoadService final : public Engine::IInitializable,
                              public std::enable_shared_from_this<SaveLoadService>
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<const Data::Settings::GameSettings>>;
    using Callback = std::function<void(Data::Enums::CallbackType)>;

    explicit SaveLoadService(std::shared_ptr<const Data::Settings::GameSettings> gameSettings);

    // Fixes the save file's path: the persistent data folder + "/" + SaveJsonName. When the platform
    // has no data folder, logs why and the game is played on a record in memory that is never saved.
    void Initialize() override;

    // Removes the temporaries that interrupted saves left beside the save file, then reads the save
    // file off the main thread, or makes a new record when there is none. Reports
    // CallbackType::Loading exactly once, while IsLoadingFinish() is still false; it turns true after
    // the callback. Without a save file everything happens inside the call. Needs Initialize first.
    Engine::Task<> TryLoadDataAsync(Callback callback = {});

    void LevelUp();
    void SaveSetting(Data::Enums::ToggleType type, bool isOn);
    // Takes one booster of `type` from its stock.
    void SaveBoosters(Data::Enums::BoosterType type);
    // Sells one pack of `type` for its price; false, changing and writing nothing, when the kind has no
    // settings entry or the gold is short of the price.
    bool TryBuyBooster(Data::Enums::BoosterType type);

    // The live record (not a copy). Throws Engine::InvalidOperationError before the load has made one.
    const Data::SaveDto& Dto() const;
    bool IsLoadingFinish() const noexcept { return _isLoadingFinish; }

private:
    Data::SaveDto NewDto() const;
    void CreateNewDto();
    void SaveData();
    // Makes the data folder again when it was removed while the game runs.
    void RestoreFolder() const;
    void RemoveStaleTemporaries() const;
    // Takes the record from a save file's text.
    void UseText(const std::string& path, std::string text);
    // Moves an unreadable save file to a new name beside it; false when it could not be moved.
    bool SetAsideUnreadableFile();
    // Writes the text of a save file whose load reset fields to a new name beside it; false on failure.
    bool KeepResetOriginal();
    const Data::Settings::BoosterSetting* FindBoosterSetting(Data::Enums::BoosterType type) const;
    Data::SaveDto& Record();

    std::string _fileName;
    std::int32_t _levelGold;
    std::shared_ptr<const Data::Settings::GameSettings> _gameSettings;
    std::optional<std::string> _filePath;
    // The data folder _filePath lies in.
    std::string _folderPath;
    std::optional<Data::SaveDto> _dto;
    bool _isLoadingFinish = true;
    // Why the file at _filePath is to be set aside before the next write, when it could not be read.
    std::optional<std::string> _unreadableReason;
    // The text of the save file when the load reset fields of it; a copy is kept before the next write.
    std::optional<std::string> _resetOriginal;
    // Why Initialize found no data folder; nothing is read or written then.
    std::optional<std::string> _folderError;
};

} // namespace Game::MVP::Presentation::Services
