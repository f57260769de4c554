#include "engine/io/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::files {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool is_dir(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

int64_t size(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(s);
}

std::optional<std::string> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> read_text(const std::string& path) {
    auto bytes = read_bytes(path);
    if (!bytes) return std::nullopt;
    std::string& s = *bytes;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        out.push_back(s[i]);
    }
    return out;
}

bool is_regular(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string resolve_links(const std::string& path) {
    // A user file kept in a synced folder is often a link to it; the write must land there.
    constexpr int MAX_LINKS = 40;
    std::string at = path;
    for (int i = 0; i < MAX_LINKS; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return at;
        at = target.is_absolute() ? target.string() : (fs::path(at).parent_path() / target).string();
    }
    return at;
}

namespace {

bool write_all(int fd, std::string_view contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Creates a temporary file of this write alone beside `target` and puts its path in `path`; the
// descriptor, or -1. Another copy of the game saving the same file at the same moment makes its own:
// one shared name would let one write empty the other's file and rename it away from under it.
int create_temporary(const std::string& target, std::string& path) {
    // A name that is taken (however unlikely) is simply drawn again.
    constexpr int ATTEMPTS = 16;
    std::random_device random;
    for (int i = 0; i < ATTEMPTS; ++i) {
        const uint64_t draw = (static_cast<uint64_t>(random()) << 32) ^ random();
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld-%016llx.tmp", static_cast<long>(::getpid()),
                      static_cast<unsigned long long>(draw));
        path = target + suffix;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool write_through(const std::string& path, std::string_view contents) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return false;
    const bool ok = write_all(fd, contents);
    return ::close(fd) == 0 && ok;
}

bool write_atomic(const std::string& path, std::string_view contents) { return write_atomic(path, contents, BeforeRename{}); }

bool write_atomic(const std::string& path, std::string_view contents, const BeforeRename& before_rename) {
    const std::string target = resolve_links(path);
    // A rename over a folder, a FIFO or a device would replace the thing itself, not write to it.
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) return false;
    std::string tmp;
    const int fd = create_temporary(target, tmp);
    if (fd < 0) return false;
    // A file the player made private stays private.
    if (existed) ::fchmod(fd, st.st_mode & 07777);
    if (!write_all(fd, contents)) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave it empty.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (before_rename && !before_rename(tmp)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself lives in the folder's entry list; sync it so the new name survives a crash.
    std::string dir = parent_dir(target);
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::vector<std::string> list_dirs(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) out.push_back(it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> list_files(const std::string& dir, std::string_view extension) {
    std::vector<std::string> out;
    std::string want = lower(extension);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        std::string name = it->path().filename().string();
        if (!want.empty() && lower(it->path().extension().string()) != want) continue;
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool make_dirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec && fs::is_directory(path, ec);
}

bool copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool set_executable(const std::string& path) {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add, ec);
    return !ec;
}

std::string file_name(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string stem(std::string_view path) {
    std::string name = file_name(path);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string parent_dir(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string{} : std::string(path.substr(0, slash));
}

std::string join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (a.back() == '/') return std::string(a) + std::string(b);
    return std::string(a) + "/" + std::string(b);
}

}  // namespace kelvo::files
