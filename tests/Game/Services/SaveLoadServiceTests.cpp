/*
 * Tests the save service against real files in a folder of the test's own. The usual path is to
 * write or remove the save file, load it, change the record through the service, and compare the
 * record in memory with the exact text on disk. A load with no file ends inside the call, while a
 * load of an existing file needs host frames until IsLoadingFinish. Unreadable content must
 * survive beside the save file under a ".broken-" name, and injected write faults show that a
 * failed save loses neither the old file nor the changes in memory.
 */
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "Engine/Files/FileError.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/LongFolder.h"
#include "Game/Services/ServiceTestSupport.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using Game::Data::SaveDto;
using Game::Data::Enums::BoosterType;
using Game::Data::Enums::CallbackType;
using Game::Data::Enums::ToggleType;
using Game::MVP::Presentation::Services::SaveLoadService;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Compared with the file byte for byte, so the order of keys and the lack of spaces matter.
constexpr const char* NEW_RECORD_WITH_EMPTY_STOCKS =
    R"({"Level":0,"Gold":0,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
    R"("ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})";

// The arguments follow the field order of SaveDto. Neighbours share a type, so two swapped values
// would compile and only show up as a wrong record.
SaveDto Record(std::int32_t level, std::int32_t gold, bool sound, bool music, bool vibration,
               std::int32_t shuffle, std::int32_t addContainer, std::int32_t backStep)
{
    return SaveDto{level, gold, sound, music, vibration, shuffle, addContainer, backStep};
}

class SaveLoadServiceTest : public GameTests::ServiceTest
{
protected:
    // Starts the load and records every callback with what IsLoadingFinish said during it.
    struct LoadRecording
    {
        std::vector<CallbackType> callbacks;
        // Holds one entry for each callback, in the same order as callbacks.
        std::vector<bool> finishedDuringCallback;
        bool finishedWhenCallReturned = false;
        // True when the callback ran before TryLoadDataAsync returned, that is, without any frame
        // being stepped.
        bool calledInsideTheCall = false;
    };

    // Returns as soon as the load has been started, so with an existing file the load is still
    // running. The recording is captured by reference and must outlive it, and the caller must
    // keep the returned service.
    std::shared_ptr<SaveLoadService>
    StartLoad(LoadRecording& recording,
              std::shared_ptr<const Game::Data::Settings::GameSettings> settings = GameTests::MakeSettings())
    {
        auto service = std::make_shared<SaveLoadService>(std::move(settings));
        service->Initialize();
        service
            ->TryLoadDataAsync(
                [&recording, raw = service.get()](CallbackType type)
                {
                    // The raw pointer in the capture does not keep the service alive. The state is
                    // sampled inside the callback because it may change right after it.
                    recording.callbacks.push_back(type);
                    recording.finishedDuringCallback.push_back(raw->IsLoadingFinish());
                })
            .Forget();
        // Read before any frame is stepped, so a callback recorded by now can only have run inside
        // the call.
        recording.calledInsideTheCall = !recording.callbacks.empty();
        recording.finishedWhenCallReturned = service->IsLoadingFinish();
        return service;
    }
};

// With no save file there is nothing to read, so the whole load happens inside the call. The
// callback comes first and the finished flag goes up after it: false during the callback, true on
// return.
TEST_F(SaveLoadServiceTest, FirstRunWritesTheNewRecordAndReportsLoadingBeforeTheCallReturns)
{
    struct Case
    {
        const char* name;
        // Starting stocks come from these entries; a kind without an entry starts at 0, as
        // AddContainer does in the first case.
        std::vector<Game::Data::Settings::BoosterSetting> boosters;
        const char* expectedText;
    };
    const Case cases[] = {
        {"configured stocks, first entry of each kind",
         GameTests::DefaultSettingsValues().LevelSettings.BoosterSettings(),
         R"({"Level":0,"Gold":0,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
         R"("ShuffleCount":2,"AddContainerCount":0,"BackStepCount":3})"},
        {"no booster entries", {}, NEW_RECORD_WITH_EMPTY_STOCKS},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The load writes a record, so without this the second case would find the file of the
        // first and not be a first run.
        std::filesystem::remove(SavePath());
        auto values = GameTests::DefaultSettingsValues();
        auto level = Game::Data::Settings::LevelSettings::Values{8, 4, 5, 25, c.boosters};
        values.LevelSettings = Game::Data::Settings::LevelSettings(level);

        LoadRecording recording;
        auto service = StartLoad(recording, GameTests::MakeSettings(values));

        EXPECT_TRUE(recording.calledInsideTheCall);
        EXPECT_THAT(recording.callbacks, ElementsAre(CallbackType::Loading));
        EXPECT_THAT(recording.finishedDuringCallback, ElementsAre(false));
        EXPECT_TRUE(recording.finishedWhenCallReturned);
        EXPECT_EQ(ReadSave(), c.expectedText);
        EXPECT_EQ(Game::Data::ToJsonText(service->Dto()), c.expectedText);
    }
    // Pins the length of the text, so that a changed key or format is noticed here as well.
    EXPECT_EQ(std::string(NEW_RECORD_WITH_EMPTY_STOCKS).size(), 132u);
}

