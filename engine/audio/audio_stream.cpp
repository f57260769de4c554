/*
 * Builds immutable AudioStream objects from files, bytes or raw samples. load() reads a file and
 * hands it to from_bytes(), which chooses a decoder by the first four bytes: Ogg goes through
 * probe_vorbis() and then, depending on mode and length, decode_vorbis(); the rest goes to
 * decode_wav(). A decoder's error text is logged there and the caller gets null. Data is filled
 * before a stream wraps it as const, which lets looped copies share it.
 */
#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "vorbis_file.h"

namespace kelvo {

AudioStream::AudioStream(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

bool probe_vorbis(std::string bytes, AudioStream::Data& out, std::string& error) {
    VorbisFile f;
    int code = 0;
    if (!f.open(bytes, &code)) {
        error = "Ogg Vorbis no válido (código " + std::to_string(code) + ")";
        return false;
    }
    out = AudioStream::Data{};
    out.format = AudioStream::Format::Vorbis;
    out.sample_rate = f.sample_rate();
    out.channels = f.channels() >= 2 ? 2 : 1;
    out.frames = f.frame_count();
    out.encoded = std::move(bytes);
    if (out.frames <= 0) {
        error = "Ogg Vorbis sin muestras";
        return false;
    }
    return true;
}

bool decode_vorbis(AudioStream::Data& data, std::string& error) {
    VorbisFile f;
    if (!f.open(data.encoded)) {
        error = "Ogg Vorbis no válido";
        return false;
    }
    const int channels = f.channels();
    const int keep = data.channels;
    std::vector<float> block(size_t{1024} * static_cast<size_t>(channels));
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(data.frames * keep));
    int got = 0;
    // Blocks are interleaved by the file's own channel count, but only the first `keep` channels
    // are copied: with 6 channels and keep 2, frame 3 takes block[18] and block[19].
    while ((got = f.read(block.data(), 1024)) > 0)
        for (int i = 0; i < got; ++i)
            for (int c = 0; c < keep; ++c)
                samples.push_back(block[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)]);
    data.format = AudioStream::Format::Pcm;
    // Counted from what was really decoded, not from the probe, so frames and samples agree even
    // if reading stopped early.
    data.frames = static_cast<int64_t>(samples.size()) / keep;
    data.samples = std::move(samples);
    data.encoded.clear();
    data.encoded.shrink_to_fit();
    if (data.frames == 0) {
        error = "Ogg Vorbis sin muestras";
        return false;
    }
    return true;
}

std::shared_ptr<const AudioStream> AudioStream::from_bytes(std::string bytes, const std::string& what, OggMode mode) {
    auto data = std::make_shared<Data>();
    std::string error;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = probe_vorbis(std::move(bytes), *data, error);
        // At 48 kHz the limit is 384000 frames, and a sound of exactly that length still counts as
        // short.
        const bool short_sound = static_cast<double>(data->frames) <= DECODE_SECONDS * data->sample_rate;
        if (ok && (mode == OggMode::Decode || (mode == OggMode::Auto && short_sound))) ok = decode_vorbis(*data, error);
    } else {
        ok = decode_wav(bytes, *data, error);
    }
    if (!ok) {
        log_error("No se pudo cargar el sonido «%s»: %s.", what.c_str(), error.c_str());
        return nullptr;
    }
    return std::make_shared<AudioStream>(std::move(data));
}

std::shared_ptr<const AudioStream> AudioStream::load(const std::string& path, OggMode mode) {
    auto bytes = files::read_bytes(path);
    if (!bytes) {
        log_error("No se pudo abrir el sonido «%s».", path.c_str());
        return nullptr;
    }
    return from_bytes(std::move(*bytes), path, mode);
}

std::shared_ptr<const AudioStream> AudioStream::from_pcm(std::vector<float> samples, int channels, int sample_rate) {
    auto data = std::make_shared<Data>();
    data->format = Format::Pcm;
    data->channels = channels >= 2 ? 2 : 1;
    data->sample_rate = sample_rate > 0 ? sample_rate : 48000;
    data->frames = static_cast<int64_t>(samples.size()) / data->channels;
    // Drops a trailing partial frame: 5 samples in stereo give 2 frames and are cut to 4.
    samples.resize(static_cast<size_t>(data->frames * data->channels));
    data->samples = std::move(samples);
    return std::make_shared<AudioStream>(std::move(data));
}

std::shared_ptr<const AudioStream> AudioStream::looped(int64_t start_frame, int64_t end_frame) const {
    auto copy = std::make_shared<AudioStream>(data_);
    const int64_t frames = data_->frames;
    copy->loop_ = true;
    // The end is settled first because the start is checked against it: with 1000 frames,
    // looped(1200) gives end 1000 and start 0.
    copy->loop_end_ = (end_frame <= 0 || end_frame > frames) ? frames : end_frame;
    copy->loop_start_ = (start_frame < 0 || start_frame >= copy->loop_end_) ? 0 : start_frame;
    return copy;
}

std::shared_ptr<const AudioStream> AudioStream::looped_at_seconds(double start_seconds) const {
    double frame = std::floor(start_seconds * data_->sample_rate);
    // The cap stays under the int64_t maximum (about 9.22e18), since converting a larger double is
    // undefined. NaN, infinities and negative times become 0.
    int64_t start = std::isfinite(frame) && frame > 0 ? static_cast<int64_t>(std::min(frame, 9.0e18)) : 0;
    return looped(start, 0);
}

}  // namespace kelvo
