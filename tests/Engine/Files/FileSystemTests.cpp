/*
 * Exercises the Engine::Files helpers against a real folder on disk: atomic replacement, reading
 * with and without a limit, existence checks, folder creation, moving aside and clearing
 * leftovers. Tests mostly share a fixture owning a scratch folder and a path to save.json inside
 * it. They prepare files with plain standard library calls, run the helper, then compare the
 * content and often the whole folder listing, so that a forgotten temporary shows up as an extra
 * name. Failures come either from an injected write fault, which must be cleared before the next
 * test, or from real obstacles such as missing folders, links and pipes.
 */
#include "Engine/Files/FileError.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/LongFolder.h"
#include "Engine/Files/TemporaryFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{

using Engine::Files::FileError;
using Engine::Files::WriteStage;
using ::testing::HasSubstr;

class FileSystemTest : public ::testing::Test
{
protected:
    // Runs after a failed test too, so a fault injected by one test cannot reach the next one in
    // the same process.
    void TearDown() override { Engine::Files::ClearWriteFault(); }

    // Names of everything in the folder, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives no particular order; without the sort, comparisons with a
        // literal list would depend on the file system.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Sets up files without the code under test, so an injected write fault does not disturb the
    // preparation. An existing file is truncated and refilled rather than replaced. The stream is
    // a temporary object, closed at the end of the statement, so the text is handed to the system
    // before the caller goes on.
    static void WritePlain(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    // Must stay above save: members are initialised in the order of declaration, and save asks
    // this folder for its path.
    Engine::Files::TemporaryFolder folder;
    const std::string save = folder.File("save.json");
};

// Builds the expected wording from the error code, since the message text belongs to the C library
// and may differ between systems.
std::string ReasonFor(int errorCode)
{
    return std::generic_category().message(errorCode);
}

TEST_F(FileSystemTest, NewContentReplacesOldAndLeavesNoTemporaryBehind)
{
    // The first call creates the file and the second replaces it, so the listing below covers the
    // temporaries of both ways.
    Engine::Files::WriteAllTextAtomic(save, "old");
    Engine::Files::WriteAllTextAtomic(save, "new");

    EXPECT_EQ(Engine::Files::ReadAllText(save), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.json"});
}

TEST_F(FileSystemTest, LargeTextWithNulBytesRoundTrips)
{
    // 3 MiB and 17 bytes, 3145745 in all, so copying in blocks of a power of two ends with a
    // partial block.
    std::string text(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats after 251 bytes, a prime, so it does not line up with blocks of a power
    // of two: a block lost, doubled or swapped changes the text. Indexes 0, 251, 502 and so on
    // give the NUL bytes.
    for (std::size_t index = 0; index < text.size(); ++index)
        text[index] = static_cast<char>(index * 31 % 251);

    Engine::Files::WriteAllTextAtomic(save, text);

    EXPECT_EQ(Engine::Files::ReadAllText(save), text);
}

// A write of the bytes the file already holds leaves that very file in place (no flush, no rename),
// after writing them out, so that its failure is still reported; anything else is replaced as ever.
TEST_F(FileSystemTest, RewritingTheSameBytesLeavesTheFileInPlace)
{
    // Tells whether a path still names the same file. A replacement made beside the old file and
    // renamed over it has another inode number, because both exist at the same moment. lstat
    // reports on a link itself instead of its target; 0 stands for a failed lookup.
    const auto inode = [](const std::string& path)
    {
        struct stat info
        {
        };
        return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    struct Case
    {
        const char* name;
        const char* held;
        const char* written;
        // Whether the inode must be the same after the write.
        bool kept;
    };
    const Case cases[] = {
        {"the same bytes", "{\"Level\":3}", "{\"Level\":3}", true},
        {"other bytes of the same length", "{\"Level\":3}", "{\"Level\":4}", false},
        {"a longer text beginning with the held one", "{\"Level\":3}", "{\"Level\":3} ", false},
        {"a shorter text", "{\"Level\":3}", "{\"Level\":", false},
        {"the same empty text", "", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WritePlain(save, c.held);
        // Taken after the held text is in place and before the write under test, so only that
        // write can change the number.
        const ino_t before = inode(save);

        Engine::Files::WriteAllTextAtomic(save, c.written);

        EXPECT_EQ(Engine::Files::ReadAllText(save), c.written);
        // Comparing the two truth values checks both directions: a needless replacement fails the
        // test, and so does changing the old file in place when the bytes differ.
        EXPECT_EQ(inode(save) == before, c.kept);
        EXPECT_EQ(Entries(), std::vector<std::string>{"save.json"});
    }

    // A link holding the same bytes is replaced by a file, as any other link is.
    const std::string target = folder.File("target.json");
    WritePlain(target, "same");
    // The last case left a file under this name, and create_symlink fails on a name that is taken.
    std::filesystem::remove(save);
    std::filesystem::create_symlink(target, save);
    Engine::Files::WriteAllTextAtomic(save, "same");
    // symlink_status looks at the link itself. Following it would find the regular target and pass
    // even if the link were still there.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save)));

    // The same bytes are still written out first: a failure there is reported, the file untouched.
    WritePlain(save, "same");
    // The kept text equals the new one, so without this fault a write that skipped the disk
    // altogether would look the same as a correct one.
    Engine::Files::InjectWriteFault(WriteStage::Write, ENOSPC);
    EXPECT_THROW(Engine::Files::WriteAllTextAtomic(save, "same"), FileError);
    Engine::Files::ClearWriteFault();
    EXPECT_EQ(Engine::Files::ReadAllText(save), "same");
    // target.json remains from the link check above. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"save.json", "target.json"}));
}

// One way for an atomic write to fail: the stage that breaks, the system error it reports, and a
// piece of the message that tells the reader which step it was.
struct FaultCase
{
    const char* name;
    WriteStage stage;
    int errorCode;
    const char* action;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase; otherwise a parameter is printed as raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.name;
}

// Uses WithParamInterface because FileSystemTest already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class AtomicWriteFaultTest : public FileSystemTest, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(AtomicWriteFaultTest, FailureBeforeTheRenameKeepsOldFileAndRemovesTemporary)
{
    const FaultCase& fault = GetParam();
    WritePlain(save, "old");
    Engine::Files::InjectWriteFault(fault.stage, fault.errorCode);

    try
    {
        // FAIL records the failure and returns from the test, so the checks after the catch block
        // run only once a FileError has been caught.
        Engine::Files::WriteAllTextAtomic(save, "new content");
        FAIL() << "the write should have failed";
    }
    catch (const FileError& error)
    {
        // The error names the file the caller asked for, even when the step that failed worked on
        // the temporary.
        EXPECT_EQ(error.Path(), save);
        EXPECT_EQ(error.ErrorCode(), fault.errorCode);
        EXPECT_THAT(error.what(), HasSubstr(fault.action));
        EXPECT_THAT(error.what(), HasSubstr("'" + save + "'"));
        EXPECT_THAT(error.what(), HasSubstr(ReasonFor(fault.errorCode)));
    }
    EXPECT_EQ(Engine::Files::ReadAllText(save), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.json"});
}

TEST_P(AtomicWriteFaultTest, FailedFirstWriteLeavesNoFileAtAll)
{
    Engine::Files::InjectWriteFault(GetParam().stage, GetParam().errorCode);

    EXPECT_THROW(Engine::Files::WriteAllTextAtomic(save, "new content"), FileError);

    EXPECT_FALSE(Engine::Files::FileExists(save));
    EXPECT_TRUE(Entries().empty());
}

// FlushFolder is absent on purpose: it fails after the rename, when the new content is already
// visible, so the promise of an untouched old file does not hold for it. A new stage belongs here
// only if it comes before the new file takes over the name.
INSTANTIATE_TEST_SUITE_P(EveryStepBeforeTheRename, AtomicWriteFaultTest,
                         ::testing::Values(FaultCase{"CreateTemporary", WriteStage::CreateTemporary, EACCES,
                                                     "temporary file"},
                                           FaultCase{"Write", WriteStage::Write, ENOSPC, "Cannot write"},
                                           FaultCase{"Flush", WriteStage::Flush, EIO, "Cannot flush"},
                                           FaultCase{"Rename", WriteStage::Rename, EXDEV, "Cannot replace"}));

// Here the exception does not mean that the old content survived: the rename has happened and the
// file reads "new". A caller catching FileError cannot conclude from the exception alone which
// text is on disk.
TEST_F(FileSystemTest, FolderFlushFailureIsReportedWithTheNewContentInPlace)
{
    WritePlain(save, "old");
    Engine::Files::InjectWriteFault(WriteStage::FlushFolder, EIO);

    EXPECT_THROW(Engine::Files::WriteAllTextAtomic(save, "new"), FileError);

    EXPECT_EQ(Engine::Files::ReadAllText(save), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.json"});
}

TEST_F(FileSystemTest, WriteIntoMissingFolderNamesThePathAndReason)
{
    // The folder "missing" is not created, so the error is a real one from the system. It also
    // fixes that writing does not make parent folders; CreateFolders has to come first.
    const std::string path = folder.File("missing/save.json");

    try
    {
        Engine::Files::WriteAllTextAtomic(path, "{}");
        FAIL() << "the write should have failed";
    }
    catch (const FileError& error)
    {
        EXPECT_EQ(error.ErrorCode(), ENOENT);
        EXPECT_THAT(error.what(), HasSubstr(path));
        EXPECT_THAT(error.what(), HasSubstr(ReasonFor(ENOENT)));
    }
}

TEST_F(FileSystemTest, CreateFoldersMakesEveryMissingFolderForTheUserAlone)
{
    // None of the three levels exists yet, so one call has to make them one after another.
    const std::string deep = folder.File("gone/Huestack/Huestack");
    Engine::Files::CreateFolders(deep);
    // The second call must succeed quietly, so callers may use it before a write without checking
    // first.
    Engine::Files::CreateFolders(deep); // already there
    struct stat info
    {
    };
    ASSERT_EQ(::stat(deep.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits that st_mode also holds. What remains must be 0700: full
    // access for the owner and none for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    Engine::Files::WriteAllTextAtomic(deep + "/save.json", "{}");
    EXPECT_EQ(Engine::Files::ReadAllText(deep + "/save.json"), "{}");

    // A regular file in the middle of the path cannot hold folders. The error must carry the whole
    // requested path and not just the part that stood in the way.
    WritePlain(folder.File("file"), "in the way");
    try
    {
        Engine::Files::CreateFolders(folder.File("file/below"));
        FAIL() << "a folder was made below a file";
    }
    catch (const FileError& error)
    {
        EXPECT_EQ(error.ErrorCode(), ENOTDIR);
        EXPECT_THAT(error.what(), HasSubstr(folder.File("file/below")));
    }
}

// Near the system's path limit: the file's path fits, its temporary's and its set-aside name's do not.
TEST_F(FileSystemTest, AFileWhosePathFitsIsReplacedAndSetAsideThoughItsSiblingsPathsWouldNot)
{
    // PATH_MAX counts the terminating NUL, so the longest usable path has PATH_MAX - 1 characters.
    // With 4096 that is 4095; "/save.json" takes 10 of them, leaving 4085 for the folder. This
    // object is destroyed before the fixture's folder, which lets it remove its entries by
    // relative name first.
    const FilesTests::LongFolder deep(folder.Path(), PATH_MAX - 1 - std::string("/save.json").size());
    const std::string path = deep.Path() + "/save.json";
    ASSERT_EQ(path.size(), static_cast<std::size_t>(PATH_MAX - 1));
    // Lists through the folder's own path, which still fits, and keeps just the last component of
    // each entry.
    const auto names = [&deep]
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(deep.Path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };

    Engine::Files::WriteAllTextAtomic(path, "old");
    Engine::Files::WriteAllTextAtomic(path, "new");
    EXPECT_EQ(Engine::Files::ReadAllText(path), "new");
    EXPECT_EQ(names(), std::vector<std::string>{"save.json"});

    using namespace std::chrono;
    const auto when = sys_days{year{2026} / December / 30} + hours{6} + minutes{15};
    // The suffix ".broken-20261230-061500" adds 23 characters to a path that is already at the
    // limit, so neither the move nor the checks below can rely on handing the whole path to the
    // system.
    const std::string aside = Engine::Files::UniqueSiblingPath(path, "broken", when);
    Engine::Files::MoveFile(path, aside);
    // The first name is now taken, and getting "-2" proves that this was noticed although its full
    // path is too long to look up.
    EXPECT_EQ(Engine::Files::UniqueSiblingPath(path, "broken", when), aside + "-2");
    // Here the destination itself is over the limit, not just its temporary.
    Engine::Files::WriteAllTextAtomic(aside + "-2", "kept");
    EXPECT_EQ(names(), (std::vector<std::string>{"save.json.broken-20261230-061500",
                                                 "save.json.broken-20261230-061500-2"}));
}

TEST_F(FileSystemTest, RenameRefusedByTheSystemRemovesTemporaryAndKeepsWhatWasThere)
{
    // A non-empty folder cannot be replaced by a file, whoever runs the test.
    std::filesystem::create_directory(save);
    WritePlain(save + "/inner", "kept");

    EXPECT_THROW(Engine::Files::WriteAllTextAtomic(save, "new"), FileError);

    EXPECT_EQ(Engine::Files::ReadAllText(save + "/inner"), "kept");
    // save.json is the folder itself; a temporary left beside it would be a second name.
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.json"});
}

struct ReadFailureCase
{
    const char* name;
    bool makeFolder;
    int errorCode;
};

TEST_F(FileSystemTest, ReadFailureNamesThePathAndReason)
{
    // On Linux a folder can be opened for reading and fails with EISDIR when it is read, so the
    // second case covers an error that can come later than the open.
    const ReadFailureCase cases[] = {{"missing.json", false, ENOENT}, {"folder", true, EISDIR}};
    for (const ReadFailureCase& failure : cases)
    {
        SCOPED_TRACE(failure.name);
        const std::string path = folder.File(failure.name);
        if (failure.makeFolder)
            std::filesystem::create_directory(path);
        try
        {
            Engine::Files::ReadAllText(path);
            // Unlike FAIL this does not return, so the remaining cases still run.
            ADD_FAILURE() << "the read should have failed";
        }
        catch (const FileError& error)
        {
            EXPECT_EQ(error.Path(), path);
            EXPECT_EQ(error.ErrorCode(), failure.errorCode);
            EXPECT_THAT(error.what(), HasSubstr("'" + path + "'"));
            EXPECT_THAT(error.what(), HasSubstr(ReasonFor(failure.errorCode)));
        }
    }
}

TEST_F(FileSystemTest, FileExistsOnlyForFiles)
{
    WritePlain(folder.File("empty"), "");
    WritePlain(folder.File("full"), "x");
    std::filesystem::create_directory(folder.File("sub"));
    // A loop of links cannot be examined: it counts as present, so nothing is written over it.
    std::filesystem::create_symlink(folder.File("loop-b"), folder.File("loop-a"));
    // The links point at each other, so following either one ends in ELOOP. Creating the first
    // before its target exists is allowed.
    std::filesystem::create_symlink(folder.File("loop-a"), folder.File("loop-b"));

    // "sub/missing" and "full/below-a-file" fail to resolve with ENOENT and ENOTDIR. Both say for
    // certain that nothing is there, unlike the loop, so they count as absent.
    const std::pair<const char*, bool> cases[] = {{"empty", true},        {"full", true},
                                                  {"sub", false},         {"missing", false},
                                                  {"sub/missing", false}, {"full/below-a-file", false},
                                                  {"loop-a", true}};
    for (const auto& [name, exists] : cases)
        EXPECT_EQ(Engine::Files::FileExists(folder.File(name)), exists) << name;
}

TEST_F(FileSystemTest, PathExistsForAnythingThatIsThere)
{
    WritePlain(folder.File("file"), "x");
    std::filesystem::create_directory(folder.File("sub"));
    // Opening a pipe for reading waits for a writer, and none ever comes here, so the check has to
    // manage without such an open.
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.File("missing"), folder.File("dangling"));
    std::filesystem::create_symlink(folder.File("loop-b"), folder.File("loop-a"));
    std::filesystem::create_symlink(folder.File("loop-a"), folder.File("loop-b"));

    // Unlike FileExists, folders and pipes count here. Links are followed: "dangling" is an entry
    // in the folder, yet it is reported as absent because its target is missing.
    const std::pair<const char*, bool> cases[] = {
        {"file", true},     {"sub", true},       {"pipe", true},    {"loop-a", true},
        {"missing", false}, {"dangling", false}, {"file/x", false}, {"sub/missing", false}};
    for (const auto& [name, exists] : cases)
        EXPECT_EQ(Engine::Files::PathExists(folder.File(name)), exists) << name;
}

// The expected messages below spell this number out as "longer than 64 bytes", so both have to
// change together.
constexpr std::size_t READ_LIMIT = 64;

TEST_F(FileSystemTest, ReadRegularFileReadsUpToTheLimit)
{
    // The limit is inclusive: 64 bytes are read, and the next test has 65 refused.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, READ_LIMIT})
    {
        const std::string text(size, 'a');
        WritePlain(save, text);
        EXPECT_EQ(Engine::Files::ReadRegularFile(save, READ_LIMIT), text) << size;
    }
}

TEST_F(FileSystemTest, ReadRegularFileRefusesAnythingElseWithoutWaitingOnIt)
{
    struct Case
    {
        const char* name;
        // Called when its case starts, so the object exists only from then on.
        std::function<std::string(const std::string& folder)> make; // returns the path to read
        // 0 where the refusal rests on the kind of file and no system error lies behind it.
        int errorCode;
        const char* reason;
    };
    const Case cases[] = {
        {"a file one byte over the limit",
         [](const std::string& at)
         {
             std::ofstream(at + "/long") << std::string(READ_LIMIT + 1, 'a');
             return at + "/long";
         },
         EFBIG, "longer than 64 bytes"},
        // A file that claims no length but has more to read, as files of /proc do.
        {"a file that reads longer than it claims",
         [](const std::string&) { return std::string("/proc/self/maps"); }, EFBIG, "longer than 64 bytes"},
        {"a folder",
         [](const std::string& at)
         {
             std::filesystem::create_directory(at + "/sub");
             return at + "/sub";
         },
         0, "a folder"},
        {"a named pipe without a writer",
         [](const std::string& at)
         {
             // An ASSERT macro returns without a value and would not compile in a lambda that
             // returns a string.
             EXPECT_EQ(::mkfifo((at + "/pipe").c_str(), 0600), 0);
             return at + "/pipe";
         },
         0, "a named pipe"},
        {"a link to an endless device",
         [](const std::string& at)
         {
             // The link is followed and its target judged: the reason speaks of the device, not of
             // a link. Reading it to the end would never finish.
             std::filesystem::create_symlink("/dev/zero", at + "/zero");
             return at + "/zero";
         },
         0, "a character device"},
        {"a missing file", [](const std::string& at) { return at + "/missing"; }, ENOENT,
         "No such file or directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = c.make(folder.Path());
        try
        {
            Engine::Files::ReadRegularFile(path, READ_LIMIT);
            ADD_FAILURE() << "the read should have been refused";
        }
        catch (const FileError& error)
        {
            EXPECT_EQ(error.Path(), path);
            EXPECT_EQ(error.ErrorCode(), c.errorCode);
            EXPECT_THAT(error.what(), HasSubstr("'" + path + "'"));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
}

TEST_F(FileSystemTest, RemoveStaleTemporariesRemovesOnlyTheTemporariesOfThatFile)
{
    // Names of the accepted form, the file's name, ".tmp-" and two numbers joined by a dash. The
    // third carries this process's own id, which does not spare it.
    const std::vector<std::string> stale = {"save.json.tmp-4242-0", "save.json.tmp-1-17",
                                            "save.json.tmp-" + std::to_string(::getpid()) + "-3"};
    // Near misses that must survive: another file's temporary, a missing or non-numeric part, a
    // third number, or text after the second number. A looser pattern would delete files that are
    // not temporaries.
    const std::vector<std::string> kept = {"other.json",
                                           "other.json.tmp-1-2",
                                           "save.json",
                                           "save.json.broken-20260101-000000",
                                           "save.json.tmp-",
                                           "save.json.tmp-1-",
                                           "save.json.tmp--1",
                                           "save.json.tmp-1-2-3",
                                           "save.json.tmp-a-1",
                                           "save.json.tmp-12",
                                           "save.json.tmp-9-9.bak",
                                           "save.json.tmp-7-7-dir"};
    for (const std::string& name : stale)
        WritePlain(folder.File(name), "partial");
    for (const std::string& name : kept)
        WritePlain(folder.File(name), "kept");
    // A folder with a temporary's name is not a temporary.
    std::filesystem::create_directory(folder.File("save.json.tmp-5-5"));

    // The result counts the files removed, 3 here, and leaves out the folder with a matching name.
    EXPECT_EQ(Engine::Files::RemoveStaleTemporaries(save), stale.size());

    std::vector<std::string> expected = kept;
    expected.push_back("save.json.tmp-5-5");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    // A second run finds nothing more to do, although the folder with a matching name is still
    // there.
    EXPECT_EQ(Engine::Files::RemoveStaleTemporaries(save), 0u);
}

// A folder that cannot be listed is an error and not a count of zero, so callers must be ready for
// the exception.
TEST_F(FileSystemTest, RemoveStaleTemporariesNamesAFolderThatCannotBeListed)
{
    const std::string path = folder.File("missing/save.json");
    try
    {
        Engine::Files::RemoveStaleTemporaries(path);
        FAIL() << "the folder should not have been listed";
    }
    catch (const FileError& error)
    {
        EXPECT_EQ(error.ErrorCode(), ENOENT);
        EXPECT_THAT(error.what(), HasSubstr(path));
    }
}

TEST_F(FileSystemTest, MoveFileRenamesTheFile)
{
    WritePlain(save, "broken");

    Engine::Files::MoveFile(save, folder.File("aside"));

    EXPECT_FALSE(Engine::Files::FileExists(save));
    EXPECT_EQ(Engine::Files::ReadAllText(folder.File("aside")), "broken");
}

TEST_F(FileSystemTest, MoveFileRefusesToReplaceAnExistingFile)
{
    WritePlain(save, "broken");
    WritePlain(folder.File("aside"), "earlier");

    try
    {
        // A plain POSIX rename would silently replace "aside". The move has to fail with EEXIST
        // instead and leave both files as they were, which the last two checks confirm.
        Engine::Files::MoveFile(save, folder.File("aside"));
        FAIL() << "the move should have been refused";
    }
    catch (const FileError& error)
    {
        EXPECT_EQ(error.ErrorCode(), EEXIST);
        EXPECT_THAT(error.what(), HasSubstr(save));
        EXPECT_THAT(error.what(), HasSubstr(folder.File("aside")));
    }
    EXPECT_EQ(Engine::Files::ReadAllText(save), "broken");
    EXPECT_EQ(Engine::Files::ReadAllText(folder.File("aside")), "earlier");
}

TEST_F(FileSystemTest, UniqueSiblingPathStampsUtcTimeAndCountsPastTakenNames)
{
    using namespace std::chrono;
    // A system clock time of 2026-12-30 06:15:00 UTC. Passing it in makes the stamp predictable:
    // "20261230", then "061500".
    const auto when = sys_days{year{2026} / December / 30} + hours{6} + minutes{15};
    const std::string first = save + ".broken-20261230-061500";

    EXPECT_EQ(Engine::Files::UniqueSiblingPath(save, "broken", when), first);
    WritePlain(first, "");
    // The count starts at 2, the unnumbered name being the first.
    EXPECT_EQ(Engine::Files::UniqueSiblingPath(save, "broken", when), first + "-2");
    // A folder takes a name just as a file does, so the search moves on to "-3".
    std::filesystem::create_directory(first + "-2");
    EXPECT_EQ(Engine::Files::UniqueSiblingPath(save, "broken", when), first + "-3");
}

} // namespace