// One existing save file, the record its load must give, and what must become of the original
// bytes.
struct ExistingFileCase
{
    const char* name;
    std::string content;
    SaveDto expected;
    bool rewrittenByTheLoad; // a new record replaced the content
    bool setAside;           // the content was kept under a new name beside the save file
    // One part for each expected warning, in order. It is looked at only when the file is not set
    // aside; set-aside cases leave it empty because their single warning is checked for the new
    // name instead.
    std::vector<std::string> warningParts;
    bool keptAtFirstSave = false; // a copy of the content was kept beside the save file by the first save
};

// Keeps gtest from printing a megabyte of content for a failing case.
void PrintTo(const ExistingFileCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.content.size() << " bytes)";
}

class ExistingSaveFileTest : public SaveLoadServiceTest,
                             public ::testing::WithParamInterface<ExistingFileCase>
{
};

// Checks three moments: the return of the call, the end of the load, and the first save after it.
// An original may be set aside during the load, or copied at the first save when only some fields
// were unusable.
TEST_P(ExistingSaveFileTest, LoadKeepsWhatThePlayerHadAndNeverDestroysAnUnreadableFile)
{
    const ExistingFileCase& c = GetParam();
    WriteSave(c.content);

    LoadRecording recording;
    auto service = StartLoad(recording);
    EXPECT_FALSE(recording.calledInsideTheCall);
    EXPECT_FALSE(recording.finishedWhenCallReturned);
    // Must stop the test on failure, since the record may not be read before a load has ended.
    ASSERT_TRUE(host.StepUntil([&] { return service->IsLoadingFinish(); }, GameTests::MAX_FRAMES));

    EXPECT_THAT(recording.callbacks, ElementsAre(CallbackType::Loading));
    EXPECT_THAT(recording.finishedDuringCallback, ElementsAre(false));
    EXPECT_EQ(service->Dto(), c.expected);
    // A readable file stays as it was, spacing and unknown keys included; loading alone does not
    // normalise it.
    EXPECT_EQ(ReadSave(), c.rewrittenByTheLoad ? Game::Data::ToJsonText(c.expected) : c.content);

    const std::vector<std::string> asides = FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-");
    if (c.setAside)
    {
        ASSERT_THAT(asides, SizeIs(1));
        EXPECT_EQ(Engine::Files::ReadAllText(folder.File(asides[0])), c.content);
        EXPECT_THAT(LogLines(Engine::LogLevel::Warning),
                    ElementsAre(AllOf(HasSubstr(SavePath()), HasSubstr(folder.File(asides[0])))));
    }
    else
    {
        EXPECT_THAT(asides, IsEmpty());
        const std::vector<std::string> warnings = LogLines(Engine::LogLevel::Warning);
        // The loop below indexes both lists with the same counter, so their sizes must agree
        // first.
        ASSERT_THAT(warnings, SizeIs(c.warningParts.size()));
        for (std::size_t i = 0; i < warnings.size(); ++i)
            EXPECT_THAT(warnings[i], AllOf(HasSubstr(SavePath()), HasSubstr(c.warningParts[i])));
    }

    // The next write stores exactly the record's eight fields; unknown keys are gone.
    runtime.GetLogger().ClearEntries();
    // A win adds one level and 25 gold: the whole record at level 7 with 130 gold becomes level 8
    // with 155.
    service->LevelUp();
    SaveDto afterWin = c.expected;
    afterWin.Level += 1;
    afterWin.Gold += 25;
    EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(afterWin));

    const std::vector<std::string> asidesAfterSave =
        FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-");
    // This save would destroy values that the load had to reset, so a copy of the original must
    // exist afterwards and a warning must name it.
    if (c.keptAtFirstSave)
    {
        ASSERT_THAT(asidesAfterSave, SizeIs(1));
        EXPECT_EQ(Engine::Files::ReadAllText(folder.File(asidesAfterSave[0])), c.content);
        EXPECT_THAT(LogLines(Engine::LogLevel::Warning),
                    ElementsAre(AllOf(HasSubstr(SavePath()), HasSubstr(folder.File(asidesAfterSave[0])))));
    }
    else
    {
        // For other files the first save creates no further copy and gives no warning; an aside
        // made by the load is still the only one.
        EXPECT_EQ(asidesAfterSave, asides);
        EXPECT_THAT(LogLines(Engine::LogLevel::Warning), IsEmpty());
    }
}

