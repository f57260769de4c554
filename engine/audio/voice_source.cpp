/*
 * Supplies a playing voice with stereo float frames, either copied from decoded samples or decoded
 * from Vorbis as they are needed. make() picks the source by the stream's format, and each read()
 * then fills the output piece by piece, going back to the loop start when a looping sound runs
 * out. Positions and lengths are counted in frames, not in single floats.
 */
#include "voice_source.h"

#include <algorithm>

namespace kelvo {

VoiceSource::VoiceSource(std::shared_ptr<const AudioStream> stream) : stream_(std::move(stream)) {
    // The parameter has been moved from by now, so only stream_ is usable. Frames after a loop end
    // are never played.
    end_ = stream_->loops() ? stream_->loop_end() : stream_->frame_count();
}

std::unique_ptr<VoiceSource> VoiceSource::make(std::shared_ptr<const AudioStream> stream) {
    if (!stream) return nullptr;
    if (stream->format() == AudioStream::Format::Pcm) return std::make_unique<PcmSource>(std::move(stream));
    auto v = std::make_unique<VorbisSource>(std::move(stream));
    if (!v->is_open()) return nullptr;
    return v;
}

int PcmSource::read(float* out, int frames) {
    const float* samples = stream_->samples().data();
    const int channels = stream_->channels();
    int done = 0;
    while (done < frames) {
        if (pos_ >= end_) {
            // An empty loop would spin here without ever adding a frame, so it ends the read.
            if (!stream_->loops() || stream_->loop_start() >= end_) break;
            pos_ = stream_->loop_start();
        }
        int n = static_cast<int>(std::min<int64_t>(frames - done, end_ - pos_));
        const float* src = samples + pos_ * channels;
        float* dst = out + static_cast<ptrdiff_t>(done) * 2;
        if (channels == 2) {
            std::copy(src, src + static_cast<ptrdiff_t>(n) * 2, dst);
        } else {
            // Mono goes to both sides at full level.
            for (ptrdiff_t i = 0; i < n; ++i) dst[2 * i] = dst[2 * i + 1] = src[i];
        }
        pos_ += n;
        done += n;
    }
    return done;
}

VorbisSource::VorbisSource(std::shared_ptr<const AudioStream> stream) : VoiceSource(std::move(stream)) {
    // More than 8 channels would overrun scratch_, so such a stream counts as not open.
    open_ = file_.open(stream_->encoded()) && file_.channels() <= 8;
}

int VorbisSource::read(float* out, int frames) {
    const int channels = file_.channels();
    int done = 0;
    bool restarted = false;  // guards a broken stream that yields nothing after a seek
    while (done < frames) {
        // Far from the end, a request for 1200 frames is decoded as 512, 512 and 176.
        int want = static_cast<int>(std::min<int64_t>({frames - done, SCRATCH_FRAMES, end_ - pos_}));
        int got = want > 0 ? file_.read(scratch_.data(), want) : 0;
        if (got > 0) {
            // A page may hand over more than asked only within `want`, so this never overruns.
            float* dst = out + static_cast<ptrdiff_t>(done) * 2;
            for (ptrdiff_t i = 0; i < got; ++i) {
                const float* s = scratch_.data() + i * channels;
                dst[2 * i] = s[0];
                dst[2 * i + 1] = channels >= 2 ? s[1] : s[0];
            }
            pos_ += got;
            done += got;
            restarted = false;
            continue;
        }
        // At the loop end or the real end of the stream (which may come before the page's count).
        if (!stream_->loops() || restarted) break;
        if (!file_.seek(stream_->loop_start())) break;
        pos_ = stream_->loop_start();
        restarted = true;
    }
    return done;
}

}  // namespace kelvo
