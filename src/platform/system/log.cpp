/*
 * Sends each message to stderr and to the registered sinks. All functions share one state behind a
 * mutex; the console level and switch do not filter what sinks receive.
 */
#include "platform/system/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace skarveld {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool console = true;
};

LogState& State() {
    // Built on first use, so code running during static initialisation can log already.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        default: return "error: ";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Sinks run on a copy, outside the lock, so one may log or remove itself without deadlock. A
    // sink removed meanwhile by another thread may still get this message.
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (state.console && level >= state.consoleLevel) {
            // A string_view need not end in a null character, hence the explicit length.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        }
        sinks = state.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count upwards and are not reused after removal.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

}  // namespace skarveld
