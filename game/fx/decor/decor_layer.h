#pragma once
// DecorLayer: the hand-looking decoration of one room, planned from its text grid with nothing
// placed by hand: terrain shading, grass tufts, paint drips, small props in clusters along the
// floors, props leaning on walls and the painting's decor images. The plan is seeded from the
// room's source name and painting id only, so a room rebuilt after a death looks the same.
//
// The room's population adds it as its very last step, before the room joins the level. A room
// that wants to be bare hides its "Decor" child. The image statistics are kept for the program's
// life, keyed by the image's path.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node2d.h"
#include "game/fx/decor/decor_plan.h"
#include "game/levels/level_builder.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class CuadroRegistry;
class Image;
class Texture;

class DecorLayer : public Node2D, public RoomPlaced {
public:
    static constexpr int TILE = 16;
    static constexpr int MAX_PROPS = 40;
    static constexpr int MAX_WALL_PROPS = 8;
    static constexpr int MAX_TUFTS = 160;
    static constexpr int MAX_DRIPS = 24;
    static constexpr int MAX_FLOOR_SPRITES = 10;
    static constexpr int MAX_WALL_SPRITES = 4;
    static constexpr const char* PNG_DIR = "assets/sprites/decor";
    // Cells at each end of a floor run kept free of clusters, and the gap between clusters.
    static constexpr int EDGE_CLEAR = 3;
    static constexpr int CLUSTER_GAP_MIN = 6;
    static constexpr int CLUSTER_GAP_MAX = 10;
    // Two decor images stand more than this many grid steps (|dx| + |dy|) apart.
    static constexpr int SPRITE_GAP = 3;
    // Upright images fit a 48 × 34 box and never grow; flat ones fit 96 × 26 and may grow.
    static constexpr float STAND_HEIGHT = 34.0f;
    static constexpr float STAND_WIDTH = 48.0f;
    static constexpr float FLAT_WIDTH = 96.0f;
    static constexpr float FLAT_HEIGHT = 26.0f;
    // A dark image this small once fitted reads as a hole in the floor: it is left out.
    static constexpr float DARK_LUMINANCE = 0.12f;
    static constexpr float COMPACT_WIDTH = 48.0f;
    static constexpr float COMPACT_HEIGHT = 40.0f;
    // Pixels fainter than this do not count in an image's statistics.
    static constexpr float OPAQUE_ALPHA = 0.12f;
    // The statistics are taken on a copy no larger than this on its longer side.
    static constexpr int STATS_SIDE = 64;
    // Wall images turn this far (radians, times the side) so their tops lean toward the wall.
    static constexpr float WALL_LEAN = 0.14f;
    // Chance that a wall end or an open floor cell is left empty.
    static constexpr float SKIP_CHANCE = 0.7f;
    // The generator's seed mixes the painting in with this prime.
    static constexpr int64_t LEVEL_SEED_PRIME = 7919;

    static const std::vector<std::vector<std::string>>& default_clusters();
    static const std::vector<std::string>& flat_pngs();
    static const std::vector<std::string>& sway_kinds();

    // A decor image: its name (the file's base name) and its texture.
    struct Png {
        std::string name;
        std::shared_ptr<Texture> texture;
    };
    // Mean linear luminance and the bounding box (w, h) of the opaque pixels, in image pixels.
    struct Stats {
        float luminance = 0.0f;
        Vec2 box;
    };

    DecorLayer();

    // Builds the decoration of `room` into a new layer, adds it to the room and returns it.
    static DecorLayer* attach(LevelRoom& room);
    // The same for a layer the room's population already added.
    void placed(LevelRoom& room, const Placement& placement) override;

    // --- the steps of attach ---
    static bool is_solid_at(const std::vector<std::u32string>& rows, int col, int row);
    static bool is_open_at(const std::vector<std::u32string>& rows, int col, int row);
    static CellSet forbidden_cells(const std::vector<std::u32string>& rows, const MarkerTable& markers,
                                   const CuadroRegistry* cuadros);
    static DecorPlan plan_for(const std::vector<std::u32string>& rows, const CellSet& forbidden, std::string_view source,
                              std::string_view level_id, const CuadroRegistry* cuadros);
    static bool is_boss_arena(const MarkerTable& markers, std::string_view level_id, const CuadroRegistry* cuadros);
    static std::vector<Png> usable_pngs(std::string_view level_id, const CuadroRegistry* cuadros, const std::string& root);
    static std::vector<Png> discover_pngs(std::string_view level_id, const CuadroRegistry* cuadros, const std::string& root);
    static bool is_flat_png(std::string_view name);
    static Vec2 fit_scale(const Texture& texture, std::string_view name);
    static bool is_dark_compact(const Texture& texture, std::string_view name);
    static std::optional<Stats> texture_stats(const Texture& texture);
    // The statistics of a picture's pixels (straight alpha), uncached.
    static std::optional<Stats> image_stats(const Image& image);

    // Built cells that hold an image, and the image's name there.
    const std::map<Cell, std::string>& image_cells() const { return image_cells_; }

private:
    void build(LevelRoom& room);
    void place_png(const Png& png, Cell cell, float lean);

    std::map<Cell, std::string> image_cells_;
    std::vector<DecorProp> shade_props_;
};

}  // namespace kelvo
