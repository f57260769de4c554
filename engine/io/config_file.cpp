/*
 * Holds settings as sections of key and value pairs, in the order they were first seen, and moves
 * them to and from a line-based text form. load reads a file and hands it to parse, which runs a
 * ConfigValueReader over each line; to_text writes the same form back and save stores it. Both
 * kinds of access share find for sections, and parse and set_value share put for keys, so names
 * stay unique. A failed load or parse leaves the store empty, never half filled.
 */
#include "engine/io/config_file.h"

#include "config_value_reader.h"
#include "engine/core/log.h"

namespace kelvo {

namespace {

// A '\r' is cut only at the end, which removes what Windows line endings leave after the split at
// '\n'. The result is a view into the caller's text, not a copy.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A section name or key: quoted, or bare up to `stop` (trimmed, and never empty).
bool read_name(ConfigValueReader& r, char stop, std::string& out) {
    r.skip_space();
    if (r.pos < r.text.size() && r.text[r.pos] == '"') return r.read_text(out);
    size_t end = r.text.find(stop, r.pos);
    if (end == std::string_view::npos) return false;
    std::string_view name = trim(r.text.substr(r.pos, end - r.pos));
    if (name.empty()) return false;
    out.assign(name);
    // pos stops on the delimiter, which the caller then takes itself. In "volume = 3" that is
    // index 7, and the name is trimmed to "volume".
    r.pos = end;
    return true;
}

// Replaces in place (the key keeps its first position) or appends.
void put(Value::Map& keys, const std::string& key, Value value) {
    for (auto& [k, v] : keys) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    keys.emplace_back(key, std::move(value));
}

}  // namespace

const char* config_error_name(ConfigFile::Error e) {
    switch (e) {
        case ConfigFile::Error::Ok:
            return "Ok";
        case ConfigFile::Error::NotFound:
            return "NotFound";
        case ConfigFile::Error::CantOpen:
            return "CantOpen";
        case ConfigFile::Error::Malformed:
            return "Malformed";
        case ConfigFile::Error::CantWrite:
            return "CantWrite";
    }
    return "?";
}

// The pointer reaches into sections_, so adding or erasing a section can invalidate it.
ConfigFile::Section* ConfigFile::find(const std::string& section) {
    for (Section& s : sections_)
        if (s.name == section) return &s;
    return nullptr;
}

const ConfigFile::Section* ConfigFile::find(const std::string& section) const {
    for (const Section& s : sections_)
        if (s.name == section) return &s;
    return nullptr;
}

ConfigFile::Error ConfigFile::load(const std::string& path) {
    // Done before the first check, so even a missing file does not leave old settings behind.
    clear();
    if (!files::exists(path)) return Error::NotFound;
    // Not even opened unless it is a plain file: reading a FIFO would hang the game.
    auto text = files::is_regular(path) ? files::read_bytes(path) : std::nullopt;
    if (!text) {
        log_error("No se pudo abrir «%s».", path.c_str());
        return Error::CantOpen;
    }
    Error e = parse(*text);
    if (e == Error::Malformed) log_error("Archivo mal formado «%s» (línea %d).", path.c_str(), error_line_);
    return e;
}

ConfigFile::Error ConfigFile::parse(std::string_view text) {
    clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Section* current = nullptr;
    int line_no = 0;
    size_t start = 0;
    // The bound includes text.size(): "[a]\n" has four characters, and a last pass at 4 sees an
    // empty line. start then becomes 5 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++line_no;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        ConfigValueReader r{line};
        if (line.front() == '[') {
            r.pos = 1;
            std::string name;
            if (!read_name(r, ']', name) || !r.take(']') || !r.at_end_or_comment()) {
                clear();
                // Set after clear(), which resets it to 0.
                error_line_ = line_no;
                return Error::Malformed;
            }
            // A header seen before reopens its section, so later keys join the earlier ones.
            // current is assigned again for each header because push_back may move the sections.
            current = find(name);
            if (!current) {
                sections_.push_back(Section{name, {}});
                current = &sections_.back();
            }
            continue;
        }

        std::string key;
        Value value;
        // The steps run left to right, each starting where the last one stopped, and the first
        // failure ends the parse. A key before any header is malformed too.
        if (!current || !read_name(r, '=', key) || !r.take('=') || !r.read_value(value, 0) || !r.at_end_or_comment()) {
            clear();
            error_line_ = line_no;
            return Error::Malformed;
        }
        put(current->keys, key, std::move(value));
    }
    return Error::Ok;
}

std::string ConfigFile::to_text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!out.empty()) out.push_back('\n');
        out += "[" + encode_config_name(s.name) + "]\n";
        for (const auto& [key, value] : s.keys) {
            out += encode_config_name(key);
            out.push_back('=');
            out += encode_config_value(value);
            out.push_back('\n');
        }
    }
    return out;
}

ConfigFile::Error ConfigFile::save(const std::string& path) const {
    // A path that does not exist yet is fine; an existing one must be a plain file.
    if (files::exists(path) && !files::is_regular(path)) {
        log_error("«%s» no es un archivo normal; no se escribe.", path.c_str());
        return Error::CantWrite;
    }
    if (!files::write_atomic(path, to_text(), before_rename_)) {
        log_error("No se pudo escribir «%s».", path.c_str());
        return Error::CantWrite;
    }
    return Error::Ok;
}

void ConfigFile::set_value(const std::string& section, const std::string& key, const Value& value) {
    Section* s = find(section);
    if (!s) {
        sections_.push_back(Section{section, {}});
        s = &sections_.back();
    }
    put(s->keys, key, value);
}

// The fallback is for a missing section or key only. A stored null is returned as it is.
Value ConfigFile::get_value(const std::string& section, const std::string& key, const Value& fallback) const {
    const Section* s = find(section);
    if (!s) return fallback;
    for (const auto& [k, v] : s->keys)
        if (k == key) return v;
    return fallback;
}

bool ConfigFile::has_section(const std::string& section) const { return find(section) != nullptr; }

bool ConfigFile::has_section_key(const std::string& section, const std::string& key) const {
    const Section* s = find(section);
    if (!s) return false;
    for (const auto& entry : s->keys)
        if (entry.first == key) return true;
    return false;
}

std::vector<std::string> ConfigFile::sections() const {
    std::vector<std::string> out;
    out.reserve(sections_.size());
    for (const Section& s : sections_) out.push_back(s.name);
    return out;
}

// An unknown section and one without keys both give an empty list; has_section tells them apart.
std::vector<std::string> ConfigFile::section_keys(const std::string& section) const {
    std::vector<std::string> out;
    if (const Section* s = find(section))
        for (const auto& entry : s->keys) out.push_back(entry.first);
    return out;
}

void ConfigFile::erase_section(const std::string& section) {
    std::erase_if(sections_, [&](const Section& s) { return s.name == section; });
}

// The section stays even when its last key goes, and to_text still writes its header.
void ConfigFile::erase_section_key(const std::string& section, const std::string& key) {
    if (Section* s = find(section)) std::erase_if(s->keys, [&](const Value::Entry& e) { return e.first == key; });
}

void ConfigFile::clear() {
    sections_.clear();
    error_line_ = 0;
}

}  // namespace kelvo
