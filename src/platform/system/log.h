#pragma once
/// The game's log: one line per event, to the console and to whoever listens (tests count errors).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace skarveld {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Adds a listener and returns its id. Listeners may be called from any thread.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// The lowest level that reaches the console (stderr); Info by default.
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace skarveld
