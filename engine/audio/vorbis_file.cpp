/*
 * Owns one stb_vorbis decoder and offers it as frame-based reading and seeking. open() has to
 * succeed first: until then v_ is null and the other calls return 0 or false.
 */
#include "vorbis_file.h"

#include <climits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace kelvo {

VorbisFile::~VorbisFile() {
    if (v_) stb_vorbis_close(v_);
}

bool VorbisFile::open(std::string_view bytes, int* error) {
    // Reopening drops the earlier decoder first, so a failed open leaves none behind.
    if (v_) stb_vorbis_close(v_);
    v_ = nullptr;
    int err = 0;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    v_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &err,
                                nullptr);
    if (error) *error = err;
    if (!v_) return false;
    stb_vorbis_info info = stb_vorbis_get_info(v_);
    rate_ = static_cast<int>(info.sample_rate);
    channels_ = info.channels;
    if (rate_ <= 0 || channels_ <= 0) {
        stb_vorbis_close(v_);
        v_ = nullptr;
        return false;
    }
    return true;
}

int64_t VorbisFile::frame_count() const { return v_ ? static_cast<int64_t>(stb_vorbis_stream_length_in_samples(v_)) : 0; }

int VorbisFile::read(float* out, int frames) {
    if (!v_ || frames <= 0) return 0;
    // The library takes the room in floats but returns frames per channel: 512 stereo frames are
    // passed as 1024.
    return stb_vorbis_get_samples_float_interleaved(v_, channels_, out, frames * channels_);
}

bool VorbisFile::seek(int64_t frame) {
    if (!v_) return false;
    if (frame <= 0) return stb_vorbis_seek_start(v_) != 0;
    return stb_vorbis_seek(v_, static_cast<unsigned>(frame)) != 0;
}

}  // namespace kelvo
