#pragma once
// CanvasItem: a node that draws. Holds visibility, modulate (inherited down the tree), z order and
// the draw hook. The renderer keeps each item's recorded draw list in `render_cache` and records it
// again only after queue_redraw(). Node2D and the interface's Control both derive from this.

#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace kelvo {

class Canvas;  // engine/render: the recording surface passed to draw()

class CanvasItem : public Node {
public:
    using Node::Node;

    void set_visible(bool v);
    bool is_visible() const { return visible_; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible here and in every CanvasItem ancestor, and not suspended.
    bool is_visible_in_tree() const;

    // Multiplies this item and its children.
    void set_modulate(Color c) { modulate_ = c; }
    Color modulate() const { return modulate_; }
    // Multiplies this item only.
    void set_self_modulate(Color c) { self_modulate_ = c; }
    Color self_modulate() const { return self_modulate_; }
    // The product of modulates from the nearest canvas layer down to this item.
    Color global_modulate() const;

    // Z within a canvas layer; relative to the parent's z unless set absolute.
    void set_z_index(int z) { z_index_ = z; }
    int z_index() const { return z_index_; }
    void set_z_as_relative(bool r) { z_relative_ = r; }
    bool z_as_relative() const { return z_relative_; }
    int effective_z() const;

    // Children drawn behind the parent instead of in front.
    void set_show_behind_parent(bool b) { behind_parent_ = b; }
    bool show_behind_parent() const { return behind_parent_; }

    // The transform from this item to its canvas layer's space (world for layer 0).
    virtual Transform2D global_transform() const;
    // The transform from this item's space to its parent's.
    virtual Transform2D local_transform() const { return Transform2D{}; }

    // Record drawing for this item; called by the renderer when the cached list is stale.
    virtual void draw(Canvas& /*canvas*/) {}
    void queue_redraw() { redraw_requested_ = true; }
    bool redraw_requested() const { return redraw_requested_; }
    void clear_redraw_request() { redraw_requested_ = false; }

    // Drawn once into a picture of its own, in square pieces, and shown each frame from the pieces
    // that land on screen, one plain quad each; a redraw paints again only the pieces whose drawing
    // changed. For items whose picture stands still: a shader of theirs must not read the time or
    // the screen position, and their modulate tints the finished picture.
    void set_cached_picture(bool on) { cached_picture_ = on; }
    bool cached_picture() const { return cached_picture_; }

    // Opaque slots owned by the renderer: the cached draw list and an optional material.
    std::shared_ptr<void> render_cache;
    std::shared_ptr<void> material;

    Signal<> visibility_changed;

protected:
    void on_suspended_changed() override;

private:
    bool visible_ = true;
    Color modulate_ = Color::white();
    Color self_modulate_ = Color::white();
    int z_index_ = 0;
    bool z_relative_ = true;
    bool behind_parent_ = false;
    bool redraw_requested_ = true;
    bool cached_picture_ = false;
};

}  // namespace kelvo
