#include "engine/io/json.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace kelvo::json {

std::optional<Json> parse(const std::string& text, const std::string& what) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        log_error("JSON mal formado en «%s» (byte %zu).", what.c_str(), static_cast<size_t>(e.byte));
    } catch (const Json::exception&) {
        // Well-formed text the reader still refuses, such as a number too large for a real.
        log_error("JSON ilegible en «%s»: contiene un número fuera de rango.", what.c_str());
    }
    return std::nullopt;
}

std::optional<Json> read_file(const std::string& path, bool log_missing) {
    auto text = files::read_text(path);
    if (!text) {
        if (log_missing) log_error("No se pudo leer «%s».", path.c_str());
        return std::nullopt;
    }
    return parse(*text, path);
}

Value to_value(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return Value{};
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned: {
            // Above the signed range a cast would wrap to a negative number; a real keeps the size.
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<int64_t>(u));
        }
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value v = Value::make_list();
            for (const auto& e : j) v.push_back(to_value(e));
            return v;
        }
        case Json::value_t::object: {
            Value v = Value::make_map();
            for (auto it = j.begin(); it != j.end(); ++it) v.set(it.key(), to_value(it.value()));
            return v;
        }
        default:
            return Value{};
    }
}

Json from_value(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return v.as_bool();
        case Value::Type::Int:
            return v.as_int();
        case Value::Type::Real:
            return v.as_real();
        case Value::Type::Text:
            return v.as_text();
        case Value::Type::List: {
            Json a = Json::array();
            for (const auto& e : v.as_list()) a.push_back(from_value(e));
            return a;
        }
        case Value::Type::Map: {
            Json o = Json::object();
            for (const auto& [k, e] : v.as_map()) o[k] = from_value(e);
            return o;
        }
    }
    return nullptr;
}

}  // namespace kelvo::json
