// RIFF/WAVE reader: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits, plain or in
// the extensible header. More than two channels keep the first two.

#include <cmath>
#include <cstring>

#include "engine/audio/audio_stream.h"

namespace kelvo {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xfffe;
// Above this a "sample rate" is a broken header, not a sound.
constexpr uint32_t MAX_RATE = 384000;

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign bit
// of an int.
uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Reads one little-endian sample at p and scales integers so that the lowest value becomes -1. The
// switch's default stands for 32 bits, which holds only because decode_wav() rejects other sizes
// before calling.
float sample_at(const unsigned char* p, uint16_t format, uint16_t bits) {
    if (format == FORMAT_FLOAT) {
        if (bits == 32) {
            float f;
            // Copied rather than cast, since p may not be aligned for a float.
            std::memcpy(&f, p, 4);
            return std::isfinite(f) ? f : 0.0f;  // one NaN would silence the whole mix
        }
        double d;
        std::memcpy(&d, p, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<float>(static_cast<int16_t>(u16(p))) / 32768.0f;
        case 24: {
            // The three bytes go in the top of the word so that the shift back down extends the
            // sign: 00 00 80 becomes 0x80000000, then -8388608, and gives -1.0.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >>
                        8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(u32(p))) / 2147483648.0);
    }
}

}  // namespace

// Walks the chunks to find the format and the samples, checks them, and only then writes to `out`,
// so a failure leaves `out` as it was and sets `error`.
bool decode_wav(std::string_view bytes, AudioStream::Data& out, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    // The length test comes first, so the comparisons never read past a short buffer.
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "no es un WAV";
        return false;
    }
    bool have_fmt = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t data_size = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const unsigned char* id = b + pos;
        size_t size = u32(b + pos + 4);
        const unsigned char* body = b + pos + 8;
        // The loop condition keeps this unsigned subtraction from wrapping below zero.
        size_t avail = n - pos - 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // Both the declared size and the bytes really present must cover the fields read
            // below.
            if (size < 16 || avail < 16) break;
            format = u16(body);
            channels = u16(body + 2);
            rate = u32(body + 4);
            bits = u16(body + 14);
            if (format == FORMAT_EXTENSIBLE) {
                // The real format is the first two bytes of the sub-format GUID.
                if (size < 40 || avail < 40) break;
                format = u16(body + 24);
            }
            have_fmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            data = body;
            // Writers that stream often leave the size unset or too large: take what is there.
            data_size = size < avail ? size : avail;
            // Samples found before the format do not end the walk, since they cannot be read
            // without it.
            if (have_fmt) break;
        }
        if (size > avail) break;
        // A chunk of 5 bytes moves pos by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!have_fmt) {
        error = "WAV sin cabecera de formato";
        return false;
    }
    if (!data) {
        error = "WAV sin datos";
        return false;
    }
    const bool int_ok = format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool float_ok = format == FORMAT_FLOAT && (bits == 32 || bits == 64);
    if (!int_ok && !float_ok) {
        error = "formato WAV no admitido (" + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return false;
    }
    if (channels == 0 || rate == 0 || rate > MAX_RATE) {
        error = "WAV con canales o frecuencia no válidos";
        return false;
    }
    // The checks above make both sizes non-zero, so the division below is valid.
    const size_t sample_bytes = bits / 8;
    const size_t frame_bytes = sample_bytes * channels;
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo give 2 frames, and the last 2
    // bytes are ignored.
    const size_t frames = data_size / frame_bytes;
    const int keep = channels >= 2 ? 2 : 1;
    out = AudioStream::Data{};
    out.format = AudioStream::Format::Pcm;
    out.sample_rate = static_cast<int>(rate);
    out.channels = keep;
    out.frames = static_cast<int64_t>(frames);
    out.samples.resize(frames * static_cast<size_t>(keep));
    // The source steps by the file's full frame size while the output steps by `keep`, which is
    // how extra channels are skipped.
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < keep; ++c)
            out.samples[f * static_cast<size_t>(keep) + static_cast<size_t>(c)] =
                sample_at(data + f * frame_bytes + static_cast<size_t>(c) * sample_bytes, format, bits);
    return true;
}

}  // namespace kelvo
