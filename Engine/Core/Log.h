#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

struct LogEntry
{
    LogLevel level;
    std::string message;
};

// The engine's log. Every line is passed to the sinks and, by default, echoed to standard error. The
// latest lines are kept for tests to read: at most MAX_KEPT, the older half going when it is full, so
// that a long session's log does not grow without end.
class Logger
{
public:
    using Sink = std::function<void(const LogEntry&)>;
    static constexpr std::size_t MAX_KEPT = 1000;

    void Write(LogLevel level, std::string message);
    void AddSink(Sink sink) { _sinks.push_back(std::move(sink)); }
    void SetEcho(bool echo) noexcept { _echo = echo; }

    const std::vector<LogEntry>& Entries() const noexcept { return _entries; }
    bool Contains(std::string_view text) const;
    void ClearEntries() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    std::vector<Sink> _sinks;
    bool _echo = true;
};

namespace Log
{
// Write to the current runtime's log (to standard error when no runtime exists).
void Info(std::string message);
void Warning(std::string message);
void Error(std::string message);
} // namespace Log

} // namespace Engine
