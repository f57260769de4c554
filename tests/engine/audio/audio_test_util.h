/*
 * Builds WAV files as byte strings, so a test can feed a loader an exact format without a fixture
 * on disk, and measures mixed output. make_wav writes the samples first, then the format fields,
 * then wraps both in chunks whose sizes are taken from the finished strings. channel splits
 * interleaved stereo so that peak and rms can judge one side at a time. LogLines redirects the
 * global log sink while it is in scope.
 */
#pragma once
// Helpers for the audio tests: WAV bytes made in code, and level measurements of mixed output.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace kelvo::testing {

inline void put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}
// Low half first, so the bytes come out little-endian on any host: 0x12345678 is stored as 78 56
// 34 12.
inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

struct WavSpec {
    uint16_t format = 1;  // 1 integer PCM, 3 float
    // Sets both the sample width and the header fields. With format 3, a value other than 32 makes
    // make_wav write 8-byte doubles, so it has to be 64 there for the header to match.
    uint16_t bits = 16;
    uint16_t channels = 1;
    uint32_t rate = 48000;
    bool extensible = false;
    bool odd_chunk_first = false;  // a padded chunk before "fmt " and "data"
};

// Samples are interleaved reals in -1..1, quantized as the format stores them.
inline std::string make_wav(const WavSpec& w, const std::vector<double>& samples) {
    std::string data;
    for (double x : samples) {
        if (w.format == 3 && w.bits == 32) {
            float f = static_cast<float>(x);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            put32(data, u);
        } else if (w.format == 3) {
            uint64_t u;
            std::memcpy(&u, &x, 8);
            put32(data, static_cast<uint32_t>(u));
            put32(data, static_cast<uint32_t>(u >> 32));
        } else if (w.bits == 8) {
            data.push_back(static_cast<char>(static_cast<int>(std::lround(x * 128.0)) + 128));
        } else {
            // Full scale is 2^(bits-1), 32768 for 16 bits. -1.0 fits as -32768 but 1.0 would be
            // one too many, so the next lines cap it at 32767. The low bytes are then written
            // first: 0.5 becomes 16384, stored as 00 40.
            const double scale = std::ldexp(1.0, w.bits - 1);
            int64_t v = std::llround(x * scale);
            v = std::min<int64_t>(v, static_cast<int64_t>(scale) - 1);
            for (int b = 0; b < w.bits / 8; ++b) data.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
        }
    }
    std::string fmt;
    put16(fmt, w.extensible ? 0xfffe : w.format);
    put16(fmt, w.channels);
    put32(fmt, w.rate);
    // Bytes per second, then bytes per frame: stereo 24-bit gives 2 * 3 = 6 bytes per frame.
    put32(fmt, w.rate * w.channels * (w.bits / 8u));
    put16(fmt, w.channels * (w.bits / 8u));
    put16(fmt, w.bits);
    if (w.extensible) {
        // Counts the extension bytes that follow: 2 + 4 + 2 + 14. The real format code moves in
        // here, since the main format field holds 0xfffe.
        put16(fmt, 22);
        put16(fmt, w.bits);
        put32(fmt, 0);
        put16(fmt, w.format);
        // The explicit length keeps the zero bytes, where a plain literal would end at the first
        // one.
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    }
    std::string body = "WAVE";
    if (w.odd_chunk_first) {
        body += "LIST";
        // The size says 3 though 4 bytes follow, so a reader that forgets the pad byte looks for
        // "fmt " one byte too early.
        put32(body, 3);
        body += std::string("abc\0", 4);  // odd size, padded to even
    }
    body += "fmt ";
    put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    put32(body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string out = "RIFF";
    put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

// from and count are in frames, not floats, and c is 0 or 1. A start past the end gives an empty
// result.
inline std::vector<float> channel(const std::vector<float>& stereo, int c, size_t from = 0, size_t count = SIZE_MAX) {
    std::vector<float> out;
    for (size_t i = from; i < stereo.size() / 2 && out.size() < count; ++i) out.push_back(stereo[2 * i + static_cast<size_t>(c)]);
    return out;
}

inline float peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

inline double rms(const std::vector<float>& v) {
    double sum = 0.0;
    for (float x : v) sum += static_cast<double>(x) * x;
    // Empty input reads as silence instead of dividing zero by zero.
    return v.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(v.size()));
}

// Collects log lines for the life of the scope.
struct LogLines {
    std::vector<std::string> lines;
    LogSink previous;
    LogLines() {
        // The sink holds this object's address, so the object must stay where it was built. The
        // destructor puts the previous sink back, which means nested scopes have to end in reverse
        // order, as locals do.
        previous = set_log_sink([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    ~LogLines() { set_log_sink(previous); }
};

}  // namespace kelvo::testing
