#pragma once
// PaintStainLayer: the paint that lands. At each enemy death the room's layer gets a burst of
// stains on the floor below and the walls beside the death point, found with the room's solid
// probe. The stains stay until the room goes; past the soft cap the oldest fade out, past the hard
// cap they go at once.

#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class PaintStainLayer : public Node2D {
public:
    static constexpr const char* NAME = "PaintStainLayer";
    static constexpr int DEFAULT_MAX_STAINS = 48;
    static constexpr float FADE_TIME = 1.2f;
    static constexpr float PROBE_STEP = 4.0f;
    static constexpr float FLOOR_RANGE = 120.0f;
    static constexpr float WALL_RANGE = 56.0f;

    struct Blob {
        Vec2 offset;
        float radius = 0.0f;
    };
    struct Drip {
        Vec2 offset;
        float length = 0.0f;
    };
    struct Stain {
        Vec2 pos;  // in the layer's coordinates
        Color color;
        std::vector<Blob> blobs;
        std::vector<Drip> drips;
        bool horizontal = true;
        float alpha = 1.0f;
        bool fading = false;
    };

    using Probe = std::function<bool(Vec2)>;

    PaintStainLayer();

    int max_stains = DEFAULT_MAX_STAINS;

    // Stains around the world point `at`; returns how many were placed.
    int add_burst(Vec2 at, Color color, const Probe& probe, bool is_boss = false);
    int stain_count() const { return static_cast<int>(stains_.size()); }
    const std::vector<Stain>& stains() const { return stains_; }

    void enter_tree() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void enforce_cap();

    std::vector<Stain> stains_;
};

}  // namespace kelvo
