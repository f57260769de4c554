#pragma once
// A dynamic value for data records and stored files: null, bool, int, real, text, list or ordered map.
// Maps keep insertion order, so a file written from a Value lists its keys in first-set order.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {

class Value {
public:
    enum class Type { Null, Bool, Int, Real, Text, List, Map };
    using List = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;
    using Map = std::vector<Entry>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
    Value(int i) : type_(Type::Int), int_(i) {}
    Value(int64_t i) : type_(Type::Int), int_(i) {}
    Value(double r) : type_(Type::Real), real_(r) {}
    Value(float r) : type_(Type::Real), real_(r) {}
    Value(const char* s) : type_(Type::Text), text_(s) {}
    Value(std::string s) : type_(Type::Text), text_(std::move(s)) {}
    Value(std::string_view s) : type_(Type::Text), text_(s) {}
    Value(List l) : type_(Type::List), list_(std::move(l)) {}

    static Value make_list() { return Value(List{}); }
    static Value make_map() {
        Value v;
        v.type_ = Type::Map;
        return v;
    }
    static Value from_map(Map m) {
        Value v = make_map();
        v.map_ = std::move(m);
        return v;
    }

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_bool() const { return type_ == Type::Bool; }
    bool is_int() const { return type_ == Type::Int; }
    bool is_real() const { return type_ == Type::Real; }
    bool is_number() const { return type_ == Type::Int || type_ == Type::Real; }
    bool is_text() const { return type_ == Type::Text; }
    bool is_list() const { return type_ == Type::List; }
    bool is_map() const { return type_ == Type::Map; }

    // Typed reads with a fallback for a value of another type. Ints and reals convert into each other.
    bool as_bool(bool fallback = false) const { return type_ == Type::Bool ? int_ != 0 : fallback; }
    int64_t as_int(int64_t fallback = 0) const;
    double as_real(double fallback = 0.0) const;
    const std::string& as_text() const;  // empty text for non-text values
    std::string as_text(std::string_view fallback) const { return is_text() ? text_ : std::string(fallback); }
    const List& as_list() const;  // empty list for non-lists
    const Map& as_map() const;    // empty map for non-maps
    List& list();                 // turns the value into a list if it is not one
    Map& map();                   // turns the value into a map if it is not one

    // Map access. get() on a missing key or a non-map returns a shared null value.
    bool has(std::string_view key) const;
    const Value& get(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return get(key); }
    // Sets (replacing in place, keeping the key's first position) or appends a key.
    Value& set(std::string_view key, Value v);
    bool erase(std::string_view key);

    // List access.
    size_t size() const;
    const Value& at(size_t i) const;
    void push_back(Value v) { list().push_back(std::move(v)); }

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    // A short readable form for logs and test failures (not a file format).
    std::string debug_string() const;

private:
    Type type_ = Type::Null;
    int64_t int_ = 0;
    double real_ = 0.0;
    std::string text_;
    List list_;
    Map map_;
};

}  // namespace kelvo