const std::string VALID_RECORD =
    R"({"Level":7,"Gold":130,"IsSoundOn":false,"IsMusicOn":true,"IsVibrationOn":false,)"
    R"("ShuffleCount":1,"AddContainerCount":4,"BackStepCount":0})";
// What a load gives when it has no usable file: the stocks 2, 0 and 3 are those of the default
// settings.
const SaveDto NEW_RECORD = Record(0, 0, true, true, true, 2, 0, 3);
const std::size_t LONGEST = Game::Data::MAX_SAVE_TEXT_BYTES;

// A missing key gives 0 or false without a warning. A value of the wrong kind resets only its
// field, and so does 4294967296, which would become 0 if cut to 32 bits. 1e400 overflows a double,
// so the text cannot be parsed and the whole file is set aside. An empty file is replaced without
// an aside, as it holds nothing to keep. The newline padding tests the length limit on both sides:
// LONGEST bytes are read, one more is refused.
INSTANTIATE_TEST_SUITE_P(
    Contents, ExistingSaveFileTest,
    ::testing::Values(
        ExistingFileCase{
            "a whole record", VALID_RECORD, Record(7, 130, false, true, false, 1, 4, 0), false, false, {}},
        ExistingFileCase{"keys in another order with an extra key",
                         R"({"BackStepCount":5,"Extra":[1,2],"Level":3,"Gold":9,"IsMusicOn":true})",
                         Record(3, 9, false, true, false, 0, 0, 5),
                         false,
                         false,
                         {}},
        ExistingFileCase{"an empty object", "{}", SaveDto{}, false, false, {}},
        ExistingFileCase{"values of the wrong kind",
                         R"({"Level":"seven","Gold":12,"IsSoundOn":1,"BackStepCount":2.5})",
                         Record(0, 12, false, false, false, 0, 0, 0),
                         false,
                         false,
                         {"Level", "IsSoundOn", "BackStepCount"},
                         true},
        ExistingFileCase{"a number beyond 32 bits",
                         R"({"Level":4294967296,"Gold":3})",
                         Record(0, 3, false, false, false, 0, 0, 0),
                         false,
                         false,
                         {"Level"},
                         true},
        ExistingFileCase{"negative values",
                         R"({"Gold":-5,"ShuffleCount":-2147483648})",
                         Record(0, -5, false, false, false, INT_MIN, 0, 0),
                         false,
                         false,
                         {}},
        ExistingFileCase{"a record spaced out to the longest text",
                         VALID_RECORD + std::string(LONGEST - VALID_RECORD.size(), '\n'),
                         Record(7, 130, false, true, false, 1, 4, 0),
                         false,
                         false,
                         {}},
        ExistingFileCase{"a record one byte longer than the longest text",
                         VALID_RECORD + std::string(LONGEST - VALID_RECORD.size() + 1, '\n'),
                         NEW_RECORD,
                         true,
                         true,
                         {}},
        ExistingFileCase{"an empty file", "", NEW_RECORD, true, false, {"is empty"}},
        ExistingFileCase{"text that is not JSON", "progress: level 7", NEW_RECORD, true, true, {}},
        ExistingFileCase{"a record cut off halfway",
                         VALID_RECORD.substr(0, VALID_RECORD.size() / 2),
                         NEW_RECORD,
                         true,
                         true,
                         {}},
        ExistingFileCase{"JSON that is not an object", "[7,130]", NEW_RECORD, true, true, {}},
        ExistingFileCase{
            "a number too large to read", R"({"Level":7,"Gold":1e400})", NEW_RECORD, true, true, {}}),
    [](const ::testing::TestParamInfo<ExistingFileCase>& param)
    {
        // Test names may not hold spaces, so other characters become underscores: "an empty file"
        // turns into "an_empty_file". The cast is needed because isalnum is undefined for a
        // negative char.
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Each load sets its file aside and writes a new record, which the next WriteSave replaces. A
// fixed aside name would let the second broken file overwrite the first.
TEST_F(SaveLoadServiceTest, SecondUnreadableFileIsSetAsideUnderItsOwnName)
{
    for (const char* broken : {"first broken", "second broken"})
    {
        WriteSave(broken);
        LoadedSaveService();
    }
    const std::vector<std::string> asides = FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-");
    ASSERT_THAT(asides, SizeIs(2));
    std::vector<std::string> contents;
    for (const std::string& name : asides)
        contents.push_back(Engine::Files::ReadAllText(folder.File(name)));
    // Which aside holds which text is left open; both must be there.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first broken", "second broken"));
}

TEST_F(SaveLoadServiceTest, ReadFailureLeavesTheFileUntouchedUntilTheFirstSaveSetsItAside)
{
    // Reading this file fails with an input-output error even for root.
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "needs /proc/self/mem";
    // The save path is a link, so the tests below can tell a moved link from a moved or copied
    // target.
    ASSERT_EQ(::symlink("/proc/self/mem", SavePath().c_str()), 0);

    LoadRecording recording;
    auto service = StartLoad(recording);
    ASSERT_TRUE(host.StepUntil([&] { return service->IsLoadingFinish(); }, GameTests::MAX_FRAMES));

    EXPECT_THAT(recording.callbacks, ElementsAre(CallbackType::Loading));
    EXPECT_EQ(service->Dto(), NEW_RECORD);
    // After a failed read the content may still be good, so the load starts a new record in memory
    // and leaves the path alone.
    EXPECT_EQ(std::filesystem::read_symlink(SavePath()), "/proc/self/mem");
    EXPECT_THAT(FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-"), IsEmpty());
    EXPECT_THAT(LogLines(Engine::LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr(SavePath()), HasSubstr("Input/output error"))));

    service->LevelUp();

    const std::vector<std::string> asides = FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-");
    ASSERT_THAT(asides, SizeIs(1));
    // The link itself was renamed and still points to the same target. Writing through it instead
    // would have gone to the target.
    EXPECT_EQ(std::filesystem::read_symlink(folder.File(asides[0])), "/proc/self/mem");
    EXPECT_FALSE(std::filesystem::is_symlink(SavePath()));
    // The first win on a new record gives level 1 and 25 gold.
    EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(Record(1, 25, true, true, true, 2, 0, 3)));
}

// The text as a level makes the load reset that field, so the file is the only place that still
// holds the original value. While no copy of it can be kept, a save must give up and leave the
// file alone.
TEST_F(SaveLoadServiceTest, OriginalOfAResetFieldIsNotOverwrittenUntilItsCopyIsKept)
{
    const std::string original = R"({"Level":"seven","Gold":12})";
    WriteSave(original);
    auto service = LoadedSaveService();

    // The disk counts as full for the copy too, so the save fails before it reaches the save file.
    Engine::Files::InjectWriteFault(Engine::Files::WriteStage::Write, ENOSPC);
    runtime.GetLogger().ClearEntries();
    service->LevelUp();
    Engine::Files::ClearWriteFault();
    EXPECT_EQ(ReadSave(), original);
    EXPECT_THAT(LogLines(Engine::LogLevel::Error),
                ElementsAre(AllOf(HasSubstr(SavePath()), HasSubstr("could not be kept aside"))));

    service->LevelUp();
    const std::vector<std::string> asides = FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-");
    ASSERT_THAT(asides, SizeIs(1));
    EXPECT_EQ(Engine::Files::ReadAllText(folder.File(asides[0])), original);
    // Both wins count although the first could not be saved: level 0 + 2, and 12 + 25 + 25 = 62
    // gold.
    EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(Record(2, 62, false, false, false, 0, 0, 0)));
}

