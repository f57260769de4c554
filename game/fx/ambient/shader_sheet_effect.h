#pragma once
// ShaderSheetEffect: an ambient effect that is one rectangle painted by a packaged shader (a molten
// river, a paper shimmer, pigment blooms, a sea shimmer). The shader gets "intensity" once and
// "flow_time" from the clock; it animates through that alone, so frozen it holds its last frame.
// The rectangle spans one repeat period, so each shader keeps its picture periodic across it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/fx/ambient/ambient_effect.h"

namespace kelvo {

class RenderTarget;
class Texture;

// One part of a sheet drawn on its own: the box it covers (sheet pixels) and the index the shader
// reads from the red of its vertex colour (in 255ths).
struct SheetPiece {
    Rect2 box;
    int index = 0;
};

// The rectangle a sheet draws: white, filled through the sheet's material, with texture
// coordinates running 0 to 1 across it for the shader. With pieces, only their boxes are drawn,
// summed (BlendMode::Sum), each with the texture coordinates it has in the whole sheet. It takes
// no pointer input.
class ShaderSheetRect : public Node2D {
public:
    ShaderSheetRect(std::string name, Vec2 size, std::vector<SheetPiece> pieces = {});
    Vec2 size() const { return size_; }
    const std::vector<SheetPiece>& pieces() const { return pieces_; }
    void set_pieces(std::vector<SheetPiece> pieces);
    void draw(Canvas& canvas) override;

private:
    Vec2 size_;
    std::vector<SheetPiece> pieces_;
    std::shared_ptr<Texture> white_;
};

// A sheet's picture shown only over the boxes its pieces were painted in (their union, as
// rectangles that do not overlap), so the clear texels between them are not drawn on screen.
class SheetPicture : public Node2D {
public:
    SheetPicture(std::string name, std::shared_ptr<Texture> picture) : Node2D(std::move(name)), picture_(std::move(picture)) {}
    // Shows the picture over the union of `boxes` (sheet pixels), widened by `pad` and kept
    // within `sheet`.
    void show_over(const std::vector<Rect2>& boxes, float pad, Vec2 sheet);
    const std::vector<Rect2>& shown() const { return shown_; }
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Texture> picture_;
    std::vector<Rect2> shown_;
};

class ShaderSheetEffect : public AmbientEffect {
public:
    // A sheet painted into a picture of its own is painted again every this many frames: its art
    // grows and fades over seconds, a fraction of a pixel a frame, and each painting costs the
    // frame a pass of its own.
    static constexpr int PAINT_FRAMES = 2;

    // The fixed settings of one sheet.
    struct Sheet {
        const char* id;
        Vec2 scroll;
        int order;
        int order_behind;  // when the middle layer has transparent areas
        float period;
        const char* shader_path;  // packaged fragment shader
        float intensity;
        Rect2 rect;
        const char* rect_name;
        // Texels of the shader's pass per pixel of the sheet: soft art that shows no detail a
        // coarser pass would lose is painted at a fraction of its pixels into a picture of its
        // own each frame, and that picture is shown stretched over the sheet.
        float render_scale = 1.0f;
        // Parts of the art, each the shader paints alone (only with a render scale below 1:
        // they are summed into the sheet's picture). None: the whole sheet, every part at once.
        std::vector<SheetPiece> pieces = {};
    };

    explicit ShaderSheetEffect(const Sheet& sheet) : sheet_(sheet) {}
    // The pieces to paint at `time` (the clock, in seconds), covering all the art shows from a
    // little before it to a little after, for the picture is shown a frame or two after it is
    // painted. By default the sheet's own, at all times.
    virtual std::vector<SheetPiece> pieces_at(double /*time*/) const { return sheet_.pieces; }
    const Sheet& sheet() const { return sheet_; }
    // The sheet's rectangle and material, once set up.
    ShaderSheetRect* rect() const { return rect_.get(); }
    const std::shared_ptr<ShaderMaterial>& material() const { return material_; }
    // The picture a sheet of a coarser render scale is painted into; null for one drawn directly.
    RenderTarget* pass() const { return pass_.get(); }

protected:
    void set_up() override;
    void tick_ambient(double dt) override;
    // Paints the pieces of the clock's time from now on, and shows the picture over them.
    void place_pieces();

private:
    Sheet sheet_;
    uint64_t frames_ = 0;
    WeakRef<ShaderSheetRect> rect_;
    WeakRef<RenderTarget> pass_;
    WeakRef<SheetPicture> shown_;
    std::shared_ptr<ShaderMaterial> material_;
};

}  // namespace kelvo
