#include "engine/core/value.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace kelvo {

namespace {
const Value NULL_VALUE;
const std::string EMPTY_TEXT;
const Value::List EMPTY_LIST;
const Value::Map EMPTY_MAP;
}  // namespace

int64_t Value::as_int(int64_t fallback) const {
    if (type_ == Type::Int) return int_;
    if (type_ == Type::Real) {
        // A real read from a file can be anything: beyond the integer range it saturates, and
        // not-a-number counts as no integer at all.
        constexpr double LIMIT = static_cast<double>(std::numeric_limits<int64_t>::max());  // 2^63
        if (std::isnan(real_)) return fallback;
        if (real_ >= LIMIT) return std::numeric_limits<int64_t>::max();
        if (real_ <= -LIMIT) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(real_);
    }
    return fallback;
}

double Value::as_real(double fallback) const {
    if (type_ == Type::Real) return real_;
    if (type_ == Type::Int) return static_cast<double>(int_);
    return fallback;
}

const std::string& Value::as_text() const { return type_ == Type::Text ? text_ : EMPTY_TEXT; }
const Value::List& Value::as_list() const { return type_ == Type::List ? list_ : EMPTY_LIST; }
const Value::Map& Value::as_map() const { return type_ == Type::Map ? map_ : EMPTY_MAP; }

Value::List& Value::list() {
    if (type_ != Type::List) {
        *this = Value(List{});
    }
    return list_;
}

Value::Map& Value::map() {
    if (type_ != Type::Map) *this = make_map();
    return map_;
}

bool Value::has(std::string_view key) const {
    if (type_ != Type::Map) return false;
    for (const auto& [k, v] : map_)
        if (k == key) return true;
    return false;
}

const Value& Value::get(std::string_view key) const {
    if (type_ != Type::Map) return NULL_VALUE;
    for (const auto& [k, v] : map_)
        if (k == key) return v;
    return NULL_VALUE;
}

Value& Value::set(std::string_view key, Value v) {
    Map& m = map();
    for (auto& [k, old] : m) {
        if (k == key) {
            old = std::move(v);
            return old;
        }
    }
    m.emplace_back(std::string(key), std::move(v));
    return m.back().second;
}

bool Value::erase(std::string_view key) {
    if (type_ != Type::Map) return false;
    for (auto it = map_.begin(); it != map_.end(); ++it) {
        if (it->first == key) {
            map_.erase(it);
            return true;
        }
    }
    return false;
}

size_t Value::size() const {
    if (type_ == Type::List) return list_.size();
    if (type_ == Type::Map) return map_.size();
    return 0;
}

const Value& Value::at(size_t i) const { return (type_ == Type::List && i < list_.size()) ? list_[i] : NULL_VALUE; }

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
        case Type::Int:
            return int_ == o.int_;
        case Type::Real:
            return real_ == o.real_;
        case Type::Text:
            return text_ == o.text_;
        case Type::List:
            return list_ == o.list_;
        case Type::Map:
            return map_ == o.map_;
    }
    return false;
}

std::string Value::debug_string() const {
    switch (type_) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return int_ ? "true" : "false";
        case Type::Int:
            return std::to_string(int_);
        case Type::Real: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", real_);
            return buf;
        }
        case Type::Text:
            return "\"" + text_ + "\"";
        case Type::List: {
            std::string s = "[";
            for (size_t i = 0; i < list_.size(); ++i) s += (i ? ", " : "") + list_[i].debug_string();
            return s + "]";
        }
        case Type::Map: {
            std::string s = "{";
            for (size_t i = 0; i < map_.size(); ++i) s += (i ? ", " : "") + map_[i].first + ": " + map_[i].second.debug_string();
            return s + "}";
        }
    }
    return "?";
}

}  // namespace kelvo
