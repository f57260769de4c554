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

// The numbers a field may take, both ends included.
struct Range {
    double lo;
    double hi;
    constexpr bool holds(double v) const { return v >= lo && v <= hi; }
    // A float against the ends as floats, so an end written in a record (0.01) is inside.
    constexpr bool holds(float v) const { return v >= static_cast<float>(lo) && v <= static_cast<float>(hi); }
    constexpr bool holds(int v) const { return holds(static_cast<double>(v)); }
};

// The ranges the tuning records hold their numbers to: what the game can run on, with room to tune.
namespace range {
// A warning long enough to be seen and short enough to stay a warning.
inline constexpr Range WARNING{0.1, 10.0};
// Any other span of time, never 0, for it divides.
inline constexpr Range TIME{0.01, 30.0};
// A pause that may be none.
inline constexpr Range PAUSE{0.0, 30.0};
// Speeds in px/s and accelerations in px/s², never 0: what moves must get somewhere.
inline constexpr Range SPEED{1.0, 3000.0};
// A speed that may be none (a walker that stands).
inline constexpr Range PACE{0.0, 3000.0};
inline constexpr Range GRAVITY{1.0, 20000.0};
// Distances in px that may be 0, and sizes (boxes, radii, heights) that may not.
inline constexpr Range LENGTH{0.0, 2000.0};
inline constexpr Range SIZE{1.0, 640.0};
// Widths in tiles that may be 0 (a gap, a hole).
inline constexpr Range TILES{0.0, 40.0};
// Shares of something, from none to all.
inline constexpr Range FRACTION{0.0, 1.0};
// Factors on a speed or on damage.
inline constexpr Range FACTOR{0.0, 100.0};
// Angles in degrees.
inline constexpr Range DEGREES{0.0, 180.0};
// Counts of things a pattern makes, at least one, or possibly none.
inline constexpr Range COUNT{1.0, 64.0};
inline constexpr Range SOME{0.0, 64.0};
inline constexpr Range DAMAGE{0.0, 99.0};
inline constexpr Range HEALTH{1.0, 9999.0};
}  // namespace range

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
    // The same within a range (both numbers of a pair): a value outside keeps `out` with one warning
    // naming the field and the range, so a length of 0 never divides and a count never goes negative.
    void integer(std::string_view key, int& out, Range range);
    void real(std::string_view key, float& out, Range range);
    void vec2(std::string_view key, Vec2& out, Range range);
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
    // One warning for a member whose number lies outside `range`.
    void out_of_range(std::string_view key, double value, Range range) const;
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
    // Whether the record holds a non-null member `key`.
    bool present(std::string_view key) const;
    // A ranged read through the plain one.
    template <class T>
    void within(std::string_view key, T& out, Range range, void (RecordReader::*read)(std::string_view, T&));

    const Json& object_;
    std::string where_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace kelvo
