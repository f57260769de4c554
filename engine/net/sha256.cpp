#include "engine/net/sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace kelvo::net {

namespace {

struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct FileClose {
    void operator()(FILE* f) const { std::fclose(f); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, MdFree>;

Digest begin() {
    Digest ctx(EVP_MD_CTX_new());
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) ctx.reset();
    return ctx;
}

std::string end(EVP_MD_CTX* ctx) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx, out, &n) != 1) return {};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(n * 2);
    for (unsigned int i = 0; i < n; ++i) {
        text += HEX[out[i] >> 4];
        text += HEX[out[i] & 15];
    }
    return text;
}

}  // namespace

std::string sha256_hex(std::string_view bytes) {
    Digest ctx = begin();
    if (!ctx || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1) return {};
    return end(ctx.get());
}

std::string file_sha256(const std::string& path, int64_t chunk_bytes, const std::atomic<bool>* stop) {
    std::unique_ptr<FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    Digest ctx = begin();
    if (!file || !ctx) return {};
    std::vector<unsigned char> chunk(static_cast<size_t>(chunk_bytes > 0 ? chunk_bytes : 1));
    for (;;) {
        if (stop && stop->load()) return {};
        const size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (n > 0 && EVP_DigestUpdate(ctx.get(), chunk.data(), n) != 1) return {};
        if (n < chunk.size()) break;
    }
    // A read error (a folder, a failing disk) is not the end of the file: no digest for it.
    if (std::ferror(file.get())) return {};
    return end(ctx.get());
}

std::unique_ptr<Sha256Job> Sha256Job::start(const std::string& path, int64_t chunk_bytes) {
    std::unique_ptr<Sha256Job> job(new Sha256Job());
    Sha256Job* raw = job.get();
    try {
        job->worker_ = std::thread([raw, path, chunk_bytes] {
            raw->worker_result_ = file_sha256(path, chunk_bytes, &raw->stop_);
            raw->done_.store(true);
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return job;
}

Sha256Job::~Sha256Job() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}

bool Sha256Job::poll() {
    if (finished_) return true;
    if (!done_.load()) return false;
    worker_.join();
    result_ = std::move(worker_result_);
    finished_ = true;
    return true;
}

}  // namespace kelvo::net
