/*
 * Moves sound between files and interleaved floats. Writing builds the whole WAV in memory and
 * saves it in one go; WAV reading loads the whole file and walks its chunks, while Ogg goes
 * through stb_vorbis, which is only declared here. read_sound picks the reader by the file's first
 * bytes. Readers report failure as an empty optional.
 */
#include "tools/audio/sound_file.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kelvo::audio {

namespace {

// Low byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34 12.
void put_u32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The top byte is widened to unsigned before the shift, because 0x80 or more would not fit a
// signed int. The caller must make sure four bytes are there.
uint32_t get_u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t get_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A file that cannot be opened and an empty one both give no bytes, which parse_wav turns down by
// its length check.
std::vector<uint8_t> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// `channels` only shapes the header, so `samples` must already be interleaved to match. Stereo at
// 48000 Hz gives 192000 bytes a second and 4 bytes a frame.
bool write_wav(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data_bytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // 36 counts what follows this field besides the samples: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header.
    put_u32(b, 36 + data_bytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_u32(b, 16);
    put_u16(b, 1);
    put_u16(b, static_cast<uint16_t>(channels));
    put_u32(b, static_cast<uint32_t>(rate));
    put_u32(b, static_cast<uint32_t>(rate * channels * 2));
    put_u16(b, static_cast<uint16_t>(channels * 2));
    put_u16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put_u32(b, data_bytes);
    for (float v : samples) {
        float c = std::clamp(v, -1.0f, 1.0f);
        // 32767 keeps +1 inside int16. parse_wav divides by 32768, so full scale reads back as
        // about 0.99997.
        auto s = static_cast<int16_t>(std::lrint(c * 32767.0f));
        put_u16(b, static_cast<uint16_t>(s));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose comes first so the file is closed even after a short write. Its result counts too,
    // since buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

std::optional<SoundData> parse_wav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    SoundData out;
    bool have_fmt = false;
    size_t pos = 12;
    // Stops when no full chunk header is left, which also covers a pad byte that carries `pos`
    // past the end.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = get_u32(chunk + 4);
        const size_t body = pos + 8;
        // espeak-ng leaves the data size at 0x7ffff000-ish when it streams; trust the file end.
        const size_t avail = bytes.size() - body;
        const size_t len = std::min<size_t>(size, avail);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && len >= 16) {
            const uint8_t* f = bytes.data() + body;
            if (get_u16(f) != 1) return std::nullopt;  // PCM only
            out.channels = get_u16(f + 2);
            out.rate = static_cast<int>(get_u32(f + 4));
            out.bits = get_u16(f + 14);
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The samples cannot be read without their format, so a data chunk ahead of fmt is
            // refused.
            if (!have_fmt || out.bits != 16 || out.channels < 1 || out.channels > 2 || out.rate <= 0) return std::nullopt;
            const size_t count = len / 2;
            out.samples.resize(count);
            for (size_t i = 0; i < count; ++i)
                out.samples[i] = static_cast<int16_t>(get_u16(bytes.data() + body + 2 * i)) / 32768.0f;
            out.frames = count / out.channels;
            // Drops a cut-off last frame: 7 stereo samples become 3 frames and 6 samples.
            out.samples.resize(out.frames * out.channels);
            return out;
        }
        // RIFF chunks start on even offsets, so a 5-byte body takes up 6.
        pos = body + len + (len & 1);
    }
    return std::nullopt;
}

std::optional<SoundData> read_wav(const std::string& path) { return parse_wav(read_all(path)); }

std::optional<SoundData> read_ogg(const std::string& path) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
    // The decoder returns a negative number on failure; a stream with no frames is refused as
    // well. Freeing a null pointer does nothing.
    if (frames <= 0 || !pcm) {
        std::free(pcm);
        return std::nullopt;
    }
    SoundData out;
    out.rate = rate;
    out.channels = channels;
    out.bits = 16;
    out.frames = static_cast<size_t>(frames);
    // `frames` counts samples per channel, so the buffer needs that many for each channel.
    out.samples.resize(out.frames * channels);
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = pcm[i] / 32768.0f;
    std::free(pcm);
    return out;
}

std::optional<SoundData> read_sound(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // Files shorter than four bytes end here.
    if (!in.read(magic, 4)) return std::nullopt;
    in.close();
    if (std::memcmp(magic, "RIFF", 4) == 0) return read_wav(path);
    if (std::memcmp(magic, "OggS", 4) == 0) return read_ogg(path);
    return std::nullopt;
}

}  // namespace kelvo::audio
