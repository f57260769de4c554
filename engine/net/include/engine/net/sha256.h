#pragma once
// SHA-256 digests written as 64 lower-case hexadecimal digits, of bytes in memory or of a file read
// in chunks (memory stays small whatever the file's size), and a job that digests a file on a
// worker thread of its own so that frames go on meanwhile.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace kelvo::net {

// The digest of `bytes`, in one go.
std::string sha256_hex(std::string_view bytes);
// The digest of the file at `path`, read `chunk_bytes` at a time; "" when it cannot be opened or
// read to its end, or when `stop` turns true on the way.
std::string file_sha256(const std::string& path, int64_t chunk_bytes, const std::atomic<bool>* stop = nullptr);

class Sha256Job {
public:
    // Starts digesting; null when no thread can be made. Only the worker reads the file until poll()
    // has answered true.
    static std::unique_ptr<Sha256Job> start(const std::string& path, int64_t chunk_bytes);
    // Stops the worker between two chunks and waits for it.
    ~Sha256Job();
    Sha256Job(const Sha256Job&) = delete;
    Sha256Job& operator=(const Sha256Job&) = delete;

    // Once per frame: true once the digest is known (the worker has been joined).
    bool poll();
    // The digest, "" for an unreadable file; meaningful once poll() answered true.
    const std::string& result() const { return result_; }

private:
    Sha256Job() = default;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread worker_;
    std::string worker_result_;
    std::string result_;
    bool finished_ = false;
};

}  // namespace kelvo::net
