// Runs in a program of its own: it replaces the global allocation functions to fail large requests,
// as a device under a memory limit does.
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "Game/Services/ServiceTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <new>

namespace
{

// The largest request that is still granted; the maximum value means no limit. It is atomic
// because any thread of the program may allocate while a test changes it.
std::atomic<std::size_t> largestAllocation{std::numeric_limits<std::size_t>::max()};

// A request equal to the limit passes and one byte more throws. A size of 0 is raised to 1,
// because malloc(0) may return null while operator new must return a real pointer.
void* Allocate(std::size_t size)
{
    if (size > largestAllocation.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// The nothrow forms must report failure as null, so the exception is turned into a return value
// here.
void* AllocateOrNull(std::size_t size) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// Fails every allocation larger than `bytes` for one scope.
class ScopedAllocationLimit
{
public:
    // Scopes must not be nested: the destructor lifts the limit altogether and does not restore an
    // outer one.
    explicit ScopedAllocationLimit(std::size_t bytes) { largestAllocation = bytes; }
    ~ScopedAllocationLimit() { largestAllocation = std::numeric_limits<std::size_t>::max(); }
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
};

} // namespace

// The forms of new below share the same check. Their memory comes from malloc, so the matching
// forms of delete must be replaced too and use free.
void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace
{

using Game::MVP::Presentation::Services::SaveLoadService;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class SaveLoadServiceMemoryTest : public GameTests::ServiceTest
{
};

TEST_F(SaveLoadServiceMemoryTest, FileThatExhaustsMemoryWhileParsedIsSetAsideAndTheLoadEnds)
{
    // Each level of nesting costs the parser memory; the record itself never needs a large block.
    const std::string deep(100000, '[');
    // The text is 100000 bytes, below the limit of 262144 set later, so a block for the text alone
    // is still granted.
    WriteSave(deep);
    auto service = std::make_shared<SaveLoadService>(GameTests::MakeSettings());
    service->Initialize();
    bool loaded = false;
    {
        // The limit covers the whole load and ends with the braces, so the checks after it can
        // allocate freely.
        const ScopedAllocationLimit limit(256 * 1024);
        service->TryLoadDataAsync().Forget();
        loaded = host.StepUntil([&] { return service->IsLoadingFinish(); }, 100000);
    }
    ASSERT_TRUE(loaded);

    // A new record with the default stocks of the settings, as on a first run.
    Game::Data::SaveDto expected{0, 0, true, true, true, 2, 0, 3};
    EXPECT_EQ(service->Dto(), expected);
    EXPECT_EQ(ReadSave(), Game::Data::ToJsonText(expected));
    const std::vector<std::string> asides = FilesStartingWith(std::string(GameTests::SAVE_NAME) + ".broken-");
    ASSERT_THAT(asides, SizeIs(1));
    // The original bytes survive under the new name even though they could not be parsed.
    EXPECT_EQ(Engine::Files::ReadAllText(folder.File(asides[0])), deep);
    EXPECT_THAT(LogLines(Engine::LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr(SavePath()), HasSubstr("not enough memory"))));
}

} // namespace
