#pragma once
// Whole-file reads and writes, folder listing and small file operations. Nothing here throws or
// aborts: failures come back as false / nullopt / empty.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::files {

bool exists(const std::string& path);
bool is_dir(const std::string& path);
// Size in bytes, or -1.
int64_t size(const std::string& path);

// The whole file with CRLF line ends turned into LF; nullopt when it cannot be read.
std::optional<std::string> read_text(const std::string& path);
// The exact bytes.
std::optional<std::string> read_bytes(const std::string& path);
// Whether `path` (its links followed) is a regular file.
bool is_regular(const std::string& path);
// The path a write to `path` lands on: its symbolic links followed (a relative link from its own
// folder), even when the last one dangles; `path` itself when it is no link. At most 40 links.
std::string resolve_links(const std::string& path);
// Writes atomically: a temporary file of this write's own in the target's folder, flushed, then
// renamed over the target, so two processes writing one file at once both succeed (the last rename
// wins). A symbolic link stays a link (its target is what is replaced, keeping its permissions). A target
// that exists but is not a regular file (a folder, a FIFO, a device) is refused: nothing is written.
// A failure at any point leaves the previous file untouched.
bool write_atomic(const std::string& path, std::string_view contents);
// Called with the temporary file's path once it is written and flushed, just before the rename;
// returning false abandons the write as a crash there would (tests use it to prove the old file
// survives).
using BeforeRename = std::function<bool(const std::string& temp_path)>;
bool write_atomic(const std::string& path, std::string_view contents, const BeforeRename& before_rename);

// Writes into an existing file that is not a regular one (a FIFO, a device, a terminal) as a
// shell redirection would: opened for writing without creating or truncating. False when it cannot
// be opened or a write fails.
bool write_through(const std::string& path, std::string_view contents);

// Sorted names (not paths) of the subfolders of `dir`.
std::vector<std::string> list_dirs(const std::string& dir);
// Sorted names of the files in `dir` whose extension matches `extension` in any case
// (".json"); an empty extension lists every file.
std::vector<std::string> list_files(const std::string& dir, std::string_view extension = {});

bool make_dirs(const std::string& path);
bool copy(const std::string& from, const std::string& to);
bool rename(const std::string& from, const std::string& to);
bool remove(const std::string& path);
bool set_executable(const std::string& path);

// "a/b/c.json" -> "c.json"; "c.json" -> "c"; "a/b/c.json" -> "a/b".
std::string file_name(std::string_view path);
std::string stem(std::string_view path);
std::string parent_dir(std::string_view path);
std::string join(std::string_view a, std::string_view b);

}  // namespace kelvo::files
