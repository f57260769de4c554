#pragma once
// Reading and writing the sound files the generator makes: 16-bit PCM WAV both ways, Ogg Vorbis
// for reading (decoded with stb_vorbis) so the checks can measure what the game will play.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::audio {

// Decoded sound: samples interleaved by channel, in -1..1.
struct SoundData {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    size_t frames = 0;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

// Writes 16-bit PCM WAV; samples are interleaved and clamped to -1..1. False when the file
// cannot be written.
bool write_wav(const std::string& path, const std::vector<float>& samples, int channels, int rate);
// Reads a 16-bit PCM WAV (any rate, mono or stereo); none for anything else or a damaged header.
std::optional<SoundData> read_wav(const std::string& path);
// Parses WAV bytes already in memory.
std::optional<SoundData> parse_wav(const std::vector<uint8_t>& bytes);
// Decodes a whole Ogg Vorbis file; none when it is not one.
std::optional<SoundData> read_ogg(const std::string& path);
// Either of the two, chosen by the file's first bytes ("RIFF" or "OggS").
std::optional<SoundData> read_sound(const std::string& path);

}  // namespace kelvo::audio
