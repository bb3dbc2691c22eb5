/*
 * Checks that file reads run off the main thread, that frames go on meanwhile, and that the
 * awaiting code resumes on the main thread inside a frame. A test starts a read, steps headless
 * frames until its task completes, then looks at the result or at the stored error. Named pipes
 * stand in for slow files, because opening one blocks until its other end is opened too.
 */
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Task.h"
#include "Engine/Files/FileError.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/TemporaryFolder.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

using ::testing::HasSubstr;

struct Resumption
{
    std::thread::id thread;
    bool inFrame = false;
    std::string text;
};

class AsyncReadTest : public ::testing::Test
{
protected:
    // Awaits the read and notes where the caller came back.
    Engine::Task<> ReadAndRecord(std::string path)
    {
        std::string text = co_await Engine::Files::ReadAllTextAsync(std::move(path));
        // Evaluated right after the co_await, so the thread and the frame flag describe the point
        // of resumption.
        resumed = Resumption{std::this_thread::get_id(), runtime.IsInFrame(), std::move(text)};
    }

    // Headless frames take no time, so a busy machine may not have run the worker within any fixed
    // number of them: give the worker the processor between frames, up to a generous bound.
    template <class T> bool RunUntilDone(const Engine::Task<T>& task)
    {
        // Each check of an unfinished task sleeps at least 1 ms, so 30000 of them give the worker
        // about 30 s or more. False means the bound ran out.
        return host.StepUntil(
            [&]
            {
                if (!task.IsCompleted())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return task.IsCompleted();
            },
            30000);
    }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime};
    Engine::Files::TemporaryFolder folder;
    // Stays empty until the awaiting code has resumed, which is how a test sees that the call
    // returned first.
    std::optional<Resumption> resumed;
};

TEST_F(AsyncReadTest, CallerResumesOnTheMainThreadAtAFrameNotInsideTheCall)
{
    const std::string path = folder.File("save.json");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the read starts.
    std::ofstream(path) << R"({"Level":4})";

    Engine::Task<> reader = ReadAndRecord(path);
    EXPECT_FALSE(resumed.has_value());

    ASSERT_TRUE(RunUntilDone(reader));
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->thread, std::this_thread::get_id());
    EXPECT_TRUE(resumed->inFrame);
    EXPECT_EQ(resumed->text, R"({"Level":4})");
}

TEST_F(AsyncReadTest, FramesGoOnWhileTheReadWaitsForData)
{
    // Opening a pipe blocks until a writer comes: a read on the main thread would never return.
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable returned;
    bool callReturned = false;
    // Keeps a blocking call from hanging the test: if the flag is still unset after 30 s, this
    // thread writes to the pipe and so releases the reader.
    std::thread rescuer(
        [&]
        {
            std::unique_lock lock(mutex);
            if (!returned.wait_for(lock, std::chrono::seconds(30), [&] { return callReturned; }))
                std::ofstream(pipe) << "rescued";
        });

    Engine::Task<std::string> read = Engine::Files::ReadAllTextAsync(pipe);
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the change cannot fall between the waiter's check and its sleep
        // and be missed.
        callReturned = true;
    }
    returned.notify_one();
    // Joined before the test writes, so the rescuer cannot add text of its own to the pipe later.
    rescuer.join();

    host.StepFrames(3);
    EXPECT_FALSE(read.IsCompleted());
    // Opening for writing waits until the worker has the read end open. Closing the stream then
    // gives the reader its end of file.
    std::ofstream(pipe) << "late text";
    ASSERT_TRUE(RunUntilDone(read));
    EXPECT_EQ(read.GetResult(), "late text");
}

TEST_F(AsyncReadTest, RegularFileReadEndsAtOnceOnAPipeWithoutAWriter)
{
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    Engine::Task<std::string> read = Engine::Files::ReadRegularFileAsync(pipe, 1024);
    // Kept in a variable and asserted later, because a failed assertion here would leave the test
    // before the worker is released.
    const bool done = RunUntilDone(read);
    if (!done)
    {
        // Release a worker stuck in opening the pipe, so that the runtime can shut down.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK, opening for writing fails at once if nobody is reading, so the result
        // may be negative. Opening and closing again is enough to unblock a waiting reader.
        if (writer >= 0)
            ::close(writer);
        RunUntilDone(read);
    }
    ASSERT_TRUE(done);
    ASSERT_TRUE(read.IsFaulted());
    try
    {
        read.GetResult();
    }
    catch (const Engine::Files::FileError& error)
    {
        EXPECT_EQ(error.Path(), pipe);
        EXPECT_THAT(error.what(), HasSubstr("a named pipe"));
    }
}

TEST_F(AsyncReadTest, RegularFileReadResumesWithTheText)
{
    const std::string path = folder.File("save.json");
    std::ofstream(path) << R"({"Level":4})";

    Engine::Task<std::string> read = Engine::Files::ReadRegularFileAsync(path, 1024);
    EXPECT_FALSE(read.IsCompleted());
    ASSERT_TRUE(RunUntilDone(read));
    EXPECT_EQ(read.GetResult(), R"({"Level":4})");
}

TEST_F(AsyncReadTest, MissingFileFailsTheTaskNamingThePath)
{
    const std::string path = folder.File("missing.json");

    Engine::Task<std::string> read = Engine::Files::ReadAllTextAsync(path);
    // The missing file did not make the call itself throw: the error waits in the task until
    // GetResult rethrows it.
    ASSERT_TRUE(RunUntilDone(read));

    ASSERT_TRUE(read.IsFaulted());
    try
    {
        read.GetResult();
        FAIL() << "the read should have failed";
    }
    catch (const Engine::Files::FileError& error)
    {
        EXPECT_EQ(error.Path(), path);
        EXPECT_THAT(error.what(), HasSubstr("'" + path + "'"));
        EXPECT_THAT(error.what(), HasSubstr("No such file or directory"));
    }
}

} // namespace