// Leftover temporaries carry two numbers after ".tmp-". A name without numbers there, or one
// belonging to another file, is not the service's to delete and must stay.
TEST_F(SaveLoadServiceTest, LoadRemovesTheTemporariesThatInterruptedSavesLeft)
{
    const char* const stale[] = {"save.json.tmp-1-0", "save.json.tmp-31337-12", "save.json.tmp-4-794"};
    const char* const unrelated[] = {"save.json.tmp-notes", "settings.json.tmp-1-0"};
    // Both ways through the load are tried: the one that ends inside the call and the one that
    // reads a file.
    for (const bool withSave : {false, true})
    {
        SCOPED_TRACE(withSave ? "with a save file" : "without a save file");
        std::filesystem::remove(SavePath());
        if (withSave)
            WriteSave(VALID_RECORD);
        for (const char* name : stale)
            std::ofstream(folder.File(name)) << R"({"Level":)";
        for (const char* name : unrelated)
            std::ofstream(folder.File(name)) << "kept";

        auto service = LoadedSaveService();

        // The level comes from the save file or a new record, not from the cut-off text in the
        // temporaries.
        EXPECT_EQ(service->Dto().Level, withSave ? 7 : 0);
        for (const char* name : stale)
            EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
        for (const char* name : unrelated)
            EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
    }
}

