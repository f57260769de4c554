/*
 * Places controls from anchors and offsets, or from slots handed out by a container, and draws
 * them with clipping and a focus outline. A change in minimum size marks the caches dirty up the
 * parent chain and queues one deferred layout on the topmost control. That layout runs downwards:
 * a control receives its rectangle first and then places its children, which depend on its size.
 * Minimum sizes flow the other way, pulled from the children on demand and cached until marked
 * dirty.
 */
#include "engine/ui/control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui_manager.h"

namespace kelvo {

Control::Control(std::string name) : CanvasItem(std::move(name)) {
    visibility_changed.connect(this, [this] {
        // Containers measure visible children, so showing or hiding one makes the parent's cached
        // minimum stale. A control without a parent control queues its own layout instead.
        if (Control* p = parent_control())
            p->update_minimum_size();
        else
            queue_layout();
        if (!is_visible_in_tree()) {
            if (UiManager* u = ui()) u->forget_subtree(this);
        }
    });
}

Control::~Control() = default;

UiManager* Control::ui() const {
    SceneTree* t = tree();
    return t ? t->service_as<UiManager>(UiManager::SERVICE_NAME) : nullptr;
}

// Null when the direct parent is a plain node, even if a control sits further up. Such a control
// is the top of its own layout chain.
Control* Control::parent_control() const { return dynamic_cast<Control*>(parent()); }

// --- rectangle ---

void Control::set_rect_internal(const Rect2& r, bool keep_offsets) {
    // Negative sizes become zero. Pass keep_offsets as true when the rectangle came from the
    // offsets; otherwise growth to the minimum size would be written back into them and would
    // outlive the content that caused it.
    Vec2 sz{std::max(0.0f, r.size.x), std::max(0.0f, r.size.y)};
    bool moved = r.position != position_;
    bool sized = sz != size_;
    position_ = r.position;
    size_ = sz;
    if (!keep_offsets) offsets_from_rect();
    if (!moved && !sized) return;
    // The clip is worked out in local coordinates at draw time, so under a clipping ancestor even
    // a plain move changes what has to be drawn.
    if (clip_children_ || any_ancestor_clips()) redraw_subtree();
    if (sized) {
        queue_redraw();
        on_resized();
        resized.emit();
    }
}

void Control::offsets_from_rect() {
    Vec2 parent_size = parent_control() ? parent_control()->size() : screen_parent_area().size;
    // The inverse of place_by_anchors. With both horizontal anchors at 1, a parent 200 wide and a
    // control at x 150 with width 40, left becomes -50 and right -10.
    offsets_[0] = position_.x - anchors_[0] * parent_size.x;
    offsets_[1] = position_.y - anchors_[1] * parent_size.y;
    offsets_[2] = position_.x + size_.x - anchors_[2] * parent_size.x;
    offsets_[3] = position_.y + size_.y - anchors_[3] * parent_size.y;
}

// These setters rewrite the offsets, so the next anchor pass gives the same rectangle unless the
// minimum size forces growth. A container that assigns rectangles itself overrides them.
void Control::set_position(Vec2 p) { set_rect_internal({p, size_}, false); }
void Control::set_size(Vec2 s) { set_rect_internal({position_, s}, false); }
void Control::set_rect(const Rect2& r) { set_rect_internal(r, false); }

Rect2 Control::global_rect() const {
    // The result is the upright box around the four transformed corners, so for a rotated control
    // it is larger than the control itself.
    Transform2D xf = global_transform();
    Rect2 out{xf.xform({}), {}};
    out = out.expand_to(xf.xform({size_.x, 0})).expand_to(xf.xform(size_)).expand_to(xf.xform({0, size_.y}));
    return out;
}

void Control::set_anchor(Side s, float v) {
    // The rectangle does not change until the layout pass runs. The offset is kept, so the edge
    // then shifts by the anchor's change times the parent's size.
    anchors_[static_cast<int>(s)] = v;
    queue_layout();
}

void Control::set_offset(Side s, float v) {
    offsets_[static_cast<int>(s)] = v;
    queue_layout();
}

void Control::set_offsets(float left, float top, float right, float bottom) {
    offsets_ = {left, top, right, bottom};
    queue_layout();
}

void Control::set_grow(GrowDirection h, GrowDirection v) {
    grow_h_ = h;
    grow_v_ = v;
    queue_layout();
}

void Control::set_anchors_preset(AnchorPreset p, bool keep_size) {
    // left, top, right, bottom
    std::array<float, 4> a{0, 0, 0, 0};
    switch (p) {
        case AnchorPreset::TopLeft:
            a = {0, 0, 0, 0};
            break;
        case AnchorPreset::TopRight:
            a = {1, 0, 1, 0};
            break;
        case AnchorPreset::BottomLeft:
            a = {0, 1, 0, 1};
            break;
        case AnchorPreset::BottomRight:
            a = {1, 1, 1, 1};
            break;
        case AnchorPreset::CenterLeft:
            a = {0, 0.5f, 0, 0.5f};
            break;
        case AnchorPreset::CenterTop:
            a = {0.5f, 0, 0.5f, 0};
            break;
        case AnchorPreset::CenterRight:
            a = {1, 0.5f, 1, 0.5f};
            break;
        case AnchorPreset::CenterBottom:
            a = {0.5f, 1, 0.5f, 1};
            break;
        case AnchorPreset::Center:
            a = {0.5f, 0.5f, 0.5f, 0.5f};
            break;
        case AnchorPreset::LeftWide:
            a = {0, 0, 0, 1};
            break;
        case AnchorPreset::TopWide:
            a = {0, 0, 1, 0};
            break;
        case AnchorPreset::RightWide:
            a = {1, 0, 1, 1};
            break;
        case AnchorPreset::BottomWide:
            a = {0, 1, 1, 1};
            break;
        case AnchorPreset::VCenterWide:
            a = {0, 0.5f, 1, 0.5f};
            break;
        case AnchorPreset::HCenterWide:
            a = {0.5f, 0, 0.5f, 1};
            break;
        case AnchorPreset::FullRect:
            a = {0, 0, 1, 1};
            break;
    }
    anchors_ = a;
    // A control pinned to the middle of a side grows both ways from there.
    grow_h_ = a[0] == 0.5f ? GrowDirection::Both : (a[0] == 1.0f ? GrowDirection::Begin : GrowDirection::End);
    grow_v_ = a[1] == 0.5f ? GrowDirection::Both : (a[1] == 1.0f ? GrowDirection::Begin : GrowDirection::End);
    if (keep_size) {
        Vec2 s = size_;
        // On a stretched axis the length is zero, so both offsets are zero and the anchors alone
        // give the size. Otherwise the current size is spread around the anchor: 100 by 40 gives
        // -50, -20, 50, 20 for Center and -100, -40, 0, 0 for BottomRight.
        float w = a[2] == a[0] ? s.x : 0.0f, h = a[3] == a[1] ? s.y : 0.0f;
        float fx = a[0] == 0.5f ? 0.5f : (a[0] == 1.0f ? 1.0f : 0.0f);
        float fy = a[1] == 0.5f ? 0.5f : (a[1] == 1.0f ? 1.0f : 0.0f);
        offsets_ = {-w * fx, -h * fy, w * (1 - fx), h * (1 - fy)};
    } else {
        // With zero offsets an unstretched axis has no length of its own; place_by_anchors grows
        // it to the minimum size in the grow direction set above.
        offsets_ = {0, 0, 0, 0};
    }
    queue_layout();
}

// --- minimum size ---

void Control::set_custom_minimum_size(Vec2 s) {
    if (s == custom_min_) return;
    custom_min_ = s;
    update_minimum_size();
}

Vec2 Control::combined_minimum_size() const {
    // Measuring is lazy: content_minimum_size may ask the children, which answer from their own
    // caches. The custom minimum can raise the result but never lower it.
    if (min_dirty_) {
        Vec2 c = content_minimum_size();
        min_cache_ = {std::max(c.x, custom_min_.x), std::max(c.y, custom_min_.y)};
        min_dirty_ = false;
    }
    return min_cache_;
}

void Control::update_minimum_size() {
    // The ancestors' cached values may include this control's size, so all of them up to the top
    // are marked. The signal is emitted on this control alone.
    for (Control* c = this; c; c = c->parent_control()) c->min_dirty_ = true;
    minimum_size_changed.emit();
    queue_layout();
}

void Control::set_h_size_flags(unsigned f) {
    h_flags_ = f;
    // The flags tell the parent how to place this control, so it is the parent that must measure
    // and lay out again.
    if (Control* p = parent_control()) p->update_minimum_size();
}

void Control::set_v_size_flags(unsigned f) {
    v_flags_ = f;
    if (Control* p = parent_control()) p->update_minimum_size();
}

void Control::set_stretch_ratio(float r) {
    stretch_ratio_ = std::max(0.0f, r);
    queue_layout();
}

// --- transforms ---

void Control::set_rotation(float radians) {
    rotation_ = radians;
    // Rotation and scale take no part in layout. The redraw is needed because the local clip
    // rectangles here and below depend on the transform.
    if (any_ancestor_clips() || clip_children_) redraw_subtree();
}

void Control::set_scale(Vec2 s) {
    scale_ = s;
    if (any_ancestor_clips() || clip_children_) redraw_subtree();
}

void Control::set_pivot_offset(Vec2 p) { pivot_ = p; }

Transform2D Control::local_transform() const {
    if (rotation_ == 0.0f && scale_ == Vec2{1, 1}) return Transform2D::translation(position_);
    // Read right to left: the pivot moves to the origin, scale and rotation apply, then it moves
    // back, so the pivot point stays put. With pivot (50, 20) and scale 2, the top left corner
    // lands at position minus (50, 20).
    return Transform2D::translation(position_ + pivot_) * Transform2D::make(rotation_, scale_, {}) *
           Transform2D::translation(-pivot_);
}

Transform2D Control::screen_transform() const {
    // The nearest canvas layer above supplies the last step to the screen; without one, global
    // coordinates already count as screen coordinates.
    for (const Node* n = parent(); n; n = n->parent()) {
        if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) return layer->transform() * global_transform();
    }
    return global_transform();
}

