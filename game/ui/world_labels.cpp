/*
 * Draws short texts on dark or coloured plates over points of the world, in screen space. Owners
 * hand in their labels through put, and a child node draws the list that labels() gathers, placing
 * each through the camera. The font size is not multiplied by any camera zoom. Redraws are queued
 * by put on each change and by process on each step while entries exist.
 */
#include "game/ui/world_labels.h"

#include <algorithm>
#include <memory>

#include "engine/render/camera2d.h"
#include "engine/render/canvas.h"
#include "engine/scene/canvas_item.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "game/core/draw_order.h"

namespace kelvo {

// Reads the labels and the camera afresh on each draw and keeps only a reference to the layer,
// which must outlive it; being the layer's child ties the two together.
class WorldLabelsDrawer : public Node2D {
public:
    explicit WorldLabelsDrawer(WorldLabels& layer) : Node2D("Labels"), layer_(layer) {}

    void draw(Canvas& canvas) override {
        const Camera2D* cam = layer_.camera();
        const std::shared_ptr<Font> font = Font::default_font();
        for (const WorldLabels::Label& l : layer_.labels()) {
            // Without a camera the world position is used as the screen position.
            const Vec2 at = cam ? cam->world_to_screen(Vec2{l.centre_x, l.baseline_y}) : Vec2{l.centre_x, l.baseline_y};
            // The font's ascent is for BASE_SIZE, so it is scaled to the label's size. Without a
            // font the size stands in for the ascent, and the width is one size per byte of text.
            const float ascent = font ? font->ascent() * l.size / Font::BASE_SIZE : l.size;
            const float width = font ? measure_text(*font, l.text, l.size).x : l.size * static_cast<float>(l.text.size());
            // The text is centred on at.x with its baseline on at.y. With at.x 100 and width 40 it
            // runs from 80 to 120, and the plate adds PLATE_PAD_X on both sides.
            const Rect2 plate{Vec2{at.x - width / 2.0f - WorldLabels::PLATE_PAD_X, at.y - ascent - WorldLabels::PLATE_PAD_Y},
                              Vec2{width + 2.0f * WorldLabels::PLATE_PAD_X, l.size * 1.25f + 2.0f * WorldLabels::PLATE_PAD_Y}};
            // The plate goes first so the text lies on top of it. Where labels overlap, a later
            // plate covers earlier words.
            canvas.draw_rect(plate, WorldLabels::PLATE);
            TextStyle style;
            style.size = l.size;
            style.color = l.color;
            canvas.draw_text(Vec2{at.x - width / 2.0f, at.y - ascent}, l.text, style);
        }
    }

private:
    WorldLabels& layer_;
};

WorldLabels::WorldLabels() {
    set_name(NODE_NAME);
    set_layer(draw_order::canvas::WORLD_LABELS);
    add_to_group(GROUP);
    // The tree owns the drawer and drawer_ only points to it. put and process use it unchecked, so
    // it must not be removed on its own.
    drawer_ = static_cast<Node2D*>(add_child(std::make_unique<WorldLabelsDrawer>(*this)));
}

WorldLabels* WorldLabels::of(const Node* from) {
    SceneTree* tree = from ? from->tree() : nullptr;
    if (!tree) return nullptr;
    for (Node* n : tree->nodes_in_group(GROUP))
        if (auto* w = dynamic_cast<WorldLabels*>(n)) return w;
    return nullptr;
}

// Replaces all of an owner's labels; an empty list removes its entry. A replaced entry keeps its
// place and so its drawing order. The owner is kept as a plain pointer that labels() looks into,
// so an owner has to put an empty list before it is freed.
void WorldLabels::put(const Node* owner, std::vector<Label> labels) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return e.owner == owner; });
    if (labels.empty()) {
        if (it != entries_.end()) entries_.erase(it);
    } else if (it != entries_.end()) {
        it->labels = std::move(labels);
    } else {
        entries_.push_back(Entry{owner, std::move(labels)});
    }
    // Also needed after a removal: with no entries left process queues nothing, and the last words
    // would stay on screen.
    drawer_->queue_redraw();
}

std::vector<WorldLabels::Label> WorldLabels::labels() const {
    std::vector<Label> all;
    for (const Entry& e : entries_) {
        // A room set aside (the hall while an arena is fought) stops its steps, so its owner cannot
        // take its words back: what is not shown in the world is not labelled over it either.
        const auto* item = dynamic_cast<const CanvasItem*>(e.owner);
        // An owner that is not a CanvasItem has no visibility to ask about, so its labels are
        // kept.
        if (item && !item->is_visible_in_tree()) continue;
        all.insert(all.end(), e.labels.begin(), e.labels.end());
    }
    return all;
}

Camera2D* WorldLabels::camera() const {
    SceneTree* t = tree();
    if (!t) return nullptr;
    for (Node* n : t->nodes_in_group(Camera2D::GROUP))
        if (auto* cam = dynamic_cast<Camera2D*>(n)) return cam;
    return nullptr;
}

void WorldLabels::process(double /*dt*/) {
    // The camera moves every frame; the words follow it.
    if (!entries_.empty()) drawer_->queue_redraw();
}

}  // namespace kelvo
