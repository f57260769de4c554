/*
 * Loads a JSON record, refuses one of the wrong kind, and copies its members one at a time into
 * variables that already hold defaults. The static entry points all pass through check_type, which
 * hands back the parsed object or nothing. A reader built on that object then fetches its members
 * through member(), which notes each key asked for, so report_unknown can name the leftovers at
 * the end. The reader keeps only a reference to the object, so the object must outlive it.
 */
#include "game/records/record_reader.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace kelvo {

namespace {

// Takes the parse result by value and gives the same object back when its kind is among `types`;
// every refusal after a successful parse logs one line. `type_out` is written only on success, so
// a caller must not read it after nullopt.
std::optional<RecordReader::Json> check_type(std::optional<RecordReader::Json> j, const std::string& where,
                                             const std::vector<std::string_view>& types, std::string* type_out) {
    if (!j) return std::nullopt;  // json::read_file / parse already logged the reason
    if (!j->is_object()) {
        log_error("«%s»: el registro no es un objeto JSON; se omite.", where.c_str());
        return std::nullopt;
    }
    auto t = j->find("type");
    // The string test must come before get_ref below, which throws when the value holds another
    // kind.
    if (t == j->end() || !t->is_string()) {
        log_error("«%s»: el registro no dice su tipo (miembro \"type\"); se omite.", where.c_str());
        return std::nullopt;
    }
    const std::string& type = t->get_ref<const std::string&>();
    for (std::string_view want : types) {
        if (type == want) {
            if (type_out) *type_out = type;
            return j;
        }
    }
    std::string wanted;
    // Joins the accepted kinds for the message: two kinds A and B become "A o B", and a single
    // kind stands alone.
    for (std::string_view want : types) wanted += (wanted.empty() ? "" : " o ") + std::string(want);
    log_error("«%s»: se esperaba un registro %s y es de tipo «%s»; se omite.", where.c_str(), wanted.c_str(), type.c_str());
    return std::nullopt;
}

// The number of a value that lies outside `range` (a pair's first one out), or nothing when it is in.
std::optional<double> outside(int v, Range range) { return range.holds(v) ? std::nullopt : std::optional<double>(v); }
// The value stays a float so that Range::holds compares it with float ends. Widened to double,
// 0.01f is about 0.0099999998 and would fall below a lower end of 0.01.
std::optional<double> outside(float v, Range range) { return range.holds(v) ? std::nullopt : std::optional<double>(v); }
// y is looked at only when x is inside, so a pair gives at most one warning: (0, 700) against 1 to
// 640 reports 0.
std::optional<double> outside(Vec2 v, Range range) {
    if (auto x = outside(v.x, range)) return x;
    return outside(v.y, range);
}

}  // namespace

std::optional<RecordReader::Json> RecordReader::read_typed(const std::string& path, std::string_view type, bool log_missing) {
    return read_any_of(path, {type}, nullptr, log_missing);
}

std::optional<RecordReader::Json> RecordReader::read_any_of(const std::string& path, const std::vector<std::string_view>& types,
                                                            std::string* type_out, bool log_missing) {
    return check_type(json::read_file(path, log_missing), path, types, type_out);
}

std::optional<RecordReader::Json> RecordReader::parse_any_of(const std::string& text, const std::string& where,
                                                             const std::vector<std::string_view>& types, std::string* type_out) {
    return check_type(json::parse(text, where), where, types, type_out);
}

// "type" counts as read from the start, since check_type has dealt with it and report_unknown
// would otherwise list it as a stray field.
RecordReader::RecordReader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
    read_.insert("type");
}

// The key is marked before the lookup, so a field that is absent or null still counts as known.
// The pointer returned leads into the record itself and is valid only as long as that object is.
const RecordReader::Json* RecordReader::member(std::string_view key) {
    read_.emplace(key);
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

void RecordReader::bad_field(std::string_view key, const char* expected) const {
    // A string_view need not end in a zero byte, so the key is printed with its length, which
    // "%.*s" expects as an int.
    log_warning("«%s»: el campo «%.*s» no es %s; se usa el valor por defecto.", where_.c_str(), static_cast<int>(key.size()),
                key.data(), expected);
}

void RecordReader::out_of_range(std::string_view key, double value, Range range) const {
    log_warning("«%s»: el campo «%.*s» vale %g, fuera de %g a %g; se usa el valor por defecto.", where_.c_str(),
                static_cast<int>(key.size()), key.data(), value, range.lo, range.hi);
}

void RecordReader::report_unknown() const {
    if (!object_.is_object()) return;
    // Walks this object's own keys only; a nested object needs a reader of its own to have its
    // members checked.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (!read_.count(it.key())) log_warning("«%s»: campo desconocido «%s»; se ignora.", where_.c_str(), it.key().c_str());
    }
}

void RecordReader::text(std::string_view key, std::string& out) {
    const Json* j = member(key);
    if (!j) return;
    if (j->is_string())
        out = j->get<std::string>();
    else
        bad_field(key, "un texto");
}