// A pipe without a writer would block a plain open, and an endless device would never reach its
// end. The load must therefore report the kind and finish with a new record, leave the path as it
// is, and let the first save move it aside.
TEST_F(SaveLoadServiceTest, SavePathThatIsNotARegularFileIsSetAsideBeforeTheFirstSave)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"a named pipe without a writer",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "a named pipe"},
        {"a folder",
         [](const std::string& path)
         {
             std::filesystem::create_directory(path);
             std::ofstream(path + "/inner") << "kept";
         },
         "a folder"},
        {"an empty folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "a folder"},
        {"a link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "a character device"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the folder completely, because the previous case left an aside that would upset
        // the count of one.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        runtime.GetLogger().ClearEntries();
        c.make(SavePath());
        // symlink_status does not follow links, so for the device case the type is that of the
        // link and not of the device.
        const auto type = std::filesystem::symlink_status(SavePath()).type();

        // The load is stepped here by hand so that a load that hangs can be released before the
        // test fails.
        auto service = std::make_shared<SaveLoadService>(GameTests::MakeSettings());
        service->Initialize();
        service->TryLoadDataAsync().Forget();
        const bool loaded = host.StepUntil([&] { return service->IsLoadingFinish(); }, GameTests::MAX_FRAMES);
        if (!loaded)
        {
            // Release a worker stuck in opening a pipe, so that the runtime can shut down.
            const int writer = ::open(SavePath().c_str(), O_WRONLY | O_NONBLOCK);
            // Opening a pipe for writing without blocking fails at once when no reader waits, so a
            // negative handle is expected then and there is nothing to close.
            if (writer >= 0)
                ::close(writer);
            host.StepUntil([&] { return service->IsLoadingFinish(); }, GameTests::MAX_FRAMES);
        }
        // Comes after the release on purpose: returning earlier would leave the worker blocked
        // while the runtime is destroyed.
        ASSERT_TRUE(loaded);

        EXPECT_EQ(service->Dto(), NEW_RECORD);
        EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), type);
        EXPECT_THAT(LogLines(Engine::LogLevel::Warning),
                    ElementsAre(AllOf(HasSubstr(SavePath()), HasSubstr(c.kind))));

        // The first save has to make room: the old entry gets a new name, and a regular file takes
        // its place.
        service->LevelUp();

        const std::vector<std::string> asides =
            FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-");
        ASSERT_THAT(asides, SizeIs(1));
        EXPECT_EQ(std::filesystem::symlink_status(folder.File(asides[0])).type(), type);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(SavePath())));
        EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(Record(1, 25, true, true, true, 2, 0, 3)));
        EXPECT_THAT(LogLines(Engine::LogLevel::Error), IsEmpty());
    }
}

// Each case fails another stage of the write. The file on disk must keep its old text, the calls
// must not throw, and the changes must wait in memory for the next write that succeeds.
TEST_F(SaveLoadServiceTest, FailedWritesAreLoggedAndTheNextGoodWriteStoresEveryChange)
{
    struct Case
    {
        const char* name;
        Engine::Files::WriteStage stage;
        int errorCode;
    };
    const Case cases[] = {
        {"no room to create the file", Engine::Files::WriteStage::CreateTemporary, ENOSPC},
        {"storage full while writing", Engine::Files::WriteStage::Write, ENOSPC},
        {"the rename refused", Engine::Files::WriteStage::Rename, EACCES},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SavePath());
        runtime.GetLogger().ClearEntries();
        auto service = LoadedSaveService();
        // The load has just written a new record, so this is the last good text that the failed
        // writes must preserve.
        const std::string before = ReadSave();

        // The fault stays in force until it is cleared, so one injection fails both of the writes
        // that follow.
        Engine::Files::InjectWriteFault(c.stage, c.errorCode);
        EXPECT_NO_THROW(service->LevelUp());
        EXPECT_NO_THROW(service->SaveSetting(ToggleType::Music, false));
        EXPECT_FALSE(service->TryBuyBooster(BoosterType::Shuffle)); // 25 gold is short of 60
        Engine::Files::ClearWriteFault();

        EXPECT_EQ(ReadSave(), before);
        const std::vector<std::string> errors = LogLines(Engine::LogLevel::Error);
        // Two errors for three calls: the refused purchase changes nothing and so does not try to
        // write.
        ASSERT_THAT(errors, SizeIs(2));
        EXPECT_THAT(errors[0], AllOf(HasSubstr(SavePath()), HasSubstr(std::strerror(c.errorCode))));

        service->SaveBoosters(BoosterType::BackStep);
        // One good write carries everything: level 1 and 25 gold from the win, music off, and
        // BackStep down from 3 to 2.
        EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(Record(1, 25, true, false, true, 2, 0, 2)));
        // Failed writes must not leave their temporaries behind.
        EXPECT_THAT(FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".tmp"), IsEmpty());
    }
}

