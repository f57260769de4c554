#pragma once
// PaintedFill: a polygon painted with the painting's tile texture, so props made of geometry (spike
// teeth, erasing floor, a painting's own mechanics) look like the painted walls around them. The
// texture is laid in level coordinates, the same as the tiles', so a fill lines up with its wall.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class LevelMaterials;
class ShaderMaterial;

class PaintedFill : public Node2D {
public:
    PaintedFill();

    // A fill of `polygon` with the painting's fill material at `lift` (0 the tiles' colour, toward
    // 1 bare canvas), drawn behind its parent. Without `materials` it is a plain polygon. The
    // caller adds it as a child.
    static std::unique_ptr<PaintedFill> make(LevelMaterials* materials, const std::string& level_id, std::vector<Vec2> polygon,
                                             float lift = 0.0f);

    // Multiplies the painted texture; its alpha fades the fill.
    void set_color(Color c);
    Color color() const { return color_; }
    void set_polygon(std::vector<Vec2> points);
    const std::vector<Vec2>& polygon() const { return polygon_; }
    // The shared material the fill draws with (null for a fill not made by make()).
    const std::shared_ptr<ShaderMaterial>& fill_material() const { return material_; }

    void draw(Canvas& canvas) override;

private:
    std::vector<Vec2> polygon_;
    Color color_ = Color::white();
    std::shared_ptr<ShaderMaterial> material_;
};

}  // namespace kelvo
