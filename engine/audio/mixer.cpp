/*
 * Mixes voices into buses, and buses into a stereo output block. submit() queues commands on the
 * main thread; mix() drains them through apply(), then renders in passes of at most CHUNK frames:
 * voices and fading tails add into bus buffers, the buses add into bus 0, and bus 0 is scaled and
 * clamped into the output. A voice that runs out drops its source and posts an event tagged with
 * its generation. The count of applied commands, published by mix(), tells the main thread which
 * sources the voices no longer hold.
 */
#include "mixer.h"

#include <algorithm>

#include "voice_source.h"

namespace kelvo {

namespace {
// Room for a burst of changes in one frame (every player retuned at once) before the backlog spills.
constexpr size_t COMMAND_CAPACITY = 2048;
constexpr size_t EVENT_CAPACITY = 512;
}  // namespace

Mixer::Mixer() : commands_(COMMAND_CAPACITY), events_(EVENT_CAPACITY) { buses_[0].used = true; }

void Mixer::submit(const MixCommand& c) {
    // Counts commands that land in the backlog too, so the number stays comparable with applied(),
    // which follows the same order.
    ++submitted_;
    flush_backlog();
    // While older commands wait in the backlog a new one must queue behind them, even if the queue
    // has room again; otherwise a Stop could overtake its Play.
    if (!backlog_.empty() || !commands_.push(c)) backlog_.push_back(c);
}

void Mixer::flush_backlog() {
    while (!backlog_.empty() && commands_.push(backlog_.front())) backlog_.pop_front();
}

void Mixer::apply(const MixCommand& c) {
    switch (c.type) {
        case MixCommand::Type::Play: {
            if (c.index < 0 || c.index >= MAX_VOICES) return;
            Voice& v = voices_[static_cast<size_t>(c.index)];
            // Must come before the fields below are overwritten: the fade is computed from the old
            // sound's frames, gain and bus.
            cut(v);
            v.source = c.source;
            v.generation = c.generation;
            // Setting both gains starts the sound at its full level instead of ramping from the
            // previous sound's gain.
            v.gain = v.gain_now = c.gain;
            v.pitch = std::clamp(c.pitch, MIN_PITCH, MAX_PITCH);
            v.bus = (c.bus >= 0 && c.bus < MAX_BUSES) ? c.bus : 0;
            v.pause_with_game = c.flag;
            v.active = v.source != nullptr;
            // Discards a finished event of the previous play that had not fitted in the queue.
            v.finish_pending = false;
            if (v.active) start(v);
            break;
        }
        case MixCommand::Type::Stop: {
            if (c.index < 0 || c.index >= MAX_VOICES) return;
            Voice& v = voices_[static_cast<size_t>(c.index)];
            cut(v);
            v.active = false;
            v.finish_pending = false;
            v.source = nullptr;
            break;
        }
        case MixCommand::Type::SetVoice: {
            if (c.index < 0 || c.index >= MAX_VOICES) return;
            Voice& v = voices_[static_cast<size_t>(c.index)];
            v.gain = c.gain;
            v.pitch = std::clamp(c.pitch, MIN_PITCH, MAX_PITCH);
            v.bus = (c.bus >= 0 && c.bus < MAX_BUSES) ? c.bus : 0;
            v.pause_with_game = c.flag;
            break;
        }
        case MixCommand::Type::SetBus: {
            if (c.index < 0 || c.index >= MAX_BUSES) return;
            Bus& b = buses_[static_cast<size_t>(c.index)];
            b.gain = c.gain;
            b.muted = c.flag;
            // The first command for a bus takes effect at once; later ones leave gain_now alone,
            // so mix() ramps to the new level.
            if (!b.used) b.gain_now = b.muted ? 0.0f : b.gain;
            b.used = true;
            break;
        }
        case MixCommand::Type::SetGlobal:
            speed_ = std::clamp(c.speed, MIN_PITCH, MAX_PITCH);
            mute_all_ = c.flag;
            game_paused_ = c.game_paused;
            break;
    }
}

void Mixer::cut(Voice& v) {
    // Only a voice that is sounding now: a paused one is already silent. The fade reads nothing
    // from the source, which the main thread may free once this command is applied.
    if (!v.active || (v.pause_with_game && game_paused_)) return;
    // The level is the interpolated output at the current position: prev 0.2, next 0.4, frac 0.5
    // and gain 0.5 give 0.15.
    const float t = static_cast<float>(v.frac);
    for (int k = 0; k < 2; ++k) v.tail[k] = (v.prev[k] + (v.next[k] - v.prev[k]) * t) * v.gain_now;
    v.tail_left = TAIL_FRAMES;
    v.tail_bus = v.bus;
}

void Mixer::render_tail(Voice& v, float* bus_out, int frames) {
    for (ptrdiff_t i = 0; i < frames && v.tail_left > 0; ++i, --v.tail_left) {
        // Falls from 96/97 to 1/97, so the fade starts just under the old level and ends just
        // above zero. If the pass is shorter than the tail, tail_left carries the rest into the
        // next pass.
        const float g = static_cast<float>(v.tail_left) / static_cast<float>(TAIL_FRAMES + 1);
        bus_out[2 * i] += v.tail[0] * g;
        bus_out[2 * i + 1] += v.tail[1] * g;
    }
}

// Loads the two frames that render_voice() interpolates between. An empty source leaves both
// silent with ended set, so it still finishes through the normal path after one source frame.
void Mixer::start(Voice& v) {
    v.buf_pos = v.buf_len = 0;
    v.frac = 0.0;
    v.ended = false;
    if (!fetch(v, v.prev)) {
        v.prev[0] = v.prev[1] = 0.0f;
        v.next[0] = v.next[1] = 0.0f;
        v.ended = true;
        return;
    }
    if (!fetch(v, v.next)) {
        v.next[0] = v.next[1] = 0.0f;
        v.ended = true;
    }
}

bool Mixer::fetch(Voice& v, float* frame) {
    if (v.buf_pos >= v.buf_len) {
        v.buf_len = v.source->read(v.buf.data(), CHUNK);
        v.buf_pos = 0;
        // Callers set `ended` on false and do not fetch again for that play.
        if (v.buf_len <= 0) return false;
    }
    frame[0] = v.buf[static_cast<size_t>(v.buf_pos) * 2];
    frame[1] = v.buf[static_cast<size_t>(v.buf_pos) * 2 + 1];
    ++v.buf_pos;
    return true;
}

void Mixer::finish(int index) {
    Voice& v = voices_[static_cast<size_t>(index)];
    v.active = false;
    v.source = nullptr;
    // If the event queue is full the event stays pending, and mix() tries again on its next call.
    v.finish_pending = !events_.push(MixEvent{index, v.generation});
}

void Mixer::render_voice(Voice& v, float* bus_out, int frames, double step_scale) {
    // Source frames advanced per output frame: 44100 Hz at pitch 1 and speed 1 gives 0.91875, and
    // at pitch 2 gives 1.8375, so the loop below may step over more than one frame.
    const double step = v.source->sample_rate() * static_cast<double>(v.pitch) * step_scale;
    const float g0 = v.gain_now;
    const float dg = (v.gain - g0) / static_cast<float>(frames);
    v.gain_now = v.gain;
    for (ptrdiff_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(v.frac);
        const float g = g0 + dg * static_cast<float>(i);
        bus_out[2 * i] += (v.prev[0] + (v.next[0] - v.prev[0]) * t) * g;
        bus_out[2 * i + 1] += (v.prev[1] + (v.next[1] - v.prev[1]) * t) * g;
        v.frac += step;
        while (v.frac >= 1.0) {
            v.frac -= 1.0;
            // Here the last real frame has already faded into the silent `next`, so the voice can
            // end without a jump. finish() clears the source, so rendering must return at once.
            if (v.ended) {
                finish(static_cast<int>(&v - voices_.data()));
                return;
            }
            v.prev[0] = v.next[0];
            v.prev[1] = v.next[1];
            if (!fetch(v, v.next)) {
                v.next[0] = v.next[1] = 0.0f;
                v.ended = true;
            }
        }
    }
}

void Mixer::mix(float* out, int frames) {
    MixCommand c;
    while (commands_.pop(c)) {
        apply(c);
        ++applied_local_;
    }
    // Stored only after the commands have run; the release pairs with the acquire in applied(), so
    // a main thread that sees the count knows the replaced source pointers are gone.
    applied_.store(applied_local_, std::memory_order_release);

    for (int i = 0; i < MAX_VOICES; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        // Runs after the commands, so a Play or Stop that just reused the voice has already
        // cancelled its old event.
        if (v.finish_pending) v.finish_pending = !events_.push(MixEvent{i, v.generation});
    }

    const double step_scale = static_cast<double>(speed_) / RATE;
    int done = 0;
    while (done < frames) {
        // The bus buffers hold CHUNK frames, so a request for 800 frames becomes three passes of
        // 256 and one of 32.
        const int n = std::min(CHUNK, frames - done);
        for (Bus& b : buses_)
            if (b.used) std::fill_n(bus_buf_[static_cast<size_t>(&b - buses_.data())].begin(), n * 2, 0.0f);

        for (Voice& v : voices_) {
            // Comes before the active check because a stopped voice is inactive while its tail
            // still sounds.
            if (v.tail_left > 0) render_tail(v, bus_buf_[static_cast<size_t>(v.tail_bus)].data(), n);
            if (!v.active) continue;
            // Skipping leaves position and buffered frames untouched, so the voice resumes exactly
            // where it paused.
            if (v.pause_with_game && game_paused_) continue;
            render_voice(v, bus_buf_[static_cast<size_t>(v.bus)].data(), n, step_scale);
        }

        // Every bus feeds Master (bus 0), then Master's own volume applies.
        float* master = bus_buf_[0].data();
        for (int b = 1; b < MAX_BUSES; ++b) {
            Bus& bus = buses_[static_cast<size_t>(b)];
            if (!bus.used) continue;
            const float target = bus.muted ? 0.0f : bus.gain;
            const float g0 = bus.gain_now;
            const float dg = (target - g0) / static_cast<float>(n);
            bus.gain_now = target;
            // A bus that is silent at both ends of the ramp adds nothing; a bus just muted still
            // gets its pass down to zero.
            if (g0 == 0.0f && target == 0.0f) continue;
            const float* src = bus_buf_[static_cast<size_t>(b)].data();
            for (ptrdiff_t i = 0; i < n; ++i) {
                const float g = g0 + dg * static_cast<float>(i);
                master[2 * i] += src[2 * i] * g;
                master[2 * i + 1] += src[2 * i + 1] * g;
            }
        }
        Bus& m = buses_[0];
        // Muting everything only changes this target. The voices above have already advanced, so
        // sounds keep their timing and still finish.
        const float target = (m.muted || mute_all_) ? 0.0f : m.gain;
        const float g0 = m.gain_now;
        const float dg = (target - g0) / static_cast<float>(n);
        m.gain_now = target;
        float* dst = out + static_cast<ptrdiff_t>(done) * 2;
        for (ptrdiff_t i = 0; i < n; ++i) {
            const float g = g0 + dg * static_cast<float>(i);
            // Hard limit: a pile of loud effects must not wrap around in the device's format.
            dst[2 * i] = std::clamp(master[2 * i] * g, -1.0f, 1.0f);
            dst[2 * i + 1] = std::clamp(master[2 * i + 1] * g, -1.0f, 1.0f);
        }
        done += n;
    }
}

}  // namespace kelvo
