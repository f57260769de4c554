#pragma once
// The sectioned key-value store behind the user files (settings.cfg, save.cfg):
//
//   [settings]
//   volume_music=0.5
//   skipped_update="1.2.0"
//   pigments=["fauvo", "acuarela"]
//   checkpoints=[{"room": "r1", "x": 12}]
//
// Values keep their kind: null, true/false, decimal integers, reals always written with a
// fractional part (1.0, 2.5e-07, inf, nan) so they read back as reals, texts in double quotes with
// escapes, lists in [...] and records in {"key": value, ...}. Every value sits on one line. Sections
// and keys are written in the order they were first set. Section names and keys made only of
// letters, digits and "_-./" are written bare, any other name is quoted like a text.
// Lines starting with ';' or '#' are comments. Nothing here throws or aborts.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/files.h"

namespace kelvo {

class ConfigFile {
public:
    enum class Error { Ok, NotFound, CantOpen, Malformed, CantWrite };

    // Reads a file, replacing the contents; on any error the store is left empty. A malformed file
    // logs one line naming the file and the line; a missing one is quiet (first runs have none);
    // one that is no regular file (a folder, a FIFO) is not opened and logs one line.
    Error load(const std::string& path);
    // Writes the whole store atomically: temporary file in the same folder, flush, rename (through a
    // symbolic link to its target). A path that exists but is no regular file is refused. On
    // failure the previous file is untouched and one line is logged.
    Error save(const std::string& path) const;
    // Like load, from text. error_line() tells where a Malformed text went wrong.
    Error parse(std::string_view text);
    // The text form above; parse(to_text()) gives back the same store.
    std::string to_text() const;

    // Sets a key, creating the section if needed; a key already present keeps its position.
    void set_value(const std::string& section, const std::string& key, const Value& value);
    // The stored value, or `fallback` when the section or key is absent.
    Value get_value(const std::string& section, const std::string& key, const Value& fallback = {}) const;
    bool has_section(const std::string& section) const;
    bool has_section_key(const std::string& section, const std::string& key) const;
    // Section names in first-set order.
    std::vector<std::string> sections() const;
    // Keys of a section in first-set order; empty for an absent section.
    std::vector<std::string> section_keys(const std::string& section) const;
    void erase_section(const std::string& section);
    void erase_section_key(const std::string& section, const std::string& key);
    void clear();

    // 1-based line of the last Malformed parse or load, 0 otherwise.
    int error_line() const { return error_line_; }
    // Hook passed to the atomic write (see files::write_atomic); tests use it to interrupt a save.
    void set_before_rename(files::BeforeRename hook) { before_rename_ = std::move(hook); }

private:
    struct Section {
        std::string name;
        Value::Map keys;
    };
    Section* find(const std::string& section);
    const Section* find(const std::string& section) const;

    std::vector<Section> sections_;
    int error_line_ = 0;
    files::BeforeRename before_rename_;
};

// "Ok", "NotFound", ... for logs and test messages.
const char* config_error_name(ConfigFile::Error e);

// The one-line text form of a single value, and its reader (false on malformed text or on nesting
// deeper than 64 levels). Shared by the store and its tests.
std::string encode_config_value(const Value& v);
bool decode_config_value(std::string_view text, Value& out);

}  // namespace kelvo
