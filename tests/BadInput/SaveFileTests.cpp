/*
 * Boots the game on one save file per case, from empty or cut-off files to extreme numbers and
 * things that are no regular file, and checks which record it plays on and what it sets aside.
 * Cases pairs a function that makes the file with the expected Outcome and record; the
 * parameterised test runs that function, takes a Snapshot, boots the harness on the folder and
 * compares. The Snapshot has to be taken before the boot, because the boot may move or replace
 * what stands at the path. Each case works in a temporary folder of its own.
 */
#include "BadInput/CaseWatch.h"
#include "BadInput/MenuCheck.h"
#include "CodeBase/Game/Data/SaveDto.h"
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "CodeBase/Game/MVP/Presentation/Views/LevelView.h"
#include "EndToEnd/GameHarness.h"
#include "Engine/Files/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Game::Data::SaveDto;

constexpr std::chrono::seconds CASE_BOUND{120};

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps NUL and line-end bytes as given. The stream is a temporary, so the file is
    // closed before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A valid record that other cases cut or alter. FiftyMegabytes relies on its last character being
// the closing brace, and WithNul on the text ,"Gold" being in it.
const std::string RECORD = R"({"Level":7,"Gold":130,"IsSoundOn":true,"IsMusicOn":false,"IsVibrationOn":true,)"
                           R"("ShuffleCount":1,"AddContainerCount":0,"BackStepCount":2})";

// What stands at a path, down to the byte: a file's bytes, a link's target, a folder's entries.
struct Snapshot
{
    fs::file_type type = fs::file_type::not_found;
    std::string bytes;
    std::map<std::string, Snapshot> entries;

    static Snapshot Of(const fs::path& path)
    {
        Snapshot snapshot;
        // symlink_status does not follow links, so a link that points to itself is recorded as a
        // link instead of failing in a loop.
        snapshot.type = fs::symlink_status(path).type();
        // Only a regular file is opened. A pipe is compared by its type alone, because opening one
        // for reading waits for a writer.
        if (snapshot.type == fs::file_type::regular)
        {
            snapshot.bytes.resize(fs::file_size(path));
            std::ifstream(path, std::ios::binary)
                .read(snapshot.bytes.data(), static_cast<std::streamsize>(snapshot.bytes.size()));
        }
        else if (snapshot.type == fs::file_type::symlink)
            snapshot.bytes = fs::read_symlink(path).string();
        else if (snapshot.type == fs::file_type::directory)
            for (const auto& entry : fs::directory_iterator(path))
                snapshot.entries.emplace(entry.path().filename().string(), Of(entry.path()));
        return snapshot;
    }

    // Compares type, bytes and, through the map, every nested entry. The path at the top is no
    // part of it, so an original that was renamed still compares equal.
    bool operator==(const Snapshot&) const = default;
};

// The two values ending in OriginalAside require exactly one entry set aside, equal to the
// original; the other two require none.
enum class Outcome
{
    NewRecordOriginalAside,   // not a record: played on a new one, the original set aside unchanged
    NewRecordNothingAside,    // an empty file counts as none
    FieldsResetOriginalAside, // a record with fields reset: played on it, a copy of the original kept
    ReadAsWritten,            // a valid record: played on as it is
};

struct SaveCase
{
    std::string name;
    std::function<void(const std::string& path)> make;
    Outcome outcome;
    std::optional<SaveDto> record; // the record played on, when the file holds one
};

std::string RandomBytes(std::size_t count)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(13);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::string WithNul()
{
    std::string text = RECORD;
    // The NUL lands right after the 7, between two tokens, where JSON allows no such byte. The
    // count form of insert is used because a string literal passed as text would end at the NUL.
    text.insert(text.find(",\"Gold\""), 1, '\0');
    return text;
}

std::vector<SaveCase> Cases()
{
    const auto bytes = [](std::string text)
    { return [text](const std::string& path) { WriteBytes(path, text); }; };
    SaveDto negative{-3, -50, true, false, true, -1, -2, -7};
    SaveDto largest{2147483647, 2147483647, true, true, true, 2147483647, 2147483647, 2147483647};
    // Level, Gold, ShuffleCount and BackStepCount do not fit a signed 32-bit integer and are
    // expected as 0, while AddContainerCount 1 and the switches survive: the reset is per field.
    SaveDto beyond{0, 0, true, true, false, 0, 1, 0};
    SaveDto kinds{}; // every field of the wrong kind is left at 0 or false
    return {
        {"Empty", bytes(""), Outcome::NewRecordNothingAside, {}},
        {"RandomBytes", bytes(RandomBytes(4096)), Outcome::NewRecordOriginalAside, {}},
        {"CutOffHalfway", bytes(RECORD.substr(0, RECORD.size() / 2)), Outcome::NewRecordOriginalAside, {}},
        {"AnArray", bytes("[7,130,true,false,true,1,0,2]"), Outcome::NewRecordOriginalAside, {}},
        {"WrongKinds",
         bytes(R"({"Level":"7","Gold":130.5,"IsSoundOn":1,"IsMusicOn":"no","IsVibrationOn":null,)"
               R"("ShuffleCount":[1],"AddContainerCount":{},"BackStepCount":true})"),
         Outcome::FieldsResetOriginalAside, kinds},
        {"NegativeNumbers",
         bytes(R"({"Level":-3,"Gold":-50,"IsSoundOn":true,"IsMusicOn":false,"IsVibrationOn":true,)"
               R"("ShuffleCount":-1,"AddContainerCount":-2,"BackStepCount":-7})"),
         Outcome::ReadAsWritten, negative},
        {"LargestNumbers",
         bytes(R"({"Level":2147483647,"Gold":2147483647,"IsSoundOn":true,"IsMusicOn":true,)"
               R"("IsVibrationOn":true,"ShuffleCount":2147483647,"AddContainerCount":2147483647,)"
               R"("BackStepCount":2147483647})"),
         Outcome::ReadAsWritten, largest},
        {"NumbersAbove2To31",
         bytes(R"({"Level":2147483648,"Gold":4294967296,"IsSoundOn":true,"IsMusicOn":true,)"
               R"("IsVibrationOn":false,"ShuffleCount":18446744073709551615,"AddContainerCount":1,)"
               R"("BackStepCount":1e300})"),
         Outcome::FieldsResetOriginalAside, beyond},
        {"FiftyMegabytes",
         [](const std::string& path)
         {
             std::ofstream out(path, std::ios::binary | std::ios::trunc);
             out << RECORD.substr(0, RECORD.size() - 1);
             // 50 blocks of 1048576 spaces before the closing brace leave the JSON valid, so
             // length is all that sets this file apart from RECORD.
             const std::string spaces(1 << 20, ' ');
             for (int i = 0; i < 50; ++i)
                 out << spaces;
             out << '}';
         },
         Outcome::NewRecordOriginalAside,
         {}},
        {"NulInside", bytes(WithNul()), Outcome::NewRecordOriginalAside, {}},
        {"DirectoryInPlace",
         [](const std::string& path)
         {
             fs::create_directory(path);
             WriteBytes(path + "/note.txt", "kept");
         },
         Outcome::NewRecordOriginalAside,
         {}},
        {"LinkToItself",
         [](const std::string& path) { fs::create_symlink(fs::path(path).filename(), path); },
         Outcome::NewRecordOriginalAside,
         {}},
        {"PipeInPlace",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         Outcome::NewRecordOriginalAside,
         {}},
    };
}

