#pragma once
// UnreadableFile: one user file's memory of a failed load. A save, settings or bindings file that
// exists but cannot be read is never written over: before the first write after the failed load it
// is kept beside itself as "<name>.ilegible" ("<name>.ilegible.2" and on when that name is taken),
// with one Spanish log line naming both files. Each user-file service holds one.

#include <string>

#include "engine/io/config_file.h"

namespace kelvo {

class UnreadableFile {
public:
    // The suffix of the kept copy.
    static constexpr const char* SUFFIX = ".ilegible";
    // Kept copies numbered past this refuse the write instead.
    static constexpr int MAX_NUMBER = 999;

    // Notes the result of loading `path`: a file there that could not be read or parsed is kept
    // aside at the next write; a good or missing file clears what was noted.
    void note_load(const std::string& path, ConfigFile::Error result);
    // Called just before writing `path`. Moves a noted unreadable file aside (once) and logs it;
    // false when it could not be moved, and then the write must not happen. Writes to another path,
    // and writes with nothing noted, go ahead untouched.
    bool before_write(const std::string& path);
    // A failed load is noted and its file not yet kept aside.
    bool pending() const { return !pending_.empty(); }
    // Where the last kept copy went ("" before any).
    const std::string& kept_as() const { return kept_as_; }

private:
    std::string pending_;
    std::string kept_as_;
};

}  // namespace kelvo
