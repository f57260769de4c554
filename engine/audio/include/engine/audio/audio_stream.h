#pragma once
// A sound ready to play: WAV decoded to memory, or Ogg Vorbis kept compressed and decoded while it
// plays (music is streamed). The sound data is shared and immutable, so a looped copy costs nothing
// and the one-shot form stays as it was. Made and used on the main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class AudioStream {
public:
    enum class Format { Pcm, Vorbis };

    // How an Ogg Vorbis file is kept. Auto decodes short ones (effects, voice lines: at most
    // DECODE_SECONDS) into memory, so starting them costs nothing, and streams longer ones (music).
    enum class OggMode { Auto, Decode, Stream };
    static constexpr double DECODE_SECONDS = 8.0;

    // By content (RIFF/WAVE or OggS), whatever the extension. Failure logs one line naming the
    // file and gives null.
    static std::shared_ptr<const AudioStream> load(const std::string& path, OggMode mode = OggMode::Auto);
    static std::shared_ptr<const AudioStream> from_bytes(std::string bytes, const std::string& what_for_log,
                                                         OggMode mode = OggMode::Auto);
    // Interleaved samples in -1..1 with one or two channels (tones made in code, tests).
    static std::shared_ptr<const AudioStream> from_pcm(std::vector<float> samples, int channels, int sample_rate);

    // A copy that loops forward from `start_frame` to `end_frame` (sample frames of the sound's
    // own rate). An end of 0, or past the sound's end, means the sound's end; a start at or past
    // the end loops the whole sound.
    std::shared_ptr<const AudioStream> looped(int64_t start_frame, int64_t end_frame = 0) const;
    // A copy that plays to its end and goes back to `start_seconds` (the fraction of a frame is
    // dropped).
    std::shared_ptr<const AudioStream> looped_at_seconds(double start_seconds) const;

    Format format() const { return data_->format; }
    int sample_rate() const { return data_->sample_rate; }
    int channels() const { return data_->channels; }
    int64_t frame_count() const { return data_->frames; }
    double length_seconds() const { return static_cast<double>(data_->frames) / data_->sample_rate; }
    bool loops() const { return loop_; }
    int64_t loop_start() const { return loop_start_; }
    // The frame where the loop jumps back (always within the sound once a loop is set).
    int64_t loop_end() const { return loop_end_; }

    // Decoded samples (Pcm), interleaved by channels().
    const std::vector<float>& samples() const { return data_->samples; }
    // The compressed file (Vorbis).
    const std::string& encoded() const { return data_->encoded; }

    struct Data {
        Format format = Format::Pcm;
        int sample_rate = 48000;
        int channels = 1;
        int64_t frames = 0;
        std::vector<float> samples;
        std::string encoded;
    };
    explicit AudioStream(std::shared_ptr<const Data> data);

private:
    std::shared_ptr<const Data> data_;
    bool loop_ = false;
    int64_t loop_start_ = 0;
    int64_t loop_end_ = 0;
};

// Decoders, exposed for the tests. They fill `out` and return true, or set `error` (Spanish).
bool decode_wav(std::string_view bytes, AudioStream::Data& out, std::string& error);
bool probe_vorbis(std::string bytes, AudioStream::Data& out, std::string& error);
// Turns a probed Vorbis stream into decoded samples in place.
bool decode_vorbis(AudioStream::Data& data, std::string& error);

}  // namespace kelvo
