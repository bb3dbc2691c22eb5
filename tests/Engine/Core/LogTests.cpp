/*
 * Writes far more lines than a Logger keeps and checks that sinks hear them all while the stored
 * entries stay a bounded, ordered tail.
 */
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using Engine::Logger;

TEST(LoggerTest, KeepsTheLatestLinesWithinItsBoundWhileEverySinkHearsEveryLine)
{
    Logger logger;
    logger.SetEcho(false);
    std::size_t heard = 0;
    logger.AddSink([&](const Engine::LogEntry&) { ++heard; });
    const std::size_t written = 10 * Logger::MAX_KEPT + 7;
    for (std::size_t i = 0; i < written; ++i)
        logger.Write(Engine::LogLevel::Info, "line " + std::to_string(i));

    EXPECT_EQ(heard, written);
    EXPECT_LE(logger.Entries().size(), Logger::MAX_KEPT);
    // The lower limit leaves the logger free to drop old lines in bulk, as long as at least half
    // the bound remains after a trim.
    EXPECT_GE(logger.Entries().size(), Logger::MAX_KEPT / 2);
    EXPECT_EQ(logger.Entries().back().message, "line " + std::to_string(written - 1));
    // The kept lines are the latest ones, in order.
    const std::size_t first = written - logger.Entries().size();
    for (std::size_t i = 0; i < logger.Entries().size(); ++i)
        ASSERT_EQ(logger.Entries()[i].message, "line " + std::to_string(first + i));
    EXPECT_TRUE(logger.Contains("line " + std::to_string(written - 1)));
    EXPECT_FALSE(logger.Contains("line 0"));
}

} // namespace
