/*
 * Boots the game in-process on a private copy of the content with something in one file spoiled,
 * and checks that it either refuses with a readable message or plays. Files() feeds two
 * parameterized suites: one changes single JSON fields, split into shards, the other spoils whole
 * files; a third test applies hand-written text edits. A case writes its change into the copy,
 * arms a CaseWatch, and constructs a GameHarness on a temporary save folder, where an exception
 * from the constructor counts as the refusal. The copy must exist before the harness, because it
 * redirects Engine::Content, and cases sharing a copy must put the file back afterwards.
 */
#include "BadInput/CaseWatch.h"
#include "BadInput/ContentCopy.h"
#include "BadInput/FieldCase.h"
#include "BadInput/MenuCheck.h"
#include "BadInput/PlayCheck.h"
#include "CodeBase/Game/Data/Settings/SettingsError.h"
#include "CodeBase/Game/Infrastructure/GameBoot.h"
#include "EndToEnd/GameHarness.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Files/Json.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Game/Infrastructure/DeepLayout.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using BadInput::Change;
using BadInput::FieldCase;
using Json = FieldCase::Json;
using Game::Infrastructure::GameBoot;

// Bounds one case, not a whole test, since each case arms its own watch. Running over it ends the
// process with status 124, so later cases in that process do not run.
constexpr std::chrono::seconds CASE_BOUND{60};

// Every file the boot reads and checks.
const std::vector<std::string>& Files()
{
    // A file added here is also parsed by the fixture, gets its own shards and goes through the
    // whole-file cases.
    static const std::vector<std::string> files = {GameBoot::SETTINGS_FILE,
                                                   Engine::Audio::AudioRegistry::DEFAULT_FILE,
                                                   GameBoot::START_SCENE_FILE, GameBoot::MAIN_SCENE_FILE};
    return files;
}

// Long authored texts stay readable in failure messages.
std::string Shortened(std::string text)
{
    // Counts bytes before the dots: a text of 301 bytes comes back as 303, one of 300 unchanged.
    constexpr std::size_t MAX_SHOWN = 300;
    if (text.size() > MAX_SHOWN)
        text = text.substr(0, MAX_SHOWN) + "...";
    return text;
}

// The field an error message names, as "<file>: <field>: <rule>"; empty when it names none.
struct NamedField
{
    std::string file;
    std::string field;
};

// Knows two exception types. Another type yields nullopt, which IsOneClearMessage turns into a
// failure, so a boot that stops with some general exception does not pass as a clear refusal.
std::optional<NamedField> FieldNamedBy(const std::exception& error)
{
    if (const auto* settings = dynamic_cast<const Game::Data::Settings::SettingsError*>(&error))
    {
        // Rebuilding the message from its parts and comparing it whole rejects extra text before,
        // between or after them.
        if (settings->Rule().empty() || std::string(error.what()) != settings->File() + ": " +
                                                                         settings->Field() + ": " +
                                                                         settings->Rule())
            return std::nullopt;
        return NamedField{settings->File(), settings->Field()};
    }
    if (dynamic_cast<const Engine::Audio::AudioError*>(&error))
    {
        const std::string message = error.what();
        const std::string file = Engine::Audio::AudioRegistry::DEFAULT_FILE;
        const std::size_t end = message.find(": ", file.size() + 2);
        // rfind from position 0 is a starts-with test. When the second separator ends the message,
        // the rule is empty and the message does not count.
        if (message.rfind(file + ": ", 0) != 0 || end == std::string::npos || end + 2 == message.size())
            return std::nullopt;
        return NamedField{file, message.substr(file.size() + 2, end - file.size() - 2)};
    }
    return std::nullopt;
}

// The boot refused the files with one message that names a file the boot reads and a field that
// file holds (as shipped, or as the case changed it).
::testing::AssertionResult IsOneClearMessage(const std::exception& error,
                                             const std::map<std::string, Json>& shipped,
                                             const FieldCase& broken, const Json& changed)
{
    const std::optional<NamedField> named = FieldNamedBy(error);
    if (!named)
        return ::testing::AssertionFailure()
               << "not a message naming a file and a field: " << Shortened(error.what());
    const auto file = shipped.find(named->file);
    if (file == shipped.end())
        return ::testing::AssertionFailure() << "names no file the boot reads: " << Shortened(error.what());
    // A removed field can be found only in the shipped text, while a field the change introduced
    // exists only in the changed one. The named file may differ from the broken one, as a value in
    // one file can be checked against another.
    const bool found = BadInput::FindField(file->second, named->field) != nullptr ||
                       (named->file == broken.file && BadInput::FindField(changed, named->field) != nullptr);
    if (!found)
        return ::testing::AssertionFailure()
               << "names no field of " << named->file << ": " << Shortened(error.what());
    return ::testing::AssertionSuccess();
}

