// The still picture of a room's terrain: depth shade, fall shadows, the painted band and lip on
// every top, and the small props drawn in code. Jitters come from whole numbers only, so every
// draw of the same plan is the same picture.

#include <cmath>
#include <cstdlib>

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/fx/decor/decor_drawers.h"

namespace kelvo {

namespace {

constexpr Color FALL_SHADE{0.04f, 0.02f, 0.07f};
constexpr float FALL_ALPHA[3] = {0.2f, 0.12f, 0.06f};
constexpr float DEPTH_ALPHA[3] = {0.18f, 0.42f, 0.55f};
// The ground behind a row of spikes is painted with the bed colour, strongest at the floor and
// gone at the top of the cell: the oil filter smears the teeth's ink into a mid-toned backdrop (the
// cathedral's grey haze, a shaded crevice), and against the bed it stays a clear dark edge.
constexpr float BED_ALPHA = 0.9f;
// An ink whose luminance passes this is a pale one (the gallery's), and its spikes want a dark bed.
constexpr float PALE_INK = 0.4f;
constexpr Color BAND_BORDER{0.1f, 0.06f, 0.08f, 0.55f};
constexpr Color TIP{0.85f, 0.8f, 0.7f};
constexpr Color JAR_BRUSH{0.62f, 0.42f, 0.24f};
constexpr Color CAN_LID{0.7f, 0.68f, 0.62f};
constexpr Color PUDDLE_SHINE{0.9f, 0.95f, 0.95f, 0.55f};
constexpr Color PAPER_SPOT{0.8f, 0.77f, 0.7f};
constexpr Color PAPER_LINE{0.25f, 0.25f, 0.28f, 0.7f};
constexpr Color FOAM{0.82f, 0.9f, 0.9f, 0.85f};
constexpr Color SHELL_LINE{0.7f, 0.55f, 0.52f};

Color with_alpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

int cell_jitter(int a, int b, int col, int row, int n) { return std::abs(a * col + b * row) % n; }

}  // namespace

float prop_jitter(uint32_t seed, int salt) {
    const int64_t v = static_cast<int64_t>(seed) * 31 + static_cast<int64_t>(salt) * 101;
    return static_cast<float>(std::llabs(v) % 100) / 100.0f - 0.5f;
}

DecorColors DecorColors::of(const CuadroDef* def) {
    DecorColors c;
    if (!def) return c;
    c.has_def = true;
    c.band = def->terrain_band_color;
    c.lip = def->terrain_lip_color;
    c.puddle = def->terrain_puddle_color;
    if (!def->terrain_tuft_colors.empty()) c.tufts = def->terrain_tuft_colors;
    c.foam_dots = def->terrain_tuft_foam_dots;
    c.drip = def->terrain_drip_color;
    c.bed = def->play_ink.srgb_to_linear().luma() > PALE_INK ? TerrainShade::MASS_SHADE : c.lip;
    return c;
}

DecorDrawer::DecorDrawer(std::string name) : Node2D(std::move(name)) { set_z_index(1); }

void DecorDrawer::ready() {
    if (colors_set_) return;
    const GameData* game = GameData::of(this);
    CuadroRegistry::DefPtr def = game ? game->cuadros().get_def(level) : nullptr;
    colors = DecorColors::of(def.get());
    colors_set_ = true;
}

TerrainShade::TerrainShade() : DecorDrawer("Shade") {}

float TerrainShade::fall_alpha(int fall) { return fall < 1 || fall > 3 ? 0.0f : FALL_ALPHA[fall - 1]; }

void TerrainShade::draw_fall_shadows(Canvas& canvas) const {
    // Cell by cell the shadow under an overhang was a box with hard sides, which the painted filter
    // turns into a pane of haze cut out of the picture. Each cell fades down into the next row's
    // strength, and the cells at the ends of a run fade out sideways, so it is a soft shade.
    CellSet shaded;
    for (const FallShadow& s : shadows) shaded.insert(s.cell);
    for (const FallShadow& s : shadows) {
        const float x = static_cast<float>(s.cell.col * TILE), y = static_cast<float>(s.cell.row * TILE);
        const float top = fall_alpha(s.fall), bottom = fall_alpha(s.fall + 1);
        const bool open_left = !shaded.count(Cell{s.cell.col - 1, s.cell.row});
        const bool open_right = !shaded.count(Cell{s.cell.col + 1, s.cell.row});
        const Vec2 pts[4] = {{x, y}, {x + TILE, y}, {x + TILE, y + TILE}, {x, y + TILE}};
        const Color cols[4] = {with_alpha(FALL_SHADE, open_left ? 0.0f : top), with_alpha(FALL_SHADE, open_right ? 0.0f : top),
                               with_alpha(FALL_SHADE, open_right ? 0.0f : bottom),
                               with_alpha(FALL_SHADE, open_left ? 0.0f : bottom)};
        canvas.draw_polygon(pts, cols);
    }
}

void TerrainShade::draw_beds(Canvas& canvas) const {
    // Like the fall shadows, a bed fades out sideways at the ends of its row (each cell in two
    // halves, so a lone strip keeps its middle), and the painted filter finds no hard-sided box to
    // turn into a pane.
    const CellSet bed_set(beds.begin(), beds.end());
    const Color clear = with_alpha(colors.bed, 0.0f), full = with_alpha(colors.bed, BED_ALPHA);
    const float half = TILE / 2.0f;
    for (const Cell& b : beds) {
        const float x = static_cast<float>(b.col * TILE), y = static_cast<float>(b.row * TILE), mid = x + half;
        const Color left = bed_set.count(Cell{b.col - 1, b.row}) ? full : clear;
        const Color right = bed_set.count(Cell{b.col + 1, b.row}) ? full : clear;
        const Vec2 west[4] = {{x, y}, {mid, y}, {mid, y + TILE}, {x, y + TILE}};
        const Color west_cols[4] = {clear, clear, full, left};
        canvas.draw_polygon(west, west_cols);
        const Vec2 east[4] = {{mid, y}, {x + TILE, y}, {x + TILE, y + TILE}, {mid, y + TILE}};
        const Color east_cols[4] = {clear, clear, right, full};
        canvas.draw_polygon(east, east_cols);
    }
}

float TerrainShade::depth_alpha(int depth, bool wall) {
    if (depth < 1) return 0.0f;
    const float a = DEPTH_ALPHA[std::min(depth, 3) - 1];
    return wall ? std::min(a + WALL_BONUS, MAX_SHADE) : a;
}

Color TerrainShade::prop_body(const std::string& kind) {
    static const std::map<std::string, Color> bodies = {
        {"tube", {0.72f, 0.45f, 0.2f}},   {"pencil", {0.58f, 0.55f, 0.5f}}, {"jar", {0.52f, 0.58f, 0.64f, 0.9f}},
        {"can", {0.45f, 0.42f, 0.4f}},    {"rag", {0.55f, 0.42f, 0.3f}},    {"paper", {0.84f, 0.81f, 0.74f}},
        {"crumbs", {0.78f, 0.75f, 0.7f}}, {"shell", {0.85f, 0.72f, 0.66f}},
    };
    auto it = bodies.find(kind);
    return it == bodies.end() ? Color::transparent() : it->second;
}

void TerrainShade::ready() {
    DecorDrawer::ready();
    wall_set_ = CellSet(walls.begin(), walls.end());
    TileLayer* layer = tiles.get();
    if (!layer) return;
    // The mass shade of cells that are tiles now: a solid cell of the text drawn by something else
    // (a pane, a block) keeps its shading drawn here, over it. The tops' band and lip stay here too:
    // what stands on the floor (props, shadows, the ink around them) meets them where it always
    // did, under them, and the readings of the play beside them stay where they were proven.
    for (const auto& [cell, depth] : depths)
        if (depth > 0 && layer->has_tile(cell.col, cell.row)) handed_.insert(cell);
    if (!handed_.empty()) layer->add_cell_overlay(this, this, draw_order::world::PROPS);
}

void TerrainShade::exit_tree() {
    if (TileLayer* layer = tiles.get(); layer && !handed_.empty()) layer->remove_cell_overlay(this);
    handed_.clear();
    DecorDrawer::exit_tree();
}

bool TerrainShade::tiles_lay_it() const {
    const TileLayer* layer = tiles.get();
    return layer && layer->bake_target();
}

void TerrainShade::draw_cell_shade(Canvas& canvas, const Cell& cell, int depth, bool wall) const {
    const float x = static_cast<float>(cell.col * TILE), y = static_cast<float>(cell.row * TILE);
    if (depth > 0) {
        const float a = depth_alpha(depth, wall);
        if (a > 0.0f) canvas.draw_rect(Rect2{Vec2{x, y}, Vec2(TILE, TILE)}, with_alpha(MASS_SHADE, a));
        return;
    }
    const float j1 = static_cast<float>(cell_jitter(7, 13, cell.col, cell.row, 5) - 2);
    const float j2 = static_cast<float>(cell_jitter(11, 5, cell.col, cell.row, 5) - 2);
    canvas.draw_rect(Rect2{Vec2{x, y}, Vec2{16.0f, 7.0f}}, with_alpha(colors.band, 0.42f));
    canvas.draw_line(Vec2{x, y + 1.0f}, Vec2{x + 9.0f + j1, y + 1.0f}, with_alpha(colors.lip, 0.85f), 2.0f);
    canvas.draw_line(Vec2{x + 8.0f + j1, y + 1.0f}, Vec2{x + 16.0f, y + 2.0f + 0.4f * j2}, with_alpha(colors.lip, 0.7f), 2.0f);
    canvas.draw_line(Vec2{x, y + 7.5f}, Vec2{x + 16.0f, y + 7.5f}, BAND_BORDER, 1.0f);
}

void TerrainShade::draw_over_cell(Canvas& canvas, int col, int row) const {
    const Cell cell{col, row};
    if (!handed_.count(cell)) return;
    const auto it = depths.find(cell);
    if (it != depths.end()) draw_cell_shade(canvas, cell, it->second, wall_set_.count(cell) > 0);
}

void TerrainShade::draw(Canvas& canvas) {
    // The shading of the cells handed to the tiles is in their picture; the rest is drawn here, in
    // the order it always was: the mass shade, the shadows and beds, the tops, the props.
    const CellSet none;
    const CellSet& laid = tiles_lay_it() ? handed_ : none;
    // Drawn again (or drawn off the tree, before ready), the walls as they stand now.
    wall_set_ = CellSet(walls.begin(), walls.end());
    for (const auto& [cell, depth] : depths)
        if (depth > 0 && !laid.count(cell)) draw_cell_shade(canvas, cell, depth, wall_set_.count(cell) > 0);
    draw_fall_shadows(canvas);
    draw_beds(canvas);
    for (const Cell& t : tops) draw_cell_shade(canvas, t, 0, false);
    for (const DecorProp& p : props)
        if (!skip_cells.count(p.cell)) draw_prop(canvas, p);
}

void TerrainShade::draw_prop(Canvas& canvas, const DecorProp& prop) const {
    const Vec2 b{static_cast<float>(prop.cell.col * TILE + 8), static_cast<float>((prop.cell.row + 1) * TILE)};
    auto J = [&](int salt) { return prop_jitter(prop.seed, salt); };
    const std::string& k = prop.kind;
    if (k == "tube" || k == "pencil" || k == "leaner") {
        const float lean = k == "leaner" ? 6.0f + 2.0f * J(1) : 2.0f + 4.0f * J(1);
        const bool pencil = k == "pencil" || (k == "leaner" && J(9) > 0.0f);
        const Color body = prop_body(pencil ? "pencil" : "tube");
        const Vec2 top = b + Vec2{-3.0f + lean, -9.0f};
        canvas.draw_line(b + Vec2{-3.0f, 0.0f}, top, body, 3.5f);
        canvas.draw_line(top, b + Vec2{-2.0f + lean, -11.0f}, TIP, 3.5f);
    } else if (k == "jar") {
        canvas.draw_rect(Rect2{b + Vec2{-5.0f, -10.0f}, Vec2{10.0f, 10.0f}}, prop_body(k));
        for (int i = 0; i < 3; ++i) {
            const float x = b.x - 3.0f + 3.0f * i + 1.5f * J(10 + i);
            canvas.draw_line(Vec2{x, b.y - 10.0f}, Vec2{x + 2.0f * J(20 + i), b.y - 16.0f}, JAR_BRUSH, 2.0f);
        }
    } else if (k == "can") {
        canvas.draw_rect(Rect2{b + Vec2{-5.0f, -11.0f}, Vec2{10.0f, 11.0f}}, prop_body(k));
        canvas.draw_rect(Rect2{b + Vec2{-5.0f, -11.0f}, Vec2{10.0f, 3.0f}}, CAN_LID);
    } else if (k == "rag") {
        const Vec2 pts[] = {b + Vec2{-7, 0}, b + Vec2{-4, -5}, b + Vec2{0, -2}, b + Vec2{4, -6}, b + Vec2{7, -1}, b + Vec2{7, 0}};
        canvas.draw_polygon(pts, prop_body(k));
    } else if (k == "puddle") {
        const float w = 9.0f + 5.0f * J(2);
        Vec2 pts[9];
        for (int i = 0; i <= 8; ++i) {
            const float a = TAU * static_cast<float>(i) / 8.0f;
            pts[i] = b + Vec2{w * std::cos(a), -1.5f + 2.5f * std::sin(a)};
        }
        canvas.draw_polygon(pts, colors.puddle);
        canvas.draw_line(b + Vec2{-0.5f * w, -2.5f}, b + Vec2{0.3f * w, -3.0f}, PUDDLE_SHINE, 1.5f);
    } else if (k == "paper" || k == "crumbs") {
        const float r = k == "paper" ? 4.0f : 2.0f;
        canvas.draw_circle(b + Vec2{7.0f * J(3), -r}, r, prop_body(k));
        if (k == "paper") {
            canvas.draw_circle(b + Vec2{4.0f + 4.0f * J(4), -2.0f}, 2.5f, PAPER_SPOT);
            canvas.draw_line(b + Vec2{-4.0f, -5.0f}, b + Vec2{2.0f, -2.0f}, PAPER_LINE, 1.0f);
        }
    } else if (k == "foam") {
        for (int i = 0; i < 4; ++i)
            canvas.draw_circle(b + Vec2{-6.0f + 4.0f * i + 2.0f * J(30 + i), -1.5f - 2.5f * std::abs(J(40 + i))}, 1.6f, FOAM);
    } else if (k == "shell") {
        Vec2 pts[7];
        for (int i = 0; i <= 6; ++i) {
            const float a = PI * static_cast<float>(i) / 6.0f;
            pts[i] = b + Vec2{-6.0f * std::cos(a), -5.0f * std::sin(a)};
        }
        canvas.draw_polygon(pts, prop_body(k));
        canvas.draw_line(b + Vec2{-5.0f, -1.0f}, b + Vec2{5.0f, -1.0f}, SHELL_LINE, 1.0f);
    }
}

}  // namespace kelvo
