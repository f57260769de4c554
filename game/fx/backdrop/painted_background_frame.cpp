// The backdrop's per-frame work: the water clip boxes (kept up to date even with the flow frozen,
// so a rising surface still hides what lies below it) and the slow flow of every live material.

#include <cmath>

#include "engine/render/camera2d.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_tree.h"
#include "game/core/units.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/levels/water_body.h"

namespace kelvo {

namespace {

// The world-to-screen mapping of the current camera: screen = world × (sx, sy) + (tx, ty), in
// canvas pixels. Without a camera the world is shown as it is.
std::array<float, 4> world_to_screen(const SceneTree* tree) {
    const Camera2D* cam = Camera2D::current_in(tree);
    if (!cam) return {1.0f, 1.0f, 0.0f, 0.0f};
    const Vec2 zoom = cam->zoom();
    const Vec2 half = units::VIEW / 2.0f;
    const Vec2 c = cam->screen_center();
    return {zoom.x, zoom.y, half.x - c.x * zoom.x, half.y - c.y * zoom.y};
}

}  // namespace

std::array<PaintedBackground::WaterClip, PaintedBackground::WATER_CLIPS> PaintedBackground::water_clips() const {
    std::array<WaterClip, WATER_CLIPS> out{};
    if (!tree()) return out;
    int found = 0;
    for (Node* n : tree()->nodes_in_group(WaterBody::GROUP)) {
        if (found == WATER_CLIPS) break;
        auto* water = dynamic_cast<WaterBody*>(n);
        if (!water || n->is_queued_for_deletion() || !n->is_inside_tree()) continue;
        const Rect2 box = water->water_box();
        out[static_cast<size_t>(found++)] = {box.left(), water->water_surface(), box.right(), box.bottom()};
    }
    return out;
}

void PaintedBackground::push_water_clips() {
    const auto clips = water_clips();
    const auto xf = world_to_screen(tree());
    for (const auto& m : water_clipped_) {
        m->set_param("water_clip_0", clips[0][0], clips[0][1], clips[0][2], clips[0][3]);
        m->set_param("water_clip_1", clips[1][0], clips[1][1], clips[1][2], clips[1][3]);
        m->set_param("world_to_screen", xf[0], xf[1], xf[2], xf[3]);
    }
}

void PaintedBackground::process(double dt) {
    if (!water_clipped_.empty()) push_water_clips();
    // The sky laid into the middle follows the camera as the renderer will see it, after every
    // node (the camera among them) has stepped this frame.
    if (sky_material_)
        if (SceneTree* t = tree())
            t->call_deferred([self = WeakRef<PaintedBackground>(this)] {
                if (PaintedBackground* bg = self.get()) bg->push_sky_view();
            });
    // Still paint is drawn again only when something changes it (the stage light); flowing paint
    // once every FLOW_PAINT_FRAMES frames.
    if (!is_flowing()) return;
    if (flow_frames_++ % FLOW_PAINT_FRAMES == 0)
        for (RenderTarget* t : live_targets_) t->request_update();
    const float step = static_cast<float>(dt);
    flow_time_ += step * flow_speed;
    if (mid_material_) mid_material_->set_param("flow_time", flow_time_);
    for (Flow& f : flows_) {
        f.time += step * f.speed;
        f.material->set_param("flow_time", f.time);
    }
}

}  // namespace kelvo