// One slice of the cases for a file and a kind of change: those whose position modulo count equals
// index, which starts at 0.
struct Shard
{
    std::string file;
    Change change;
    int index;
    int count;
};

std::string ShardName(const Shard& shard);

// GoogleTest finds this overload by argument lookup and prints the shard's name instead of its raw
// bytes.
void PrintTo(const Shard& shard, std::ostream* out)
{
    *out << ShardName(shard);
}

// Builds a test name, which GoogleTest requires to be unique and free of spaces and punctuation.
// "Layout/MainScene.json" gives the stem "MainScene"; a change text "out of range" would become
// "OutOfRange", and index 0 of 10 adds "_1of10".
std::string ShardName(const Shard& shard)
{
    // Without a slash, find gives npos and adding 1 wraps to 0, which keeps the whole path.
    std::string stem = shard.file.substr(shard.file.find('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    std::string change = BadInput::ToString(shard.change);
    std::string name = stem + "_";
    bool upper = true;
    for (char c : change)
    {
        // A space is dropped and capitalizes the next letter. The cast to unsigned char matters
        // because toupper is undefined for negative values.
        if (c == ' ')
            upper = true;
        else
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        if (c != ' ')
            upper = false;
    }
    if (shard.count > 1)
        name += "_" + std::to_string(shard.index + 1) + "of" + std::to_string(shard.count);
    return name;
}

// The main scene's file has most fields: its cases are spread over shards that run side by side.
std::vector<Shard> Shards()
{
    std::vector<Shard> shards;
    for (const std::string& file : Files())
        for (Change change : {Change::Missing, Change::WrongKind, Change::OutOfRange})
        {
            // The main scene gets 5 + 5 + 10 = 20 shards and the other three files one per change,
            // 9 together, so 29 in all.
            const int count = file != GameBoot::MAIN_SCENE_FILE ? 1 : change == Change::OutOfRange ? 10 : 5;
            for (int i = 0; i < count; ++i)
                shards.push_back({file, change, i, count});
        }
    return shards;
}

// GoogleTest constructs a new fixture for each shard, so the copy, the parsed files and the
// counters start afresh there and are shared by that shard's cases.
class ContentFileCases : public ::testing::TestWithParam<Shard>
{
protected:
    // Boots on the copy as one case left it: either the boot refuses it with one clear message, or
    // the game starts, shows its menu, opens a level and plays a move.
    void Run(const FieldCase& broken)
    {
        // In base this field is already 0, so changing it there would not test an edit of the
        // shipped value.
        const bool waitField = broken.file == GameBoot::SETTINGS_FILE && broken.field == LOAD_DURATION;
        const Json changed = broken.ApplyTo((waitField ? shipped : base).at(broken.file));
        copy.Write(broken.file, changed.dump(2));
        {
            // Declared first in this block and so destroyed last: the bound also covers shutting
            // the game down and removing its save folder.
            const BadInput::CaseWatch watch(broken.Name(), CASE_BOUND);
            const Engine::Files::TemporaryFolder saves("huestack-bad-content");
            // Held outside the try so that only an exception from construction counts as a
            // refusal. One thrown later, in the menu or during the move, leaves Run and fails the
            // test.
            std::unique_ptr<EndToEnd::GameHarness> game;
            try
            {
                game = std::make_unique<EndToEnd::GameHarness>(saves.Path());
            }
            catch (const std::exception& error)
            {
                EXPECT_TRUE(IsOneClearMessage(error, shipped, broken, changed)) << broken.Name();
                ++refused;
            }
            if (game)
            {
                const ::testing::AssertionResult menu = BadInput::ReachesTheMenu(*game);
                if (!menu)
                    ADD_FAILURE() << broken.Name() << ": " << Shortened(menu.message());
                else if (const ::testing::AssertionResult move = BadInput::PlaysAMove(*game); !move)
                    ADD_FAILURE() << broken.Name() << ": " << Shortened(move.message());
                // Counts games that were constructed, even if the menu or the move then failed.
                ++booted;
            }
            // Needed after a refusal too: a harness whose constructor threw never has its
            // destructor run.
            Engine::Files::ResetPersistentDataPath();
        }
        // Puts the unspoiled text back, so the next case differs from base in its own change
        // alone.
        copy.Write(broken.file, base.at(broken.file).dump(2));
    }

    // The cases boot without the minimum loading time, which only keeps the loading screen up; the
    // cases of that field start from its shipped value.
    static constexpr const char* LOAD_DURATION = "JsonsSettings.LoadDuration";

    // The order of these members matters: shipped reads through copy, and base starts from shipped
    // and writes into copy, and members are initialized in order of declaration.
    BadInput::ContentCopy copy;
    // Stays as parsed: the cases are derived from it and the fields named in messages are looked
    // up in it.
    std::map<std::string, Json> shipped = [this]
    {
        std::map<std::string, Json> files;
        for (const std::string& file : Files())
            files[file] = Engine::Files::ParseJson(copy.ShippedText(file), file);
        return files;
    }();
    // What the copy holds between cases. The initializer also writes the changed settings to disk,
    // so cases that break another file boot without the wait as well.
    std::map<std::string, Json> base = [this]
    {
        std::map<std::string, Json> files = shipped;
        files.at(GameBoot::SETTINGS_FILE)["JsonsSettings"]["LoadDuration"] = 0;
        copy.Write(GameBoot::SETTINGS_FILE, files.at(GameBoot::SETTINGS_FILE).dump(2));
        return files;
    }();
    int refused = 0;
    int booted = 0;
};

TEST_P(ContentFileCases, EachEndsInTheMenuOrOneMessageNamingTheFileAndField)
{
    const Shard& shard = GetParam();
    std::vector<FieldCase> cases;
    for (const FieldCase& broken : FieldCase::Walk(shard.file, shipped.at(shard.file)))
        if (broken.change == shard.change)
            cases.push_back(broken);
    // Without this, a walk that yields nothing for this change would skip the loop and pass.
    ASSERT_FALSE(cases.empty());
    // Steps through the list by count: index 2 of 5 runs cases 2, 7, 12 and so on, which spreads
    // neighbouring fields over different shards.
    for (std::size_t i = static_cast<std::size_t>(shard.index); i < cases.size();
         i += static_cast<std::size_t>(shard.count))
    {
        Run(cases[i]);
        // Run reports with non-fatal failures, so one bad case does not hide the rest; a fatal one
        // ends the shard.
        if (HasFatalFailure())
            return;
    }
    RecordProperty("refused", refused);
    RecordProperty("booted", booted);
}

INSTANTIATE_TEST_SUITE_P(BadInput, ContentFileCases, ::testing::ValuesIn(Shards()),
                         [](const auto& info) { return ShardName(info.param); });

// A designer's edit to the text of a shipped file: the boot either refuses it with one message that
// names the file, the field and the rule, or plays on it.
struct Edit
{
    const char* name;
    std::string file;
    std::function<std::string(const std::string& text)> change;
    // The parts are looked for independently, in any order and anywhere in the message.
    std::vector<std::string> refusal; // parts of the message; empty when the game plays on the edit
};

// The text with `insert` put just after the first `after`.
std::string Inserted(const std::string& text, const std::string& after, const std::string& insert)
{
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value. Inserting
    // "X" after "b" in "abcb" gives "abXcb".
    const std::size_t at = text.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return text.substr(0, at + after.size()) + insert + text.substr(at + after.size());
}

using TestLayouts::Chain;

TEST(ContentFileEdits, EachEndsInOneMessageNamingTheFileFieldAndRuleOrInPlay)
{
    const std::string main = GameBoot::MAIN_SCENE_FILE;
    // These work on text because a parsed JSON object could not carry the same key twice. Each
    // anchor must match the shipped file character for character, spaces included.
    const std::vector<Edit> edits = {
        {"a key given twice", GameBoot::SETTINGS_FILE,
         [](const std::string& text) { return Inserted(text, "\"GoldReward\": 25,", " \"GoldReward\": 1000,"); },
         {GameBoot::SETTINGS_FILE, "\"GoldReward\" appears twice in LevelSettings"}},
        {"a key given twice in a layout", main,
         [](const std::string& text) { return Inserted(text, "\"Name\": \"Composition Root\",", " \"Active\": true, \"Active\": true,"); },
         {main, "\"Active\" appears twice in Objects[0].Children[1]"}},
        {"an inactive composition root", main,
         [](const std::string& text) { return Inserted(text, "\"Name\": \"Composition Root\",", " \"Active\": false,"); },
         {main, "Objects[0].Children[1].Active", "among active objects only"}},
        {"a tree 1,500 objects deep", main,
         [](const std::string& text) { return Inserted(text, "\"Children\": [", Chain(1500) + ","); },
         {main, ".Children[0].Children: ", "deeper than 64 levels"}},
        {"a switch whose check mark is authored after it", main,
         [](const std::string& text)
         {
             // The check mark becomes the last child of the sound row, after the switch.
             std::string marked = Inserted(text, "\"Toggle\": {\"IsOn\": false", ", \"Graphic\": \"../Check\"");
             // Searching backwards from the music row finds the bracket that closes the list
             // before it. The position is taken after the first insertion, which has already
             // shifted the text.
             const std::size_t rowEnd = marked.rfind(']', marked.find("\"Name\": \"Music\""));
             return marked.insert(rowEnd, ", {\"Name\": \"Check\", \"Position\": [150, 0], \"Size\": [40, 40], "
                                          "\"Image\": {\"Color\": \"#2EBD6B\"}}");
         },
         {}},
    };
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.name);
        // A new copy for each edit, so nothing has to be restored.
        BadInput::ContentCopy copy;
        copy.Write(edit.file, edit.change(copy.ShippedText(edit.file)));
        const BadInput::CaseWatch watch(edit.name, CASE_BOUND);
        const Engine::Files::TemporaryFolder saves("huestack-bad-content");
        try
        {
            // The game lives inside the try, so an exception during play is also caught below,
            // where an edit meant to play reports it as a failure.
            EndToEnd::GameHarness game(saves.Path());
            if (!edit.refusal.empty())
                ADD_FAILURE() << "the boot went on";
            else if (const auto menu = BadInput::ReachesTheMenu(game); !menu)
                ADD_FAILURE() << menu.message();
            else
                EXPECT_TRUE(BadInput::PlaysAMove(game));
        }
        catch (const std::exception& error)
        {
            const std::string message = error.what();
            EXPECT_FALSE(edit.refusal.empty()) << Shortened(message);
            for (const std::string& part : edit.refusal)
                EXPECT_NE(message.find(part), std::string::npos) << part << " in " << Shortened(message);
        }
    }
}

