#pragma once
// FallingVolley: what a pattern hangs below the ceiling (shavings, water blocks, chunks, shards),
// kept while it warns and falls. The pattern is over once the last has landed and the arena has
// settled, or after the longest wait; the pattern's end frees those still up. T is the kind of what
// falls: a node that answers is_done once it has landed.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/bosses/viruta.h"

namespace kelvo {

template <class T = Viruta>
class FallingVolley {
public:
    // After the last one lands, the arena settles this long before the pattern ends.
    static constexpr float SETTLE = 0.5f;
    // The pattern waits for its volley no longer than this.
    static constexpr float LONGEST = 4.0f;

    explicit FallingVolley(float settle = SETTLE, float longest = LONGEST) : settle_time_(settle), longest_(longest) {}

    // A new run of the pattern: nothing kept, the clock starts again.
    void restart() {
        falling_.clear();
        timer_ = 0.0f;
        settle_ = 0.0f;
        done_ = false;
    }
    // Adds `v` under `host` at `at` and keeps it.
    template <class V>
    V* add(Node& host, std::unique_ptr<V> v, Vec2 at) {
        V* added = host.add_child(std::move(v));
        added->set_global_position(at);
        falling_.push_back(WeakRef<T>(added));
        return added;
    }
    // Keeps `v`, already in the room, with the others.
    void watch(T* v) { falling_.push_back(WeakRef<T>(v)); }
    // How many still hang or fall; one freed by another weapon counts as landed.
    int pending() const {
        int left = 0;
        for (const WeakRef<T>& f : falling_)
            if (const T* v = f.get(); v && !v->is_queued_for_deletion() && !v->is_done()) ++left;
        return left;
    }
    // Runs the clock; whether all have landed.
    bool tick(float dt) {
        timer_ += dt;
        if (pending() == 0) {
            settle_ += dt;
            if (settle_ >= settle_time_) done_ = true;
            return true;
        }
        if (timer_ > longest_) done_ = true;
        return false;
    }
    bool is_done() const { return done_; }
    // Seconds since the run began.
    float elapsed() const { return timer_; }
    // Frees those still up and forgets them all.
    void free_all() {
        for (WeakRef<T>& f : falling_)
            if (T* v = f.get()) v->queue_free();
        falling_.clear();
    }

    // What the volley keeps, landed or not (a freed one reads as empty).
    size_t size() const { return falling_.size(); }
    bool empty() const { return falling_.empty(); }
    const WeakRef<T>& operator[](size_t i) const { return falling_[i]; }
    const WeakRef<T>& front() const { return falling_.front(); }
    auto begin() const { return falling_.begin(); }
    auto end() const { return falling_.end(); }

private:
    float settle_time_;
    float longest_;
    std::vector<WeakRef<T>> falling_;
    float timer_ = 0.0f;
    float settle_ = 0.0f;
    bool done_ = false;
};

}  // namespace kelvo