// On a first run the record is written during the load. When that write fails, the callback still
// comes and the load still ends, so the game can start with the record in memory.
TEST_F(SaveLoadServiceTest, FailedFirstWriteStillEndsTheLoadWithAUsableRecord)
{
    Engine::Files::InjectWriteFault(Engine::Files::WriteStage::Write, ENOSPC);
    LoadRecording recording;
    auto service = StartLoad(recording);

    EXPECT_THAT(recording.callbacks, ElementsAre(CallbackType::Loading));
    EXPECT_TRUE(service->IsLoadingFinish());
    EXPECT_EQ(service->Dto(), NEW_RECORD);
    EXPECT_FALSE(Engine::Files::FileExists(SavePath()));
    EXPECT_THAT(LogLines(Engine::LogLevel::Error), ElementsAre(HasSubstr(SavePath())));
}

// Points an environment variable elsewhere for one scope.
class ScopedEnvironment
{
public:
    // Copies the old value before setenv runs, since the pointer from getenv may not survive the
    // change. The name is kept only as a pointer and must outlive the object; a string literal
    // does.
    ScopedEnvironment(const char* name, const std::string& value) : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Restores the earlier state exactly: a variable that was empty becomes empty again, and one
    // that was not set is removed.
    ~ScopedEnvironment()
    {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly over a value set in between.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    // Empty when the variable was not set before, which differs from being set to an empty string.
    std::optional<std::string> _old;
};

TEST_F(SaveLoadServiceTest, GameIsPlayedWithoutSavingWhenTheDataFolderCannotBeMade)
{
    // The platform's data folder would lie below a plain file, so it cannot be created.
    const std::string blocker = folder.File("not-a-folder");
    std::ofstream(blocker) << "x";
    const ScopedEnvironment dataHome("XDG_DATA_HOME", blocker);
    // Drops the path chosen for the test folder, so the next request works it out again from the
    // changed environment.
    Engine::Files::ResetPersistentDataPath();
    // Makes sure that the set-up has its effect. If a folder is found after all, the rest would
    // prove nothing, so the test is skipped.
    try
    {
        Engine::Files::PersistentDataPath();
        GTEST_SKIP() << "the platform's data folder was found anyway";
    }
    catch (const Engine::Files::FileError&)
    {
    }

    LoadRecording recording;
    std::shared_ptr<SaveLoadService> service;
    // Without a folder the load behaves like a first run and ends inside the call, with a new
    // record.
    ASSERT_NO_THROW(service = StartLoad(recording));
    EXPECT_THAT(recording.callbacks, ElementsAre(CallbackType::Loading));
    EXPECT_TRUE(service->IsLoadingFinish());
    EXPECT_EQ(service->Dto(), NEW_RECORD);

    EXPECT_NO_THROW(service->LevelUp());
    // The win counts in memory although it could not be stored.
    EXPECT_EQ(service->Dto().Level, 1);
    const std::vector<std::string> errors = LogLines(Engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // An error must name both the save file and the folder that blocks it, so the cause can be
    // found from the log.
    for (const std::string& error : errors)
        EXPECT_THAT(error, AllOf(HasSubstr(GameTests::SAVE_NAME), HasSubstr("not-a-folder")));
}

// The folder is deleted before each save. The record lives on in memory, so the second save writes
// level 2 although the file with level 1 is gone. Making the folder again is worth a warning, not
// an error.
TEST_F(SaveLoadServiceTest, DataFolderRemovedDuringTheRunIsMadeAgainByTheNextSave)
{
    const std::shared_ptr<SaveLoadService> service = LoadedSaveService();
    for (const std::int32_t level : {1, 2})
    {
        SCOPED_TRACE(level);
        std::filesystem::remove_all(folder.Path());
        service->LevelUp();
        ASSERT_TRUE(std::filesystem::is_directory(folder.Path()));
        EXPECT_EQ(Game::Data::ReadSaveDto(ReadSave()).Dto->Level, level);
    }
    EXPECT_THAT(LogLines(Engine::LogLevel::Error), IsEmpty());
    EXPECT_THAT(LogLines(Engine::LogLevel::Warning),
                ElementsAre(HasSubstr("was made again"), HasSubstr("was made again")));
}

// The save file's path fits the system's limit; its temporary's and its set-aside name's do not.
TEST_F(SaveLoadServiceTest, DataFolderNearThePathLimitIsSavedToAndItsBrokenFileKept)
{
    // Leaves room for the slash, the file name and the closing zero. With a PATH_MAX of 4096 and a
    // name of nine characters the folder has 4085, and 4085 + 1 + 9 = 4095, the longest path the
    // system takes.
    const FilesTests::LongFolder data(folder.Path(), PATH_MAX - 2 - std::strlen(GameTests::SAVE_NAME));
    Engine::Files::SetPersistentDataPath(data.Path());
    const std::string path = data.Path() + "/" + GameTests::SAVE_NAME;
    ASSERT_EQ(path.size(), static_cast<std::size_t>(PATH_MAX - 1));
    std::ofstream(path, std::ios::binary) << "not a record";

    const std::shared_ptr<SaveLoadService> service = LoadedSaveService();
    service->LevelUp();
    service->LevelUp();

    EXPECT_THAT(LogLines(Engine::LogLevel::Error), IsEmpty());
    EXPECT_EQ(Game::Data::ReadSaveDto(Engine::Files::ReadAllText(path)).Dto->Level, 2);
    std::vector<std::string> asides;
    // Collects every entry except the save file, so a temporary left behind would appear beside
    // the aside and fail the check.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (const std::string name = entry.path().filename().string(); name != GameTests::SAVE_NAME)
            asides.push_back(name);
    ASSERT_THAT(asides, ElementsAre(HasSubstr(std::string(GameTests::SAVE_NAME) + ".broken-")));
    // The full path of the aside is too long to open, so the folder is opened first and the file
    // is then opened relative to it.
    const int folderHandle = ::open(data.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int aside = ::openat(folderHandle, asides[0].c_str(), O_RDONLY | O_CLOEXEC);
    // Zeroed and read one byte short, so the text always ends with a zero for the string
    // comparison. "not a record" is 12 bytes long.
    char kept[32] = {};
    EXPECT_EQ(::read(aside, kept, sizeof kept - 1), 12);
    EXPECT_STREQ(kept, "not a record");
    ::close(aside);
    ::close(folderHandle);
}

// Each case starts from a file holding {}, which a load leaves alone. Any write replaces it with
// all eight fields, so even a call that changes no value, such as an invalid switch, can be seen
// to have written.
TEST_F(SaveLoadServiceTest, ChangesAreWrittenEvenWhenTheyChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(SaveLoadService&)> change;
        SaveDto expected; // from a file holding {}
    };
    const Case cases[] = {
        {"two wins", [](SaveLoadService& s) { s.LevelUp(), s.LevelUp(); },
         Record(2, 50, false, false, false, 0, 0, 0)},
        {"sound switched on", [](SaveLoadService& s) { s.SaveSetting(ToggleType::Sound, true); },
         Record(0, 0, true, false, false, 0, 0, 0)},
        {"vibration switched on", [](SaveLoadService& s) { s.SaveSetting(ToggleType::Vibration, true); },
         Record(0, 0, false, false, true, 0, 0, 0)},
        {"an invalid switch", [](SaveLoadService& s) { s.SaveSetting(ToggleType::Invalid, true); },
         SaveDto{}},
        {"a booster taken from an empty stock",
         [](SaveLoadService& s) { s.SaveBoosters(BoosterType::AddContainer); },
         Record(0, 0, false, false, false, 0, -1, 0)},
        {"an invalid booster taken", [](SaveLoadService& s) { s.SaveBoosters(BoosterType::Invalid); },
         SaveDto{}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteSave("{}");
        auto service = LoadedSaveService();
        // Confirms that the load did not write, so the text found after the change is the work of
        // the change.
        ASSERT_EQ(ReadSave(), "{}");

        c.change(*service);
        EXPECT_EQ(service->Dto(), c.expected);
        EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(c.expected));
    }
}

// A purchase takes the price and adds the pack of the first entry for its kind: 40 gold buys 3
// BackStep and leaves 0, and 61 gold buys 2 Shuffle at 60 and leaves 1. With 39 gold, or for a
// kind without an entry, nothing changes.
TEST_F(SaveLoadServiceTest, PurchaseNeedsTheFullPriceAndAnEntryForTheKind)
{
    struct Case
    {
        const char* name;
        std::int32_t gold;
        BoosterType type;
        bool bought;
        SaveDto expected;
    };
    const Case cases[] = {
        {"gold equal to the price", 40, BoosterType::BackStep, true,
         Record(0, 0, false, false, false, 0, 0, 3)},
        {"one gold short of the price", 39, BoosterType::BackStep, false,
         Record(0, 39, false, false, false, 0, 0, 0)},
        {"the first entry of a kind counts", 61, BoosterType::Shuffle, true,
         Record(0, 1, false, false, false, 2, 0, 0)},
        {"a kind without an entry", 1000, BoosterType::AddContainer, false,
         Record(0, 1000, false, false, false, 0, 0, 0)},
        {"an invalid kind", 1000, BoosterType::Invalid, false, Record(0, 1000, false, false, false, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = "{\"Gold\":" + std::to_string(c.gold) + "}";
        WriteSave(file);
        auto service = LoadedSaveService();

        EXPECT_EQ(service->TryBuyBooster(c.type), c.bought);
        EXPECT_EQ(service->Dto(), c.expected);
        // A refused purchase does not write at all: the file keeps its short text with the single
        // Gold key.
        EXPECT_EQ(ReadSave(), c.bought ? Game::Data::ToJsonText(c.expected) : file);
    }
}

// Sums stop at the limit instead of wrapping, since signed overflow is undefined. Gold 2147483640
// + 25 is held at 2147483647, and so is a stock of 2147483646 + 3. That purchase still succeeds
// and costs the full 40, although only one piece fits.
TEST_F(SaveLoadServiceTest, ArithmeticStopsAtTheLimitsOfA32BitInteger)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::function<void(SaveLoadService&)> change;
        SaveDto expected;
    };
    const Case cases[] = {
        {"a win at the highest level and gold", R"({"Level":2147483647,"Gold":2147483640})",
         [](SaveLoadService& s) { s.LevelUp(); }, Record(INT_MAX, INT_MAX, false, false, false, 0, 0, 0)},
        {"a booster taken from the lowest stock", R"({"ShuffleCount":-2147483648})",
         [](SaveLoadService& s) { s.SaveBoosters(BoosterType::Shuffle); },
         Record(0, 0, false, false, false, INT_MIN, 0, 0)},
        {"a pack bought onto a stock near the top", R"({"Gold":40,"BackStepCount":2147483646})",
         [](SaveLoadService& s) { EXPECT_TRUE(s.TryBuyBooster(BoosterType::BackStep)); },
         Record(0, 0, false, false, false, 0, 0, INT_MAX)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteSave(c.file);
        auto service = LoadedSaveService();
        c.change(*service);
        EXPECT_EQ(service->Dto(), c.expected);
        EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(c.expected));
    }
}

// The first part lets the callback throw, the second passes none. In both the finished flag must
// go up, or code that waits for the load would wait for ever.
TEST_F(SaveLoadServiceTest, LoadingFinishesAfterACallbackThatThrowsAndWithoutACallback)
{
    auto service = std::make_shared<SaveLoadService>(GameTests::MakeSettings());
    service->Initialize();
    Engine::Task<> failing =
        service->TryLoadDataAsync([](CallbackType) { throw std::runtime_error("listener failed"); });
    // There is no save file, so the load has already ended inside the call and the listener's
    // exception is waiting in the task.
    EXPECT_THROW(failing.GetResult(), std::runtime_error);
    EXPECT_TRUE(service->IsLoadingFinish());

    // Replaces whatever the first service wrote, so the second load reads a known record at level
    // 7.
    WriteSave(VALID_RECORD);
    auto quiet = std::make_shared<SaveLoadService>(GameTests::MakeSettings());
    quiet->Initialize();
    Engine::Task<> load = quiet->TryLoadDataAsync();
    ASSERT_TRUE(host.StepUntil([&] { return load.IsCompleted(); }, GameTests::MAX_FRAMES));
    EXPECT_TRUE(quiet->IsLoadingFinish());
    EXPECT_EQ(quiet->Dto().Level, 7);
}

TEST_F(SaveLoadServiceTest, ServiceReleasedDuringTheReadIsNotTouchedAgain)
{
    WriteSave(VALID_RECORD);
    int callbacks = 0;
    auto service = std::make_shared<SaveLoadService>(GameTests::MakeSettings());
    service->Initialize();
    Engine::Task<> load = service->TryLoadDataAsync([&](CallbackType) { ++callbacks; });
    // Drops the test's only reference while the read is still pending. The task must still
    // complete, but without calling back.
    service.reset();

    ASSERT_TRUE(host.StepUntil([&] { return load.IsCompleted(); }, GameTests::MAX_FRAMES));
    EXPECT_EQ(callbacks, 0);
    // The abandoned load did not rewrite the file either.
    EXPECT_EQ(ReadSave(), VALID_RECORD);
}

// Before a load there is no record to read or change, so access is refused with an error instead
// of handing out zeros. This service is also never initialised, and starting its load is refused
// with the same kind of error.
TEST_F(SaveLoadServiceTest, RecordIsRefusedBeforeTheLoad)
{
    SaveLoadService service(GameTests::MakeSettings());
    EXPECT_THROW(service.Dto(), Engine::InvalidOperationError);
    EXPECT_THROW(service.LevelUp(), Engine::InvalidOperationError);
    EXPECT_THROW(service.TryLoadDataAsync().GetResult(), Engine::InvalidOperationError);
}

} // namespace