bool Control::has_screen_point(Vec2 screen) const {
    Transform2D xf = screen_transform();
    // A control scaled to nothing has no inverse transform and cannot be hit. Otherwise the point
    // is tested in local space, so a rotated control is hit by its real shape, not its bounding
    // box.
    if (std::fabs(xf.determinant()) < 1e-8f) return false;
    return local_rect().has_point(xf.xform_inv(screen));
}

// --- clipping and material ---

void Control::set_clip_children(bool c) {
    if (c == clip_children_) return;
    clip_children_ = c;
    redraw_subtree();
}

void Control::set_shader_material(std::shared_ptr<ShaderMaterial> m) {
    set_item_material(*this, std::move(m));
    queue_redraw();
}

bool Control::any_ancestor_clips() const {
    // The search starts at the parent: clip_children_ limits what is below a control, not its own
    // painting.
    for (Control* p = parent_control(); p; p = p->parent_control())
        if (p->clip_children_) return true;
    return false;
}

Rect2 Control::clip_in_local() const {
    Transform2D to_local = global_transform().affine_inverse();
    // Without a clipping ancestor this stays a default rectangle, which is why draw asks
    // any_ancestor_clips first. The flag keeps that default out of the intersection.
    Rect2 clip;
    bool first = true;
    for (Control* p = parent_control(); p; p = p->parent_control()) {
        if (!p->clip_children_) continue;
        Transform2D xf = to_local * p->global_transform();
        Vec2 s = p->size();
        Rect2 box{xf.xform({}), {}};
        // Mapped corners are boxed again, so under rotation the clip can be looser than the
        // ancestor's true outline.
        box = box.expand_to(xf.xform({s.x, 0})).expand_to(xf.xform(s)).expand_to(xf.xform({0, s.y}));
        clip = first ? box : clip.intersection(box);
        first = false;
    }
    return clip;
}

