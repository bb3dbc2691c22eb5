/*
 * Keeps one save record in memory and carries it between the file and the callers that change it.
 * Initialize settles the path, TryLoadDataAsync fills the record, and from then on each change
 * edits the record and goes through SaveData. Two optional members, the unreadable reason and the
 * reset original, act as pending work: the load sets them, and SaveData must clear them before it
 * may replace the file. An empty path stands for playing in memory.
 */
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"

#include "CodeBase/Game/Data/SaturatingMath.h"
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileError.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/PersistentData.h"

#include <cerrno>
#include <exception>
#include <utility>

namespace Game::MVP::Presentation::Services
{
namespace
{

using Data::SaveDto;
using Data::Enums::BoosterType;
using Data::Enums::ToggleType;

// The stock field of a booster kind; nullptr for a value that is not a booster.
std::int32_t* StockOf(SaveDto& dto, BoosterType type)
{
    // The kinds are listed without a default; a value outside the enum leaves the switch and also
    // ends at nullptr.
    switch (type)
    {
    case BoosterType::Shuffle:
        return &dto.ShuffleCount;
    case BoosterType::AddContainer:
        return &dto.AddContainerCount;
    case BoosterType::BackStep:
        return &dto.BackStepCount;
    case BoosterType::Invalid:
        break;
    }
    return nullptr;
}

} // namespace

// The name and the reward are read before the pointer is moved from; this relies on _gameSettings
// being declared after both in the class. The settings must not be null.
SaveLoadService::SaveLoadService(std::shared_ptr<const Data::Settings::GameSettings> gameSettings)
    : _fileName(gameSettings->JsonsSettings().SaveJsonName()),
      _levelGold(gameSettings->LevelSettings().GoldReward()), _gameSettings(std::move(gameSettings))
{
}

void SaveLoadService::Initialize()
{
    try
    {
        _folderPath = Engine::Files::PersistentDataPath();
        // Assigned only once the folder is known, so a throw above leaves _filePath empty, which
        // the load and SaveData take as having no file.
        _filePath = _folderPath + "/" + _fileName;
    }
    catch (const Engine::Files::FileError& error)
    {
        // The game is still played on a record in memory; every save reports this reason.
        _folderError = error.what();
        Engine::Log::Error("The save file '" + _fileName + "' has no data folder: " + *_folderError +
                           "; the game is played without saving");
    }
}

Engine::Task<> SaveLoadService::TryLoadDataAsync(Callback callback)
{
    // After Initialize one of the two is set, so finding neither proves it has not run.
    if (!_filePath && !_folderError)
        throw Engine::InvalidOperationError(
            "SaveLoadService::TryLoadDataAsync: Initialize must run first to fix the save file's path");
    _isLoadingFinish = false;

    // The read may outlast the service; a service that is gone by then is not touched again.
    const std::weak_ptr<SaveLoadService> life = weak_from_this();
    // When no shared_ptr owns the service, the weak pointer is expired from the start. That must
    // not count as destroyed, so gone() then stays false and the caller has to keep the service
    // alive.
    const bool shared = !life.expired();
    const auto gone = [&] { return shared && life.expired(); };

    if (_filePath)
        RemoveStaleTemporaries();

    if (_filePath && Engine::Files::PathExists(*_filePath))
    {
        // A copy in the coroutine's frame, so the read does not depend on a member of a service
        // that may be destroyed meanwhile.
        const std::string path = *_filePath;
        std::optional<std::string> text;
        std::string failure;
        bool tooLong = false;
        try
        {
            text = co_await Engine::Files::ReadRegularFileAsync(path, Data::MAX_SAVE_TEXT_BYTES);
        }
        catch (const Engine::Files::FileError& error)
        {
            failure = error.what();
            // EFBIG is the system's "file too large" code; it separates an oversized file, which
            // is replaced at once, from a failed read, which waits for the first save.
            tooLong = error.ErrorCode() == EFBIG;
        }
        catch (const std::exception& error)
        {
            failure = error.what();
        }
        catch (...)
        {
            failure = "an unknown error";
        }
        if (gone())
            co_return;

        if (text)
        {
            UseText(path, std::move(*text));
        }
        else if (tooLong)
        {
            // Set before CreateNewDto, whose save looks at the reason and moves the old file away
            // before writing.
            _unreadableReason =
                "is not a save record (longer than " + std::to_string(Data::MAX_SAVE_TEXT_BYTES) + " bytes)";
            CreateNewDto();
        }
        else
        {
            // Kept as it is during the load; set aside before the first write.
            _unreadableReason = "could not be read (" + failure + ")";
            _dto = NewDto();
            Engine::Log::Warning(
                "The save file '" + path + "' " + *_unreadableReason +
                "; playing on a new record, and the file is set aside before the first save");
        }
    }
    else
    {
        // Also reached without a data folder; the save inside then just logs, and the record stays
        // in memory.
        CreateNewDto();
    }

    try
    {
        // The callback may release the last owner of the service, so gone() is asked again before
        // the flag is touched, on the throwing path as well.
        if (callback)
            callback(Data::Enums::CallbackType::Loading);
    }
    catch (...)
    {
        if (!gone())
            _isLoadingFinish = true;
        throw;
    }
    if (!gone())
        _isLoadingFinish = true;
}

void SaveLoadService::UseText(const std::string& path, std::string text)
{
    Data::SaveDtoReadResult result = Data::ReadSaveDto(text);
    for (const std::string& warning : result.Warnings)
        Engine::Log::Warning("The save file '" + path + "': " + warning);
    switch (result.Status)
    {
    case Data::SaveDtoReadStatus::Read:
        _dto = *result.Dto;
        // Warnings mean the record differs from the file's text. The text is held until the next
        // save, which stores a copy before replacing the file; nothing is written here.
        if (!result.Warnings.empty())
            _resetOriginal = std::move(text);
        break;
    case Data::SaveDtoReadStatus::NotARecord:
        _unreadableReason = "is not a save record (" + result.Error + ")";
        CreateNewDto();
        break;
    case Data::SaveDtoReadStatus::Empty:
        // No reason is set here, so the save overwrites the empty file without keeping it.
        Engine::Log::Warning("The save file '" + path + "' is empty; a new record is written in its place");
        CreateNewDto();
        break;
    }
}

void SaveLoadService::RemoveStaleTemporaries() const
{
    const std::string& path = *_filePath;
    try
    {
        if (const std::size_t removed = Engine::Files::RemoveStaleTemporaries(path))
            Engine::Log::Info("Removed " + std::to_string(removed) +
                              " temporary files that interrupted saves left beside '" + path + "'");
    }
    catch (const Engine::Files::FileError& error)
    {
        // Leftover temporaries do not stop the load, so a failure to remove them is only logged.
        Engine::Log::Warning("The temporary files that interrupted saves left beside '" + path +
                             "' were not all removed: " + error.what());
    }
}

void SaveLoadService::LevelUp()
{
    SaveDto& dto = Record();
    // Saturating addition stops at the limit instead of wrapping round. With a reward of 25, level
    // 4 and gold 90 become level 5 and gold 115.
    dto.Level = Data::SaturatingAdd(dto.Level, 1);
    dto.Gold = Data::SaturatingAdd(dto.Gold, _levelGold);
    SaveData();
}

void SaveLoadService::SaveSetting(ToggleType type, bool isOn)
{
    SaveDto& dto = Record();
    switch (type)
    {
    case ToggleType::Sound:
        dto.IsSoundOn = isOn;
        break;
    case ToggleType::Music:
        dto.IsMusicOn = isOn;
        break;
    case ToggleType::Vibration:
        dto.IsVibrationOn = isOn;
        break;
    // An invalid type changes no field, yet the record is still written.
    case ToggleType::Invalid:
        break;
    }
    SaveData();
}

void SaveLoadService::SaveBoosters(BoosterType type)
{
    if (std::int32_t* stock = StockOf(Record(), type))
        *stock = Data::SaturatingSubtract(*stock, 1);
    SaveData();
}

bool SaveLoadService::TryBuyBooster(BoosterType type)
{
    SaveDto& dto = Record();
    const Data::Settings::BoosterSetting* setting = FindBoosterSetting(type);
    // Tested before the first change, so a refusal leaves the record untouched. Gold equal to the
    // price is enough: 100 gold buys at 100 and leaves 0, while 99 is refused.
    if (setting == nullptr || dto.Gold < setting->Price())
        return false;
    dto.Gold = Data::SaturatingSubtract(dto.Gold, setting->Price());
    if (std::int32_t* stock = StockOf(dto, type))
        *stock = Data::SaturatingAdd(*stock, setting->Count());
    SaveData();
    return true;
}

const SaveDto& SaveLoadService::Dto() const
{
    if (!_dto)
        throw Engine::InvalidOperationError("SaveLoadService::Dto: the save record is not loaded yet; start "
                                            "TryLoadDataAsync and wait for its Loading callback");
    return *_dto;
}

SaveDto& SaveLoadService::Record()
{
    // Called for its throw, which guards the dereference below when nothing is loaded.
    Dto();
    return *_dto;
}

SaveDto SaveLoadService::NewDto() const
{
    SaveDto dto;
    dto.IsSoundOn = true;
    dto.IsMusicOn = true;
    dto.IsVibrationOn = true;
    for (BoosterType type : {BoosterType::Shuffle, BoosterType::AddContainer, BoosterType::BackStep})
    {
        // StockOf needs no null test here, as the three listed kinds each have a field. A kind
        // without a settings entry keeps the default of SaveDto.
        if (const Data::Settings::BoosterSetting* setting = FindBoosterSetting(type))
            *StockOf(dto, type) = setting->Count();
    }
    return dto;
}

void SaveLoadService::CreateNewDto()
{
    // The record has to be in place first, because SaveData writes whatever _dto holds.
    _dto = NewDto();
    SaveData();
}

void SaveLoadService::SaveData()
{
    // With no path, _folderError holds the reason, since Initialize sets one or the other.
    if (!_filePath)
    {
        Engine::Log::Error("The game could not be saved to '" + _fileName + "': " + *_folderError +
                           "; the change is kept for this run");
        return;
    }
    const std::string& path = *_filePath;
    // The folder comes first because the files set aside are placed in it too. If either original
    // cannot be kept, the save stops before the write, and the next save tries again.
    RestoreFolder();
    if (_unreadableReason && !SetAsideUnreadableFile())
        return;
    if (_resetOriginal && !KeepResetOriginal())
        return;
    try
    {
        Engine::Files::WriteAllTextAtomic(path, Data::ToJsonText(*_dto));
    }
    catch (const Engine::Files::FileError& error)
    {
        Engine::Log::Error("The game could not be saved to '" + path + "': " + error.what() +
                           "; the change is kept and stored by the next save that succeeds");
    }
}

void SaveLoadService::RestoreFolder() const
{
    // The folder is tested at each save, as it may vanish between two of them.
    if (Engine::Files::PathExists(_folderPath))
        return;
    try
    {
        Engine::Files::CreateFolders(_folderPath);
        Engine::Log::Warning("The save folder '" + _folderPath + "' was missing; it was made again");
    }
    catch (const Engine::Files::FileError& error)
    {
        // The write that follows fails and says so.
        Engine::Log::Warning("The missing save folder '" + _folderPath + "' could not be made again: " +
                             error.what());
    }
}

bool SaveLoadService::SetAsideUnreadableFile()
{
    const std::string& path = *_filePath;
    try
    {
        // The file may have disappeared since the load; then there is nothing to keep, and the
        // reason is simply cleared.
        if (Engine::Files::PathExists(path))
        {
            const std::string aside = Engine::Files::UniqueSiblingPath(path, "broken");
            Engine::Files::MoveFile(path, aside);
            Engine::Log::Warning("The save file '" + path + "' " + *_unreadableReason + "; it was kept as '" +
                                 aside + "' and a new one is written");
        }
        // Cleared only after the move succeeded, so a failed attempt is repeated by the next save.
        _unreadableReason.reset();
        return true;
    }
    catch (const Engine::Files::FileError& error)
    {
        Engine::Log::Error("The save file '" + path + "' " + *_unreadableReason +
                           " and could not be set aside: " + error.what() +
                           "; it is left as it is and the game is not saved until it can be");
        return false;
    }
}

bool SaveLoadService::KeepResetOriginal()
{
    const std::string& path = *_filePath;
    try
    {
        const std::string aside = Engine::Files::UniqueSiblingPath(path, "broken");
        // The copy comes from the text held in memory, so the save file stays in place until the
        // new record replaces it.
        Engine::Files::WriteAllTextAtomic(aside, *_resetOriginal);
        Engine::Log::Warning("The save file '" + path +
                             "' had fields reset by the load; its original was kept as '" + aside +
                             "' and the record is written");
        // Dropped once the copy is written, so later saves make no further copies.
        _resetOriginal.reset();
        return true;
    }
    catch (const Engine::Files::FileError& error)
    {
        Engine::Log::Error("The save file '" + path +
                           "' had fields reset by the load and its original could not be kept aside: " +
                           error.what() + "; it is left as it is and the game is not saved until it can be");
        return false;
    }
}

const Data::Settings::BoosterSetting* SaveLoadService::FindBoosterSetting(BoosterType type) const
{
    // The first entry of a kind wins if the settings list it twice; nullptr tells the callers
    // there is none.
    for (const Data::Settings::BoosterSetting& setting : _gameSettings->LevelSettings().BoosterSettings())
    {
        if (setting.Type() == type)
            return &setting;
    }
    return nullptr;
}

} // namespace Game::MVP::Presentation::Services
