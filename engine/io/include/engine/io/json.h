#pragma once
// Reading packaged JSON records. Keep this header out of widely included headers: the JSON library
// is slow to compile, so record loaders include it in their .cpp only.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/value.h"

namespace kelvo::json {

using Json = nlohmann::ordered_json;

// Parses the file. A missing file yields nullopt quietly unless `log_missing`; a syntax error
// yields nullopt and one Spanish log line naming the file and the position.
std::optional<Json> read_file(const std::string& path, bool log_missing = true);
std::optional<Json> parse(const std::string& text, const std::string& what_for_log);

// Conversions between JSON and the engine's dynamic Value (maps keep their order).
Value to_value(const Json& j);
Json from_value(const Value& v);

}  // namespace kelvo::json