void Control::redraw_subtree() {
    queue_redraw();
    for (const auto& ch : children())
        if (auto* c = dynamic_cast<Control*>(ch.get())) c->redraw_subtree();
}

// --- drawing ---

DrawState Control::draw_state() const {
    // The order decides which look wins: a focused control under the pointer shows Focus, not
    // Hover. A press dragged off the control stops showing as Pressed, because hover is required
    // too.
    if (is_disabled()) return DrawState::Disabled;
    if (pointer_down_ && hovered_) return DrawState::Pressed;
    if (has_focus()) return DrawState::Focus;
    if (hovered_) return DrawState::Hover;
    return DrawState::Normal;
}

void Control::draw(Canvas& canvas) {
    bool clip = any_ancestor_clips();
    // The push needs the matching pop at the end, so do not return in between. The focus outline
    // is drawn inside the clip as well, and an ancestor can cut it off.
    if (clip) canvas.push_clip(clip_in_local());
    paint(canvas);
    if (focus_outline_ && focus_mode_ != FocusMode::None && has_focus()) {
        float w = theme_constant("focus_outline_width", 2);
        // At the fallback width of 2 the rectangle is grown by 2, which keeps the outline clear of
        // the control's edge. A theme width of 0 turns it off.
        if (w > 0) canvas.draw_rect_outline(local_rect().grow(w * 0.5f + 1.0f), theme_color("focus_outline", Color::white()), w);
    }
    if (clip) canvas.pop_clip();
}