void RecordReader::integer(std::string_view key, int& out) {
    const Json* j = member(key);
    if (!j) return;
    if (j->is_number_integer()) {
        int64_t v = j->get<int64_t>();
        // Read as 64 bits first, so 3000000000 is refused here instead of being wrapped into an
        // int.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
    } else if (j->is_number_float()) {
        // Hand-written data sometimes says 3.0 for 3; a whole real is taken, a fraction is not.
        double d = j->get<double>();
        // The 2e9 limit lies below the largest int (2147483647), which keeps the cast defined. So
        // 3.0 gives 3, 3.5 is refused, and 2.1e9 written as a real is refused although 2100000000
        // written as an integer is taken.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2e9) {
            out = static_cast<int>(d);
            return;
        }
    }
    bad_field(key, "un número entero");
}

std::optional<float> RecordReader::real_of(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Tested while still a double, because narrowing a value beyond the float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vec2> RecordReader::vec2_of(const Json& j) {
    if (!j.is_array() || j.size() != 2) return std::nullopt;
    const std::optional<float> x = real_of(j[0]), y = real_of(j[1]);
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

void RecordReader::real(std::string_view key, float& out) {
    const Json* j = member(key);
    if (!j) return;
    if (auto v = real_of(*j))
        out = *v;
    else
        bad_field(key, "un número");
}

// Unlike member(), this leaves the key unmarked; within() calls it after the plain read has
// already marked it.
bool RecordReader::present(std::string_view key) const {
    if (!object_.is_object()) return false;
    auto it = object_.find(key);
    return it != object_.end() && !it->is_null();
}

template <class T>
void RecordReader::within(std::string_view key, T& out, Range range, void (RecordReader::*read)(std::string_view, T&)) {
    // The plain read works on a copy, so `out` never holds a refused number. With `out` at 3 and a
    // range of 1 to 64, a record saying 0 makes v 0, logs the warning and leaves 3.
    T v = out;
    (this->*read)(key, v);
    // An absent or null member is not judged, so a default that lies outside the range stays
    // without a warning.
    const std::optional<double> off = present(key) ? outside(v, range) : std::nullopt;
    if (off)
        out_of_range(key, *off, range);
    else
        out = v;
}

// The parameter type of within() picks the overload without a range from the two that share this
// name, so the call does not come back here.
void RecordReader::integer(std::string_view key, int& out, Range range) { within<int>(key, out, range, &RecordReader::integer); }
void RecordReader::real(std::string_view key, float& out, Range range) { within<float>(key, out, range, &RecordReader::real); }
void RecordReader::vec2(std::string_view key, Vec2& out, Range range) { within<Vec2>(key, out, range, &RecordReader::vec2); }

void RecordReader::vec2(std::string_view key, Vec2& out) {
    const Json* j = member(key);
    if (!j) return;
    if (auto v = vec2_of(*j))
        out = *v;
    else
        bad_field(key, "un par de números [x, y]");
}

// The phrase completes bad_field's "no es %s", hence "no es true ni false". The numbers 0 and 1
// are not taken as booleans.
void RecordReader::flag(std::string_view key, bool& out) {
    const Json* j = member(key);
    if (!j) return;
    if (j->is_boolean())
        out = j->get<bool>();
    else
        bad_field(key, "true ni false");
}

std::optional<Color> RecordReader::parse_color(const Json& j) {
    if (j.is_string()) return Color::parse_hex(j.get_ref<const std::string&>());
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
    // Alpha starts at 1, so a list of three numbers gives an opaque colour. The size test above
    // keeps the index within these four slots.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < j.size(); ++i) {
        const std::optional<float> v = real_of(j[i]);
        if (!v) return std::nullopt;
        c[i] = *v;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

void RecordReader::color(std::string_view key, Color& out) {
    const Json* j = member(key);
    if (!j) return;
    if (auto c = parse_color(*j))
        out = *c;
    else
        bad_field(key, "un color (\"#rrggbb\" o [r, g, b, a])");
}

void RecordReader::texts(std::string_view key, std::vector<std::string>& out) {
    const Json* j = member(key);
    if (!j) return;
    if (!j->is_array()) {
        bad_field(key, "una lista de textos");
        return;
    }
    // Collected aside, so one bad element leaves `out` whole and ends the read with a single
    // warning. An empty array is valid and empties `out`.
    std::vector<std::string> list;
    for (const Json& e : *j) {
        if (!e.is_string()) {
            bad_field(key, "una lista de textos");
            return;
        }
        list.push_back(e.get<std::string>());
    }
    out = std::move(list);
}

void RecordReader::colors(std::string_view key, std::vector<Color>& out) {
    const Json* j = member(key);
    if (!j) return;
    std::vector<Color> list;
    if (j->is_array()) {
        for (const Json& e : *j) {
            auto c = parse_color(e);
            if (!c) {
                list.clear();
                break;
            }
            list.push_back(*c);
        }
        // An empty list here means either an empty array, which is accepted and empties `out`, or
        // a bad element that cleared it. Checking the array itself tells them apart: two good
        // colours followed by a bad one end in the warning.
        if (!list.empty() || j->empty()) {
            out = std::move(list);
            return;
        }
    }
    bad_field(key, "una lista de colores");
}

// Any kind of value is accepted, so this read never warns; judging the content is left to whoever
// uses it.
void RecordReader::value(std::string_view key, Value& out) {
    const Json* j = member(key);
    if (j) out = json::to_value(*j);
}

}  // namespace kelvo
