#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace kelvo {

namespace {

// The log is one of the few process-wide things: any thread (the updater's digest worker) may log.
struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel level = LogLevel::Info;
};

LogState& state() {
    static LogState s;
    return s;
}

void emit(LogLevel level, const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, fmt, args);

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (level < s.level) return;
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "ERROR: " : (level == LogLevel::Warning ? "AVISO: " : "");
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

}  // namespace

void log_info(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    emit(LogLevel::Info, fmt, a);
    va_end(a);
}

void log_warning(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    emit(LogLevel::Warning, fmt, a);
    va_end(a);
}

void log_error(const char* fmt, ...) {
    va_list a;
    va_start(a, fmt);
    emit(LogLevel::Error, fmt, a);
    va_end(a);
}

void set_log_level(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}

LogSink set_log_sink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    LogSink old = std::move(state().sink);
    state().sink = std::move(sink);
    return old;
}

}  // namespace kelvo