// --- tree ---

void Control::enter_tree() {
    if (Control* p = parent_control())
        p->on_children_changed();
    else
        queue_layout();
    // Themes are found by walking up the parents, so a new place in the tree can change fonts,
    // colours and sizes for the whole subtree.
    propagate_theme_changed();
}

void Control::exit_tree() {
    if (UiManager* u = ui()) u->forget_control(this);
    // Cleared so that a control added again later does not come back looking hovered or pressed.
    hovered_ = false;
    pointer_down_ = false;
    if (Control* p = parent_control()) p->on_children_changed();
}

void Control::on_children_changed() { update_minimum_size(); }

void Control::free_children() {
    // The manager is told about all child controls before the first one is freed. The loop below
    // then frees from the end and relies on free_now taking the child out of the list; otherwise
    // it would not finish.
    if (UiManager* u = ui()) {
        for (const auto& ch : children())
            if (auto* c = dynamic_cast<Control*>(ch.get())) u->forget_subtree(c);
    }
    while (child_count() > 0) child(child_count() - 1)->free_now();
    update_minimum_size();
}

// --- layout ---

Rect2 Control::screen_parent_area() const {
    if (UiManager* u = ui()) return Rect2{{}, u->screen_size()};
    return Rect2{0, 0, static_cast<float>(LOGICAL_WIDTH), static_cast<float>(LOGICAL_HEIGHT)};
}

void Control::place_by_anchors(Control& c, const Rect2& area) {
    Vec2 min = c.combined_minimum_size();
    float l = area.left() + c.anchors_[0] * area.size.x + c.offsets_[0];
    float t = area.top() + c.anchors_[1] * area.size.y + c.offsets_[1];
    float r = area.left() + c.anchors_[2] * area.size.x + c.offsets_[2];
    float b = area.top() + c.anchors_[3] * area.size.y + c.offsets_[3];
    auto grow = [](float& lo, float& hi, float min_len, GrowDirection g) {
        // Works on one axis. In an area 200 wide with both anchors at 0.5, no offsets and a
        // minimum of 60, both edges start at 100: Both gives 70 to 130, Begin 40 to 100, and the
        // remaining case 100 to 160. Crossed edges are repaired too, as a negative length adds to
        // what is missing.
        float missing = min_len - (hi - lo);
        if (missing <= 0) return;
        if (g == GrowDirection::Begin)
            lo -= missing;
        else if (g == GrowDirection::Both)
            lo -= missing * 0.5f, hi += missing * 0.5f;
        else
            hi += missing;
    };
    grow(l, r, min.x, c.grow_h_);
    grow(t, b, min.y, c.grow_v_);
    // The offsets stay as set, so growth is worked out afresh in each pass. The rectangle must be
    // set before the children are laid out, since they read this size.
    c.set_rect_internal(Rect2{l, t, r - l, b - t}, true);
    c.layout_children();
}

