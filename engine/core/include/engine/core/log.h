#pragma once
// The error log: printf-style lines in UTF-8 to stderr. Data and file problems are logged here in
// Spanish with the file name, then the caller falls back to a default.

#include <functional>
#include <string>

namespace kelvo {

enum class LogLevel { Info, Warning, Error };

void log_info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Lines below this level are dropped (default: Info, everything shown).
void set_log_level(LogLevel level);

// Replaces where lines go (tests capture them); an empty function restores stderr.
// Returns the previous sink so a scope can put it back.
using LogSink = std::function<void(LogLevel, const std::string&)>;
LogSink set_log_sink(LogSink sink);

}  // namespace kelvo
