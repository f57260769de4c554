#pragma once
// WorldLabels: small words that belong to a place in the world (a door's name, a boss's weakness)
// drawn over the painted post-process, so the filter never smears them into the painting, each on
// a dark plate. A level makes one (an overlay of the logical canvas, just above the post-process);
// what labels a place hands it its labels in world coordinates every step, and they follow the
// level's camera. Without one, callers draw their words in the world as before.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/canvas_layer.h"

namespace kelvo {

class Camera2D;
class Node2D;

class WorldLabels : public CanvasLayer {
public:
    static constexpr const char* GROUP = "world_labels";
    static constexpr const char* NODE_NAME = "WorldLabels";
    // The plate: its colour, and how far it reaches around the words.
    static constexpr Color PLATE{0.05f, 0.04f, 0.1f, 0.78f};
    static constexpr float PLATE_PAD_X = 3.0f;
    static constexpr float PLATE_PAD_Y = 1.5f;

    // Words centred on `centre_x` with their baseline at `baseline_y`, in world pixels.
    struct Label {
        float centre_x = 0.0f;
        float baseline_y = 0.0f;
        std::string text;
        float size = 9.0f;
        Color color = Color::white();
    };

    WorldLabels();
    // The level's layer, or null.
    static WorldLabels* of(const Node* from);

    // Replaces what `owner` labels (nothing: an empty list); an owner that leaves clears its own.
    void put(const Node* owner, std::vector<Label> labels);
    // Every label shown now, in the order they were put; an owner hidden in the world shows none.
    std::vector<Label> labels() const;

    void process(double dt) override;

private:
    struct Entry {
        const Node* owner;
        std::vector<Label> labels;
    };
    Camera2D* camera() const;

    std::vector<Entry> entries_;
    Node2D* drawer_ = nullptr;
    friend class WorldLabelsDrawer;
};

}  // namespace kelvo
