#pragma once
// RecordReader: typed reads of one packaged JSON record, shared by every record loader of the game
// (paintings, stain rules, pigments). Each record file names its kind in a "type" member, so a file
// of another kind is refused instead of being half-read. A field of the wrong kind keeps its default
// with one Spanish warning naming the file and the field; unknown members are reported the same way,
// which catches misspelt keys in hand-written data.
//
// Include this only from loader .cpp files: it pulls in the JSON library.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/value.h"
#include "engine/io/json.h"

namespace kelvo {

class RecordReader {
public:
    using Json = json::Json;

    // The record object of `path` when it parses and its "type" is `type`; otherwise nullopt with one
    // Spanish log line naming the file. A missing file is logged only when `log_missing`.
    static std::optional<Json> read_typed(const std::string& path, std::string_view type, bool log_missing = true);
    // Like read_typed for a record that may be one of several kinds; `type_out` receives the kind found.
    static std::optional<Json> read_any_of(const std::string& path, const std::vector<std::string_view>& types,
                                           std::string* type_out, bool log_missing = true);
    // The same checks on text already in memory; `where` names it in log lines.
    static std::optional<Json> parse_any_of(const std::string& text, const std::string& where,
                                            const std::vector<std::string_view>& types, std::string* type_out);

    // Reads members of `object`; `where` names the file (and the nested place) in log lines.
    RecordReader(const Json& object, std::string where);

    // Each read leaves `out` as it is when the member is absent or null.
    void text(std::string_view key, std::string& out);
    void integer(std::string_view key, int& out);
    void real(std::string_view key, float& out);
    // A pair of numbers [x, y].
    void vec2(std::string_view key, Vec2& out);
    void flag(std::string_view key, bool& out);
    // "#rrggbb" (or "#rrggbbaa") text, or a list of three or four reals from 0 to 1.
    void color(std::string_view key, Color& out);
    void texts(std::string_view key, std::vector<std::string>& out);
    void colors(std::string_view key, std::vector<Color>& out);
    // The member as a dynamic value, for records another part of the game interprets.
    void value(std::string_view key, Value& out);
    // The raw member (null when absent), marked as read; for fields with a shape of their own.
    const Json* member(std::string_view key);

    // One warning for a member whose value has the wrong kind; `expected` is a Spanish noun phrase.
    void bad_field(std::string_view key, const char* expected) const;
    // Warns about every member no read asked for. Call once, after the last read.
    void report_unknown() const;

    const std::string& where() const { return where_; }

    // Parses one colour value; nullopt for anything that is not a colour.
    // A number the game can hold as a float: finite and within its range (1e300 is refused, not
    // turned into infinity).
    static std::optional<float> real_of(const Json& j);
    static std::optional<Vec2> vec2_of(const Json& j);
    static std::optional<Color> parse_color(const Json& j);

private:
    const Json& object_;
    std::string where_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace kelvo
