#pragma once
// HttpRequest: one asynchronous HTTP GET of a parsed Url, into memory or into a file, on a worker
// thread of its own. The main loop polls it once per frame; nothing else is shared with the worker.
// Always: TLS verification on, only http and https, no redirect followed (a 3xx is just a status),
// no proxy for a loopback-only request. Cancelling answers within a few milliseconds.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/url.h"

namespace kelvo::net {

// How one GET is made.
struct HttpGet {
    // Extra request headers, each "Name: value".
    std::vector<std::string> headers;
    // Whole-transfer time limit; 0 waits as long as it takes.
    double timeout_seconds = 0.0;
    // Where the body goes: a file created (or emptied) at this path, or memory when empty.
    std::string file_path;
    // The transfer stops, as TooLarge, once the body would pass this many bytes (0: no cap). A
    // larger announced length stops it before the first byte.
    int64_t max_bytes = 0;
    // Bytes handed over per write.
    int64_t chunk_bytes = 262144;
    // Connect only to loopback addresses (127.0.0.0/8, ::1), whatever a name resolves to.
    bool loopback_only = false;
    // A certificate file trusted besides the system's (tests with their own server; the game sets none).
    std::string extra_ca_file;
};

class HttpRequest {
public:
    enum class Outcome {
        Running,
        Completed,    // a whole answer arrived; see status()
        Failed,       // no answer, or the connection broke (status() may still hold one)
        Cancelled,    // cancel() or destruction
        TooLarge,     // the body passed max_bytes
        WriteFailed,  // the file could not be written
    };

    // Starts the transfer; null (with the reason in `error`) when it cannot: no libcurl, a file
    // that cannot be created, no thread.
    static std::unique_ptr<HttpRequest> start(const Url& url, const HttpGet& get, std::string* error = nullptr);
    // Cancels and waits for the worker (a few milliseconds at most).
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Once per frame: true once the worker has ended, after which the results below are final.
    bool poll();
    // Asks the worker to stop; poll() then reports Cancelled (unless it had already ended).
    void cancel();

    Outcome outcome() const;
    // The HTTP status of the answer, 0 when none came.
    long status() const;
    // Body bytes received so far (any time).
    int64_t received() const;
    // The body length the server announced, -1 while none is known (any time).
    int64_t announced() const;
    // The body, for a transfer into memory (after poll() answered true).
    const std::string& body() const;
    // libcurl's words for a failure, for logs.
    const std::string& error_text() const;

    struct Shared;

private:
    HttpRequest() = default;
    void finish();
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    bool finished_ = false;
    Outcome outcome_ = Outcome::Running;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

// True for an IPv4 address in 127.0.0.0/8 or the IPv6 address ::1; `address` is a sockaddr.
bool is_loopback_address(const void* address, size_t length);

}  // namespace kelvo::net
