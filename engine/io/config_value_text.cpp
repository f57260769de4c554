// The one-line text form of a stored value. Kept apart from the store so the fuzzer and the tests can
// hit the reader directly.

#include <charconv>
#include <cmath>
#include <cstdint>

#include "config_value_reader.h"
#include "engine/io/config_file.h"

namespace kelvo {

namespace {

// Deeper lists and records than this are refused: a hostile file must not exhaust the stack.
constexpr int MAX_DEPTH = 64;

// Writes a quoted string on a single line: line breaks and other control characters become escapes
// that read_text undoes.
void append_text(std::string& out, std::string_view s) {
    static const char HEX[] = "0123456789abcdef";
    out.push_back('"');
    // The bytes are taken as unsigned. With a signed char, UTF-8 bytes from 0x80 up would be
    // negative and fall under the c < 0x20 test.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out.push_back(HEX[c >> 4]);
                    out.push_back(HEX[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

void append_real(std::string& out, double r) {
    // NaN and the infinities are written as the bare words that read_value looks for, since its
    // number branch accepts only digits, signs, points and exponents.
    if (std::isnan(r)) {
        out += "nan";
        return;
    }
    if (std::isinf(r)) {
        out += r < 0 ? "-inf" : "inf";
        return;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, r);
    // to_chars writes no terminator, so the string's end comes from res.ptr.
    std::string s(buf, res.ptr);
    // Shortest round-trip form, but always with a fractional part so it reads back as a real.
    size_t e = s.find('e');
    // The ".0" has to go before any exponent. 3 becomes "3.0", which would otherwise read back as
    // an integer, and "1e+22" becomes "1.0e+22".
    std::string mantissa = e == std::string::npos ? s : s.substr(0, e);
    if (mantissa.find('.') == std::string::npos) mantissa += ".0";
    out += mantissa;
    if (e != std::string::npos) out += s.substr(e);
}

// Nested lists and maps are written by recursion, all on one line, because the file form gives
// each value a single line.
void append_value(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            out += "null";
            break;
        case Value::Type::Bool:
            out += v.as_bool() ? "true" : "false";
            break;
        case Value::Type::Int:
            out += std::to_string(v.as_int());
            break;
        case Value::Type::Real:
            append_real(out, v.as_real());
            break;
        case Value::Type::Text:
            append_text(out, v.as_text());
            break;
        case Value::Type::List: {
            out.push_back('[');
            bool first = true;
            for (const Value& item : v.as_list()) {
                // The separator goes before each item but the first. A trailing comma would make
                // the text unreadable, as the reader expects a value after each comma.
                if (!first) out += ", ";
                first = false;
                append_value(out, item);
            }
            out.push_back(']');
            break;
        }
        case Value::Type::Map: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, item] : v.as_map()) {
                if (!first) out += ", ";
                first = false;
                // Map keys are quoted even when simple, because the reader accepts them only
                // through read_text.
                append_text(out, key);
                out += ": ";
                append_value(out, item);
            }
            out.push_back('}');
            break;
        }
    }
}

// Has no upper limit of its own. read_text is the caller: it rejects lone surrogates, and the
// largest value a pair can give is 0x10FFFF. As an example, 0xE9 (é) becomes 0xC3 0xA9.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
    }
}

// Only decides how far a number's token reaches. Whether the token makes sense is left to
// from_chars.
bool is_number_char(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

void ConfigValueReader::skip_space() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
}

// Leading blanks are skipped even when the character does not match; beyond that, a failed call
// leaves pos alone.
bool ConfigValueReader::take(char c) {
    skip_space();
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

bool ConfigValueReader::take_word(std::string_view word) {
    // On failure pos does not move, so read_value can try one word after another from the same
    // place.
    if (text.substr(pos, word.size()) != word) return false;
    size_t end = pos + word.size();
    // "trueish" is not "true".
    if (end < text.size()) {
        char c = text[end];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return false;
    }
    pos = end;
    return true;
}

bool ConfigValueReader::read_hex4(uint32_t& out) {
    // Exactly four digits are needed. After a bad digit pos has already advanced and out is partly
    // filled, so the caller must give up.
    if (pos + 4 > text.size()) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        char c = text[pos++];
        out <<= 4;
        if (c >= '0' && c <= '9')
            out |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            out |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            out |= static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

// Decodes a quoted string and leaves pos just after the closing quote. On failure out may hold the
// part decoded so far.
bool ConfigValueReader::read_text(std::string& out) {
    skip_space();
    if (pos >= text.size() || text[pos] != '"') return false;
    ++pos;
    out.clear();
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"') return true;
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (pos >= text.size()) return false;
        char e = text[pos++];
        switch (e) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'u': {
                uint32_t cp = 0;
                if (!read_hex4(cp)) return false;
                if (cp >= 0xd800 && cp < 0xdc00) {
                    // A surrogate pair written by hand: both halves or nothing.
                    uint32_t low = 0;
                    if (pos + 2 > text.size() || text[pos] != '\\' || text[pos + 1] != 'u') return false;
                    pos += 2;
                    if (!read_hex4(low) || low < 0xdc00 || low >= 0xe000) return false;
                    // Each half carries ten bits. For d83d and de00 this is 0x10000 + (0x3d << 10)
                    // + 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                } else if (cp >= 0xdc00 && cp < 0xe000) {
                    // A low half without a high one before it is no character, and encoding it
                    // would give invalid UTF-8.
                    return false;
                }
                append_utf8(out, cp);
                break;
            }
            default:
                return false;
        }
    }
    return false;  // no closing quote
}

