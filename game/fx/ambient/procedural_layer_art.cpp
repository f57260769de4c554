/*
 * Stores painter functions in the class registry under prefixed ids and runs the one given to a
 * node when it draws. Registration and both lookups share the prefix and the hook name, so these
 * must change together.
 */
#include "game/fx/ambient/procedural_layer_art.h"

#include "engine/app/class_registry.h"
#include "game/fx/ambient/procedural_brush.h"

namespace kelvo {

namespace {

constexpr std::string_view ID_PREFIX = "procedural_layer_art/";

std::string painter_id(std::string_view kind) { return std::string(ID_PREFIX) + std::string(kind); }

}  // namespace

ProceduralLayerArt::ProceduralLayerArt() : Node2D("ProceduralLayerArt") {}

void ProceduralLayerArt::add_painter(ClassRegistry& registry, std::string_view kind, Painter* painter) {
    registry.add_hook<Painter>(painter_id(kind), PAINT_HOOK, std::function<Painter>(painter));
}

const std::function<ProceduralLayerArt::Painter>* ProceduralLayerArt::painter_for(const ClassRegistry& registry,
                                                                                  std::string_view kind) {
    // An empty kind means no painter, and the registry is not asked.
    return kind.empty() ? nullptr : registry.hook<Painter>(painter_id(kind), PAINT_HOOK);
}

std::vector<std::string> ProceduralLayerArt::kinds(const ClassRegistry& registry) {
    std::vector<std::string> out;
    for (const std::string& id : registry.ids())
        if (id.starts_with(ID_PREFIX) && registry.hook<Painter>(id, PAINT_HOOK)) out.push_back(id.substr(ID_PREFIX.size()));
    // The prefix is cut off again, so the result can be passed straight to painter_for().
    return out;
}

void ProceduralLayerArt::draw(Canvas& canvas) {
    if (!painter) return;
    // The brush lives for this one call and takes the fields as they are now, so they must be set
    // before drawing.
    ProceduralBrush brush(canvas, tint_color, haze_color, haze_amount, dot_tex);
    painter(brush, span_width, span_height);
}

}  // namespace kelvo
