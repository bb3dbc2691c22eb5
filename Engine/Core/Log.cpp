/*
 * Sends the free Log functions' messages to the current runtime's Logger, or straight to standard
 * error when there is none. The Logger echoes a line, stores it in a bounded history, then hands
 * the stored entry to the sinks.
 */
#include "Engine/Core/Log.h"

#include "Engine/Core/Runtime.h"

#include <iostream>

namespace Engine
{

namespace
{
const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "log";
}

void WriteCurrent(LogLevel level, std::string message)
{
    // The runtime stays current until the end of its destructor, so lines logged by destroy hooks
    // still reach its Logger.
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->GetLogger().Write(level, std::move(message));
    else
        std::cerr << '[' << LevelName(level) << "] " << message << '\n';
}
} // namespace

void Logger::Write(LogLevel level, std::string message)
{
    if (_echo)
        std::cerr << '[' << LevelName(level) << "] " << message << '\n';
    // At 1000 entries the oldest 500 go at once, and the new line makes 501, so the shift is paid
    // once per 500 writes.
    if (_entries.size() == MAX_KEPT)
        _entries.erase(_entries.begin(), _entries.begin() + MAX_KEPT / 2);
    _entries.push_back(LogEntry{level, std::move(message)});
    // Sinks get a reference into _entries; one that needs the entry after returning must copy it.
    for (const Sink& sink : _sinks)
        sink(_entries.back());
}

bool Logger::Contains(std::string_view text) const
{
    // A line already trimmed from the history is no longer found.
    for (const LogEntry& entry : _entries)
        if (entry.message.find(text) != std::string::npos)
            return true;
    return false;
}

namespace Log
{
void Info(std::string message)
{
    WriteCurrent(LogLevel::Info, std::move(message));
}
void Warning(std::string message)
{
    WriteCurrent(LogLevel::Warning, std::move(message));
}
void Error(std::string message)
{
    WriteCurrent(LogLevel::Error, std::move(message));
}
} // namespace Log

} // namespace Engine
