#pragma once
// The three drawers of a room's decoration, filled by DecorLayer from its plan and drawn with
// immediate 2D primitives in room pixels, over the decor images:
//  - TerrainShade ("Shade"): the solid mass darkened with depth, fall shadows, the painted band and
//    lip on every top, and the procedural props. Drawn once; the mass shade, which lies within the
//    room's tiles, it hands to the tile layer, which paints it into the room's picture with each
//    cell.
//  - DecorSway ("Sway"): grass tufts, swaying seaweed and the glints on puddles; animated.
//  - PaintDrips ("Drips"): paint hanging under solid cells, the first five growing and dropping.
// Colours come from the painting's definition; without one, the built-in colours (the
// definition's defaults) apply. The animated drawers stand still under reduced motion.

#include <map>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node2d.h"
#include "game/fx/decor/decor_plan.h"
#include "game/fx/motion_setting.h"
#include "game/levels/level_services.h"
#include "game/levels/tile_layer.h"

namespace kelvo {

struct CuadroDef;

// The painting colours the drawers use.
struct DecorColors {
    Color band{0.85f, 0.55f, 0.25f};
    Color lip{1.0f, 0.83f, 0.52f};
    Color puddle{0.5f, 0.58f, 0.62f, 0.5f};
    std::vector<Color> tufts{{0.72f, 0.62f, 0.3f}, {0.85f, 0.7f, 0.32f}, {0.55f, 0.48f, 0.24f}};
    bool foam_dots = false;
    bool has_def = false;
    Color drip{0.78f, 0.46f, 0.2f};
    // What the ground behind spikes is painted with: the lip's light where the play's ink is dark
    // (the inked teeth stand out against it), the mass shade where the ink is pale.
    Color bed{1.0f, 0.83f, 0.52f};

    // The colours of a definition (null: the built-in ones); an empty tuft list keeps the built-in.
    static DecorColors of(const CuadroDef* def);
};

// The prop jitter: from -0.5 to 0.49, the same for the same seed and salt on every draw.
float prop_jitter(uint32_t seed, int salt);

class DecorDrawer : public Node2D {
public:
    static constexpr int TILE = 16;
    explicit DecorDrawer(std::string name);
    // The painting whose colours are used.
    std::string level = "taller";
    // Colours as resolved when the drawer entered the tree (tests may set them directly).
    DecorColors colors;
    // The room's services (the reduced-motion choice among them); set before entering the tree.
    LevelServicesPtr services = LevelServices::none();
    void ready() override;

protected:
    bool colors_set_ = false;
};

class TerrainShade : public DecorDrawer, public CellOverlay {
public:
    static constexpr Color MASS_SHADE{0.04f, 0.02f, 0.07f};
    static constexpr float WALL_BONUS = 0.08f;
    static constexpr float MAX_SHADE = 0.65f;
    TerrainShade();

    std::vector<Cell> tops;
    std::vector<Cell> walls;
    std::vector<FallShadow> shadows;
    std::map<Cell, int> depths;
    std::vector<DecorProp> props;
    CellSet skip_cells;
    std::map<Cell, std::string> sprite_cells;
    // Cells that hold spikes, whose ground is painted with the bed colour.
    std::vector<Cell> beds;
    // The room's tiles, set before entering the tree: the shading within them is painted with
    // them, in their picture, instead of over them every frame.
    WeakRef<TileLayer> tiles;

    // The alpha of the mass shade on a solid cell of `depth` (0 for a top).
    static float depth_alpha(int depth, bool wall);
    // The body colour of a prop kind; transparent for kinds without one.
    static Color prop_body(const std::string& kind);

    void ready() override;
    void exit_tree() override;
    void draw(Canvas& canvas) override;
    // The mass shade of one cell handed to the tiles.
    void draw_over_cell(Canvas& canvas, int col, int row) const override;

private:
    // The shading of one solid cell: its depth's shade, or, on a top, the band and the lip.
    void draw_cell_shade(Canvas& canvas, const Cell& cell, int depth, bool wall) const;
    // Whether the tiles lay the handed cells' shading now (they do while they are baked).
    bool tiles_lay_it() const;

    // The shade under an overhang, by how many cells below it (1 to 3; 0 past them).
    static float fall_alpha(int fall);
    void draw_fall_shadows(Canvas& canvas) const;
    void draw_beds(Canvas& canvas) const;
    void draw_prop(Canvas& canvas, const DecorProp& prop) const;

    // The cells below the tops whose mass shade the tiles paint (tiles when the shade entered the
    // tree).
    CellSet handed_;
    CellSet wall_set_;
};

class DecorSway : public DecorDrawer {
public:
    DecorSway();

    std::vector<Cell> tufts;
    std::vector<DecorProp> swayers;
    std::vector<Cell> glints;
    double phase = 0.0;

    bool reduced() const { return motion_.reduced(); }
    // The sway at x with amount m; 0 under reduced motion.
    float sway(float x, float m = 2.0f) const;

    void ready() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    MotionSetting motion_;
};

class PaintDrips : public DecorDrawer {
public:
    static constexpr int LIVE_COUNT = 5;
    static constexpr double CYCLE = 5.0;
    PaintDrips();

    std::vector<Cell> drips;
    double phase = 0.0;

    // How many drips are animated.
    int live_count() const { return std::min(LIVE_COUNT, static_cast<int>(drips.size())); }
    bool reduced() const { return motion_.reduced(); }

    void ready() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    MotionSetting motion_;
};

}  // namespace kelvo
