#pragma once
// Private to the audio module: what a playing voice reads its sound from. Made and destroyed on the
// main thread, read only by the audio thread in between, never allocating there.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/audio_stream.h"
#include "vorbis_file.h"

namespace kelvo {

class VoiceSource {
public:
    // The decoder for a stream, positioned at its start; null when the stream cannot be opened.
    static std::unique_ptr<VoiceSource> make(std::shared_ptr<const AudioStream> stream);

    explicit VoiceSource(std::shared_ptr<const AudioStream> stream);
    virtual ~VoiceSource() = default;
    // Up to `frames` stereo frames into `out` (left, right). Fewer only when a sound that does not
    // loop has ended.
    virtual int read(float* out, int frames) = 0;
    int sample_rate() const { return stream_->sample_rate(); }

protected:
    std::shared_ptr<const AudioStream> stream_;
    int64_t pos_ = 0;  // next frame to read
    int64_t end_ = 0;  // where reading stops or loops back
};

class PcmSource : public VoiceSource {
public:
    using VoiceSource::VoiceSource;
    int read(float* out, int frames) override;
};

class VorbisSource : public VoiceSource {
public:
    explicit VorbisSource(std::shared_ptr<const AudioStream> stream);
    bool is_open() const { return open_; }
    int read(float* out, int frames) override;

private:
    // Frames decoded per call into the scratch buffer before widening to stereo.
    static constexpr int SCRATCH_FRAMES = 512;
    VorbisFile file_;
    bool open_ = false;
    std::array<float, size_t{SCRATCH_FRAMES} * 8> scratch_{};  // room for up to 8 channels
};

}  // namespace kelvo
