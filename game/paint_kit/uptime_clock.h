#pragma once
// UptimeClock: the wall clock since start-up that trembles, spins and flickers read (they go on
// while the game's own time is held by a hit stop). Tests set a source of their own so a drawing
// can be pinned at a given moment.

#include <cstdint>
#include <functional>

namespace kelvo {

class Node;

class UptimeClock {
public:
    // Seconds since the tree of `from` was made; 0 outside a tree. A set source answers instead.
    double seconds(const Node* from) const;
    int64_t msec(const Node* from) const;

    // Replaces the tree's clock by `source` (seconds); an empty function gives the tree's back.
    void set_source(std::function<double()> source) { source_ = std::move(source); }

private:
    std::function<double()> source_;
};

}  // namespace kelvo