// The game's record for a first run: no progress, every switch on, the configured packs in stock.
SaveDto NewRecord(const Game::Data::Settings::GameSettings& settings)
{
    SaveDto dto{0, 0, true, true, true, 0, 0, 0};
    // Each configured booster writes the counter picked by its type; a counter with no booster
    // keeps 0, and one written twice keeps the last count.
    for (const auto& booster : settings.LevelSettings().BoosterSettings())
    {
        using Game::Data::Enums::BoosterType;
        (booster.Type() == BoosterType::Shuffle        ? dto.ShuffleCount
         : booster.Type() == BoosterType::AddContainer ? dto.AddContainerCount
                                                       : dto.BackStepCount) = booster.Count();
    }
    return dto;
}

// Whatever a load set aside beside the save file.
std::vector<fs::path> SetAside(const std::string& folder)
{
    // rfind limited to position 0 matches only at the start of a name, so save.json itself is not
    // counted.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("save.json.broken-", 0) == 0)
            aside.push_back(entry.path());
    return aside;
}

class SaveFileCases : public ::testing::TestWithParam<SaveCase>
{
};

TEST_P(SaveFileCases, BootToTheMenuAndKeepTheOriginalAsideByteForByte)
{
    const SaveCase& param = GetParam();
    const BadInput::CaseWatch watch("save file " + param.name, CASE_BOUND);
    // Declared before the game, so it outlives the game that works in the folder.
    const Engine::Files::TemporaryFolder folder("huestack-bad-save");
    const std::string path = folder.File("save.json");
    param.make(path);
    const Snapshot original = Snapshot::Of(path);

    EndToEnd::GameHarness game(folder.Path());
    ASSERT_TRUE(BadInput::ReachesTheMenu(game));

    // The original is kept aside unchanged exactly when the game could not play on it as written.
    const std::vector<fs::path> aside = SetAside(folder.Path());
    if (param.outcome == Outcome::NewRecordOriginalAside ||
        param.outcome == Outcome::FieldsResetOriginalAside)
    {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(Snapshot::Of(aside.front()) == original) << aside.front();
    }
    else
    {
        EXPECT_TRUE(aside.empty());
    }

    // The save file is now a valid record: the one the game plays on.
    const SaveDto expected = param.record.value_or(NewRecord(*game.boot->Settings()));
    // Checked without following links, so a link, folder or pipe still standing there fails.
    ASSERT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
    const auto read = Game::Data::ReadSaveDto(game.SaveText());
    // ASSERT ends the test before read.Dto is dereferenced without a record.
    ASSERT_EQ(read.Status, Game::Data::SaveDtoReadStatus::Read) << read.Error;
    EXPECT_TRUE(read.Warnings.empty());
    EXPECT_TRUE(*read.Dto == expected) << game.SaveText();
    // A valid record must come through the boot byte for byte, not merely with equal values.
    if (param.outcome == Outcome::ReadAsWritten)
        EXPECT_EQ(game.SaveText(), original.bytes);
    EXPECT_TRUE(game.display.IsTextVisible(std::to_string(expected.Gold)));

    // And the level screen opens on it.
    ASSERT_TRUE(game.TapText("Play"));
    const auto* level = game.runtime.FindObjectOfType<Game::MVP::Presentation::Views::LevelView>(true);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(game.StepUntil([&] { return level->CanvasGroup()->Alpha() == 1.0f; }, 120));
    // Further frames let errors that come after the screen has opened reach the checks below.
    game.host.StepFrames(60);
    EXPECT_FALSE(game.runtime.HasFatalError()) << game.runtime.FatalError();
    for (const std::string& error : game.runtime.UnhandledErrors())
        ADD_FAILURE() << error;
}

INSTANTIATE_TEST_SUITE_P(BadInput, SaveFileCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