void Control::fit_child(Control& c, const Rect2& slot) {
    Vec2 min = c.combined_minimum_size();
    auto axis = [](unsigned flags, float start, float len, float min_len, float& out_start, float& out_len) {
        // FILL wins over the shrink flags and takes the slot, but not less than the minimum, so a
        // child can stick out of a small slot.
        if (flags & SizeFlags::FILL) {
            out_start = start;
            out_len = std::max(len, min_len);
            return;
        }
        // This comes to the minimum length whatever the slot. In a slot of 100 with a minimum of
        // 41, SHRINK_CENTER starts 29 in, SHRINK_END 59 in, and no flag at 0.
        out_len = std::min(min_len, std::max(len, min_len));
        if (flags & SizeFlags::SHRINK_CENTER)
            out_start = start + std::floor((len - out_len) * 0.5f);
        else if (flags & SizeFlags::SHRINK_END)
            out_start = start + len - out_len;
        else
            out_start = start;
    };
    Rect2 r;
    axis(c.h_flags_, slot.left(), slot.size.x, min.x, r.position.x, r.size.x);
    axis(c.v_flags_, slot.top(), slot.size.y, min.y, r.position.y, r.size.y);
    c.set_rect_internal(r, false);
    c.layout_children();
}

void Control::set_child_rect(Control& c, const Rect2& r) {
    c.set_rect_internal(r, false);
    c.layout_children();
}

void Control::layout_children() {
    // The default for controls that are not containers: children are placed independently by their
    // anchors, hidden ones included.
    for (const auto& ch : children())
        if (auto* c = dynamic_cast<Control*>(ch.get())) place_by_anchors(*c, local_rect());
}

void Control::apply_layout(const Rect2& parent_area) {
    // Wrapped text changes its height with the width it is given, so a pass may ask for another;
    // a few passes settle any interface we build.
    constexpr int MAX_PASSES = 4;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        // Cleared before the pass, so if it is set afterwards, something asked for layout during
        // the pass.
        layout_dirty_ = false;
        place_by_anchors(*this, parent_area);
        if (!layout_dirty_) break;
    }
    // Ends the matter even if the last pass asked for more. A deferred call queued during the
    // passes then finds the flag clear and does nothing.
    layout_dirty_ = false;
}

void Control::layout_now() {
    // Layout starts at the topmost control whichever one was asked, because sizes depend on the
    // parents above.
    Control* top = this;
    while (Control* p = top->parent_control()) top = p;
    top->apply_layout(top->screen_parent_area());
}

bool Control::layout_pending() const {
    const Control* top = this;
    while (Control* p = top->parent_control()) top = p;
    return top->layout_dirty_;
}

void Control::queue_layout() {
    Control* top = this;
    while (Control* p = top->parent_control()) top = p;
    // The dirty flag says that layout is needed, the scheduled flag that a call is already
    // waiting, so many changes in a row share one pass. Outside the tree only the dirty flag is
    // set; enter_tree queues again.
    top->layout_dirty_ = true;
    if (top->layout_scheduled_ || !top->is_inside_tree()) return;
    top->layout_scheduled_ = true;
    // The control may be freed before the call runs, hence the weak reference.
    top->tree()->push_deferred([w = WeakRef<Control>(top)] {
        Control* c = w.get();
        if (!c) return;
        // Reset before the layout, so that changes made while it runs can schedule another call.
        // The next check covers a control that has since been laid out, removed or put under
        // another control.
        c->layout_scheduled_ = false;
        if (c->layout_dirty_ && c->is_inside_tree() && !c->parent_control()) c->layout_now();
    });
}

}  // namespace kelvo
