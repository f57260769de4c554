#pragma once
// FallingVolley: the shavings (or water blocks) a pattern hangs below the ceiling. It keeps them
// while they warn and fall; the pattern is over once the last has landed and the arena has settled,
// or after the longest wait, and the pattern's end frees those still up.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/bosses/viruta.h"

namespace kelvo {

class FallingVolley {
public:
    // After the last one lands, the arena settles this long before the pattern ends.
    static constexpr float SETTLE = 0.5f;
    // The pattern waits for its volley no longer than this.
    static constexpr float LONGEST = 4.0f;

    // A new run of the pattern: the clock starts again.
    void restart();
    // Adds `v` under `host` at `at` and keeps it.
    template <class V>
    V* add(Node& host, std::unique_ptr<V> v, Vec2 at) {
        V* added = host.add_child(std::move(v));
        added->set_global_position(at);
        falling_.push_back(WeakRef<Viruta>(added));
        return added;
    }
    // Runs the clock; whether all have landed.
    bool tick(float dt);
    bool is_done() const { return done_; }
    // Frees those still up and forgets them all.
    void free_all();

private:
    std::vector<WeakRef<Viruta>> falling_;
    float timer_ = 0.0f;
    float settle_ = 0.0f;
    bool done_ = false;
};

}  // namespace kelvo
