#pragma once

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

// The engine's log. Every line is kept (tests read them) and passed to the sinks; by default it is
// also echoed to standard error.
class Logger
{
public:
    using Sink = std::function<void(const LogEntry&)>;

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
