#include "engine/net/http_request.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

#include "curl_global.h"
#include "url_handle.h"

namespace kelvo::net {

// Everything the worker touches. The main thread reads only the atomics until the worker is joined.
struct HttpRequest::Shared {
    Url url;  // keeps the parsed handle that the transfer reads alive
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    FILE* file = nullptr;
    std::string body;
    int64_t max_bytes = 0;
    bool loopback_only = false;
    bool too_large = false;
    bool write_failed = false;
    bool refused_address = false;
    CURLcode result = CURLE_OK;
    char error[CURL_ERROR_SIZE] = {};
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> announced{-1};

    explicit Shared(const Url& u) : url(u) {}
    ~Shared() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (headers) curl_slist_free_all(headers);
        if (file) std::fclose(file);
    }
};

bool is_loopback_address(const void* address, size_t length) {
    if (!address || length < sizeof(sa_family_t)) return false;
    sa_family_t family;
    std::memcpy(&family, address, sizeof family);
    if (family == AF_INET && length >= sizeof(sockaddr_in)) {
        sockaddr_in in;
        std::memcpy(&in, address, sizeof in);
        return (ntohl(in.sin_addr.s_addr) >> 24) == 127;
    }
    if (family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        sockaddr_in6 in6;
        std::memcpy(&in6, address, sizeof in6);
        return IN6_IS_ADDR_LOOPBACK(&in6.sin6_addr);
    }
    return false;
}

namespace {

using Shared = HttpRequest::Shared;

size_t on_body(char* data, size_t one, size_t count, void* user) {
    auto* s = static_cast<Shared*>(user);
    const size_t n = one * count;
    const int64_t total = s->received.load() + static_cast<int64_t>(n);
    if (s->max_bytes > 0 && total > s->max_bytes) {
        s->too_large = true;
        return 0;  // a short count aborts the transfer
    }
    if (s->file) {
        if (std::fwrite(data, 1, n, s->file) != n) {
            s->write_failed = true;
            return 0;
        }
    } else {
        s->body.append(data, n);
    }
    s->received.store(total);
    return n;
}

int on_progress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* s = static_cast<Shared*>(user);
    if (dltotal > 0) {
        s->announced.store(dltotal);
        // An announced length past the cap stops the transfer before the body is read.
        if (s->max_bytes > 0 && dltotal > s->max_bytes) {
            s->too_large = true;
            return 1;
        }
    }
    return s->cancel.load() ? 1 : 0;
}

curl_socket_t on_open_socket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* s = static_cast<Shared*>(user);
    if (s->loopback_only && !is_loopback_address(&address->addr, address->addrlen)) {
        s->refused_address = true;
        return CURL_SOCKET_BAD;
    }
    // Close-on-exec: a process started by the game must not inherit a connection.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

void run(Shared* s) {
    int running = 1;
    while (running && !s->cancel.load()) {
        if (curl_multi_perform(s->multi, &running) != CURLM_OK) break;
        if (!running) break;
        // cancel() wakes this wait at once; the next perform then asks the progress callback.
        curl_multi_poll(s->multi, nullptr, 0, 250, nullptr);
    }
    s->result = CURLE_ABORTED_BY_CALLBACK;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s->multi, &left)) {
        if (msg->msg == CURLMSG_DONE) s->result = msg->data.result;
    }
    if (s->file) {
        if (std::fclose(s->file) != 0) s->write_failed = true;
        s->file = nullptr;
    }
    s->done.store(true);
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::start(const Url& url, const HttpGet& get, std::string* error) {
    auto fail = [error](const char* why) -> std::unique_ptr<HttpRequest> {
        if (error) *error = why;
        return nullptr;
    };
    if (!curl_ready()) return fail("libcurl no arrancó");
    if (!url.handle_ || !url.handle_->curlu) return fail("dirección vacía");

    auto s = std::make_shared<Shared>(url);
    s->max_bytes = get.max_bytes;
    s->loopback_only = get.loopback_only;
    s->easy = curl_easy_init();
    s->multi = curl_multi_init();
    if (!s->easy || !s->multi) return fail("libcurl sin memoria");
    for (const std::string& h : get.headers) {
        curl_slist* grown = curl_slist_append(s->headers, h.c_str());
        if (!grown) return fail("libcurl sin memoria");
        s->headers = grown;
    }

    CURL* e = s->easy;
    curl_easy_setopt(e, CURLOPT_CURLU, s->url.handle_->curlu);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!get.extra_ca_file.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, get.extra_ca_file.c_str());
    if (get.loopback_only) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, s->headers);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s->error);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(get.chunk_bytes));
    if (get.timeout_seconds > 0.0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(get.timeout_seconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, s.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, s.get());
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, on_open_socket);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, s.get());
    if (curl_multi_add_handle(s->multi, e) != CURLM_OK) return fail("libcurl sin memoria");

    if (!get.file_path.empty()) {
        s->file = std::fopen(get.file_path.c_str(), "wb");
        if (!s->file) return fail("no se pudo crear el archivo de la descarga");
    }

    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->shared_ = s;
    try {
        request->worker_ = std::thread(run, s.get());
    } catch (const std::system_error&) {
        request->shared_.reset();
        return fail("no se pudo crear el hilo de la descarga");
    }
    return request;
}

HttpRequest::~HttpRequest() {
    cancel();
    if (worker_.joinable()) worker_.join();
}

void HttpRequest::cancel() {
    if (!shared_ || finished_) return;
    shared_->cancel.store(true);
    curl_multi_wakeup(shared_->multi);
}

bool HttpRequest::poll() {
    if (finished_) return true;
    if (!shared_ || !shared_->done.load()) return false;
    worker_.join();
    finish();
    return true;
}

void HttpRequest::finish() {
    finished_ = true;
    Shared& s = *shared_;
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status_);
    body_ = std::move(s.body);
    error_ = s.error[0] ? std::string(s.error) : std::string(curl_easy_strerror(s.result));
    if (s.too_large)
        outcome_ = Outcome::TooLarge;
    else if (s.write_failed)
        outcome_ = Outcome::WriteFailed;
    else if (s.cancel.load() && s.result != CURLE_OK)
        outcome_ = Outcome::Cancelled;
    else if (s.result == CURLE_OK)
        outcome_ = Outcome::Completed;
    else
        outcome_ = Outcome::Failed;
    if (s.refused_address) error_ = "la dirección no lleva a este mismo equipo";
}

HttpRequest::Outcome HttpRequest::outcome() const { return outcome_; }
long HttpRequest::status() const { return status_; }
int64_t HttpRequest::received() const { return shared_ ? shared_->received.load() : 0; }
int64_t HttpRequest::announced() const { return shared_ ? shared_->announced.load() : -1; }
const std::string& HttpRequest::body() const { return body_; }
const std::string& HttpRequest::error_text() const { return error_; }

}  // namespace kelvo::net