bool ConfigValueReader::read_number(Value& out) {
    size_t start = pos;
    while (pos < text.size() && is_number_char(text[pos])) ++pos;
    std::string_view token = text.substr(start, pos - start);
    if (token.empty()) return false;
    // from_chars takes no leading '+'.
    if (token.front() == '+') token.remove_prefix(1);
    if (token.empty()) return false;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // The spelling decides the type: "3" is an integer, while "3.0" and "3e0" are reals.
    if (token.find_first_of(".eE") == std::string_view::npos) {
        int64_t i = 0;
        auto res = std::from_chars(first, last, i);
        // ec reports a number that does not fit in 64 bits, which is refused and not turned into a
        // real. The ptr test catches leftovers: "1-2" parses as 1 and stops at the minus.
        if (res.ec != std::errc{} || res.ptr != last) return false;
        out = Value(i);
        return true;
    }
    double r = 0.0;
    auto res = std::from_chars(first, last, r);
    if (res.ec != std::errc{} || res.ptr != last) return false;
    out = Value(r);
    return true;
}

// Chooses the kind of value from its first character and recurses for lists and maps. out is
// assigned only once a value has been read in full, so a failure leaves it untouched.
bool ConfigValueReader::read_value(Value& out, int depth) {
    // The outermost value has depth 0, so depth 64 is still read and 65 is refused.
    if (depth > MAX_DEPTH) return false;
    skip_space();
    if (pos >= text.size()) return false;
    char c = text[pos];
    if (c == '"') {
        std::string s;
        if (!read_text(s)) return false;
        out = Value(std::move(s));
        return true;
    }
    if (c == '[') {
        ++pos;
        Value list = Value::make_list();
        // The empty list needs its own test, because the loop below insists on at least one value.
        if (take(']')) {
            out = std::move(list);
            return true;
        }
        do {
            Value item;
            if (!read_value(item, depth + 1)) return false;
            list.push_back(std::move(item));
        } while (take(','));
        if (!take(']')) return false;
        out = std::move(list);
        return true;
    }
    if (c == '{') {
        ++pos;
        Value map = Value::make_map();
        if (take('}')) {
            out = std::move(map);
            return true;
        }
        do {
            std::string key;
            if (!read_text(key) || !take(':')) return false;
            Value item;
            if (!read_value(item, depth + 1)) return false;
            map.set(key, std::move(item));
        } while (take(','));
        if (!take('}')) return false;
        out = std::move(map);
        return true;
    }
    if (take_word("true")) {
        out = Value(true);
        return true;
    }
    if (take_word("false")) {
        out = Value(false);
        return true;
    }
    if (take_word("null")) {
        out = Value();
        return true;
    }
    if (take_word("nan")) {
        out = Value(std::nan(""));
        return true;
    }
    if (take_word("inf")) {
        out = Value(HUGE_VAL);
        return true;
    }
    // Tried before numbers, since read_number would take just the minus and fail.
    if (take_word("-inf")) {
        out = Value(-HUGE_VAL);
        return true;
    }
    // Anything not recognised above must be a number, so a misspelt word fails here.
    return read_number(out);
}

// Called after a name or value has been consumed, so a ';' or '#' inside quotes does not count as
// a comment.
bool ConfigValueReader::at_end_or_comment() {
    skip_space();
    return pos >= text.size() || text[pos] == ';' || text[pos] == '#';
}

std::string encode_config_value(const Value& v) {
    std::string out;
    append_value(out, v);
    return out;
}

std::string encode_config_name(std::string_view name) {
    // An empty name starts as not bare because read_name refuses an empty bare name.
    // "audio/volume" stays bare, while "max fps" is quoted for its space.
    bool bare = !name.empty();
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == '/';
        if (!ok) bare = false;
    }
    if (bare) return std::string(name);
    std::string out;
    append_text(out, name);
    return out;
}

// Reads a single value that must fill the whole text, apart from blanks around it. Unlike a line
// in a file, a trailing comment is refused. The value is built in v first, so out keeps its old
// contents on failure.
bool decode_config_value(std::string_view text, Value& out) {
    ConfigValueReader r{text};
    Value v;
    if (!r.read_value(v, 0)) return false;
    r.skip_space();
    if (r.pos != text.size()) return false;
    out = std::move(v);
    return true;
}

}  // namespace kelvo