// Whole files: gone, empty, cut off halfway, or not an object. The boot names the file (and where
// the text breaks off, or the field it expected).
class ContentFileWholeCases : public ::testing::TestWithParam<std::string>
{
};

TEST_P(ContentFileWholeCases, EachEndsInOneMessageNamingTheFile)
{
    const std::string& file = GetParam();
    BadInput::ContentCopy copy;
    const std::string text = copy.ShippedText(file);
    // nullopt removes the file, while an empty string leaves one of zero bytes. The NUL is built
    // with a count, because a literal "\0" would convert to an empty string.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"cut off halfway", text.substr(0, text.size() / 2)},
        {"an array", "[" + text + "]"},
        {"a NUL inside", text.substr(0, 1) + std::string(1, '\0') + text.substr(1)},
    };
    for (const auto& [change, replacement] : cases)
    {
        const std::string name = file + " " + change;
        if (replacement)
            copy.Write(file, *replacement);
        else
            copy.Remove(file);
        {
            const BadInput::CaseWatch watch(name, CASE_BOUND);
            const Engine::Files::TemporaryFolder saves("huestack-bad-content");
            try
            {
                EndToEnd::GameHarness game(saves.Path());
                ADD_FAILURE() << name << ": the boot went on";
            }
            catch (const std::exception& error)
            {
                const std::string message = error.what();
                // Looser than the field cases: a file that is gone or cut off may have no field to
                // name, so the file's name on a single line is enough.
                EXPECT_NE(message.find(file), std::string::npos) << name << ": " << message;
                EXPECT_EQ(message.find('\n'), std::string::npos) << name << ": " << message;
            }
            Engine::Files::ResetPersistentDataPath();
        }
        // Writing creates the file again if the case removed it, so the next case starts from the
        // shipped text.
        copy.Restore(file);
    }
}

INSTANTIATE_TEST_SUITE_P(BadInput, ContentFileWholeCases, ::testing::ValuesIn(Files()),
                         [](const auto& info)
                         {
                             // Takes the stem as ShardName does, since slashes and dots are not
                             // allowed in test names.
                             std::string name = info.param.substr(info.param.find('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

} // namespace
