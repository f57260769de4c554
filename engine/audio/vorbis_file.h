#pragma once
// Private to the audio module: an open Ogg Vorbis decoder over bytes kept alive by the caller.
// Opening allocates (main thread); decoding and seeking do not (stb_vorbis uses the stack for its
// scratch memory), so a decoder can be handed to the audio thread.

#include <cstdint>
#include <string_view>

struct stb_vorbis;

namespace kelvo {

class VorbisFile {
public:
    VorbisFile() = default;
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;
    ~VorbisFile();

    // False when the bytes are not a Vorbis stream; `error` gets stb_vorbis's code.
    bool open(std::string_view bytes, int* error = nullptr);
    int sample_rate() const { return rate_; }
    int channels() const { return channels_; }
    // Total frames (reads the last page).
    int64_t frame_count() const;
    // Up to `frames` frames interleaved by channels() into `out`; 0 at the end.
    int read(float* out, int frames);
    bool seek(int64_t frame);

private:
    stb_vorbis* v_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace kelvo
