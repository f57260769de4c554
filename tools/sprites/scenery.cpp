// Tile textures, backdrops, boss portraits, cinematic stills and room decor. They share the
// sprites' hand: the same looks, the same shading of brush strokes and the same canvas grain.
#include "tools/sprites/scenery.h"

#include <algorithm>
#include <vector>

#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"
#include "tools/sprites/painter.h"

namespace kelvo::paint {

namespace {

// The % operator keeps the sign of v, so -1 % 4 is -1; adding p and reducing again gives 3. p must
// be positive.
int wrapi(int v, int p) { return ((v % p) + p) % p; }

// Voronoi cells that repeat every `period` px, so that a tile texture has no seam.
void wrapped_cells(float x, float y, int cell, int period, uint32_t seed, float& f1, float& f2, uint32_t& id) {
    // The pattern closes when period is a multiple of cell, and period must be at least one cell
    // or n becomes 0 and the wrapping divides by zero.
    int n = period / cell;
    int gx = static_cast<int>(std::floor(x / cell)), gy = static_cast<int>(std::floor(y / cell));
    f1 = f2 = 1e9f;
    id = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            int cx = gx + i, cy = gy + j;
            // The hash takes wrapped indices while the position keeps the unwrapped ones. With n =
            // 4, column -1 borrows the jitter of column 3 but lies just left of the tile, so
            // distances stay correct and both edges agree.
            int wx = wrapi(cx, n), wy = wrapi(cy, n);
            float px = (cx + 0.2f + 0.6f * hash01(wx, wy, seed)) * cell;
            float py = (cy + 0.2f + 0.6f * hash01(wx, wy, seed + 5)) * cell;
            float d = dsqrt((x - px) * (x - px) + (y - py) * (y - py));
            if (d < f1)
                f2 = f1, f1 = d, id = hash3(wx, wy, seed + 1);
            else if (d < f2)
                f2 = d;
        }
}

// Blends the hashes of the four surrounding lattice corners, with eased fractions so that no
// creases show along cell lines. Corner indices wrap, so the value at the far edge runs into the
// value at the near one.
float wrapped_noise(float x, float y, int cell, int period, uint32_t seed) {
    int n = period / cell;
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
    auto h = [&](int a, int b) { return hash01(wrapi(a, n), wrapi(b, n), seed); };
    return mixf(mixf(h(ix, iy), h(ix + 1, iy), tx), mixf(h(ix, iy + 1), h(ix + 1, iy + 1), tx), ty);
}

// `a` and `b` are the two ends between which block colours are picked, and `mortar` fills the
// joints. Backdrops and decor take `a` and `b` from here too, so editing a recipe recolours them
// as well.
struct TileRecipe {
    Col a, b, mortar;
    enum Kind { PLANKS, BRICKS, STONES, PAPER, DOTS } kind;
};

// An id without an entry falls through to the last line and gets planks, so callers need no
// failure path.
TileRecipe recipe_for(const std::string& id) {
    if (id == "acuarela") return {hex("6a9ab8"), hex("a8c8d8"), hex("2a4a6a"), TileRecipe::STONES};
    if (id == "carboncillo") return {hex("b8b4aa"), hex("e0dcd2"), hex("2a2a2a"), TileRecipe::PAPER};
    if (id == "musa_rota") return {hex("6a6478"), hex("8a8498"), hex("2a2438"), TileRecipe::BRICKS};
    if (id == "coloso_fresco") return {hex("c8945a"), hex("e2caa8"), hex("6a3a22"), TileRecipe::BRICKS};
    if (id == "fauvo") return {hex("c82a6a"), hex("2ab85a"), hex("2a1060"), TileRecipe::STONES};
    if (id == "grisalla") return {hex("6a6e76"), hex("8a8e96"), hex("2a2e38"), TileRecipe::PLANKS};
    if (id == "puntillista") return {hex("5a9a4a"), hex("c8b05a"), hex("2a4a6a"), TileRecipe::DOTS};
    if (id == "dorada") return {hex("c8942a"), hex("e8c050"), hex("6a1a1a"), TileRecipe::BRICKS};
    if (id == "galeria") return {hex("2a2040"), hex("4a3a6a"), hex("0a0618"), TileRecipe::STONES};
    return {hex("8a5a3a"), hex("b07a4a"), hex("3a2418"), TileRecipe::PLANKS};  // the workshop floor
}

void paint_tiles(const std::string& id, int w, int h, Canvas& c) {
    Look look = look_for(id == "taller" ? "taller" : id);
    TileRecipe r = recipe_for(id);
    uint32_t seed = text_seed(id.c_str());
    int period = w;  // textures are square
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float edge = 9, tone = 0.5f;
            uint32_t id2 = 0;
            Col base = r.a;
            switch (r.kind) {
                case TileRecipe::PLANKS: {
                    int row = y / 16;
                    // Each row of planks slides by its own random amount. Planks are half the
                    // texture long, so the joints still meet at the left and right edges.
                    float off = hash01(row, 1, seed) * w;
                    float u = std::fmod(fx + off, static_cast<float>(w) / 2);
                    // Edge is the distance to the nearest of the block's four sides; further down
                    // it decides how much mortar shows.
                    edge = std::min({fy - row * 16.0f, (row + 1) * 16.0f - fy, u, w / 2.0f - u});
                    id2 = hash3(row, static_cast<int>((fx + off) / (w / 2.0f)), seed);
                    float grain = wrapped_noise(fx * 0.25f, fy * 2.0f, 4, period / 4 * 1, seed + 3);
                    tone = 0.45f + 0.25f * grain;
                    break;
                }
                case TileRecipe::BRICKS: {
                    int row = y / 16;
                    float off = (row & 1) ? 16.0f : 0.0f;
                    float u = std::fmod(fx + off, 32.0f);
                    edge = std::min({fy - row * 16.0f, (row + 1) * 16.0f - fy, u, 32.0f - u});
                    // The modulo joins a brick cut by the right edge to its other half. At w = 64
                    // in an odd row, x = 60 gives 76 / 32 = 2, which wraps to 0, the same number
                    // as at x = 4.
                    id2 = hash3(row, static_cast<int>((fx + off) / 32.0f) % (w / 32), seed);
                    tone = 0.5f;
                    break;
                }
                case TileRecipe::STONES:
                case TileRecipe::DOTS: {
                    float f1, f2;
                    wrapped_cells(fx, fy, 16, period, seed, f1, f2, id2);
                    // Half the gap between the two nearest distances falls to 0 on a border, so it
                    // stands in for the distance to the joint.
                    edge = (f2 - f1) * 0.5f;
                    tone = 0.5f + 0.3f * (1.0f - f1 / 16.0f);
                    break;
                }
                case TileRecipe::PAPER: {
                    // Paper has no joints: an edge of 9 makes the rim below zero, and id2 stays 0,
                    // so the whole sheet shares one base colour.
                    edge = 9;
                    tone = 0.55f + 0.2f * wrapped_noise(fx, fy, 8, period, seed);
                    break;
                }
            }
            base = mix(r.a, r.b, hash01(static_cast<int>(id2 & 0xffff), 3, seed) * 0.8f);
            ShadeInput in;
            in.base = base;
            // Bevelled blocks: lit on their upper-left rims, shaded on the lower right.
            float rim = saturate(1.0f - edge / 3.0f);
            in.light = saturate(tone + 0.1f);
            in.edge = edge;
            // Halved coordinates make two texture pixels count as one unit in shade, the same
            // scale as a figure painted at two texels.
            in.x = fx * 0.5f, in.y = fy * 0.5f;
            in.stroke = wrapped_noise(fx * 0.5f, fy, 2, period / 2, seed + 9);
            in.bristle = wrapped_noise(fx, fy * 3, 2, period, seed + 11);
            in.seed = seed;
            float a = 1;
            // Glass would lay its own lead lines and panes over the blocks, so such looks are
            // shaded in oil here.
            Style st = look.style == Style::GLASS ? Style::OIL : look.style;
            Col col = shade(look, st, in, a);
            // A finer layer of cells puts accent dots of radius 1.4 over the shaded colour. It
            // comes before the mortar mix so that the joints still cut through the dots.
            if (r.kind == TileRecipe::DOTS) {
                float f1, f2;
                uint32_t did;
                wrapped_cells(fx, fy, 4, period, seed + 2, f1, f2, did);
                if (f1 < 1.4f) col = look.accents[did & 3];
            }
            col = mix(col, r.mortar, rim * 0.85f);
            // Wrapped coordinates and a fixed seed repeat the same grain in each block of 64
            // pixels, whichever painting the tile belongs to.
            float g = 1.0f + look.grain * canvas_grain(wrapi(x, 64), wrapi(y, 64), 7);
            c.set(x, y, scale(col, g), 1.0f);
        }
}

// A painted landscape for each painting, built from large volumes with the painting's hand.
Figure backdrop_figure(const std::string& id, float w, float h) {
    Look look = look_for(id == "taller" ? "taller" : id);
    // No outline or inner ink is wanted here: the scenery fills the image, and its masses should
    // meet softly.
    look.ink_width = 0;
    look.inner_ink = 0;
    // Ink leaks and glass panes turn to noise over a whole sky; those two backdrops are in oil.
    if (id == "galeria" || id == "musa_rota") look.style = Style::OIL;
    look.stroke_width = 3;
    look.rough = 1.2f;
    w *= 0.5f, h *= 0.5f;  // painted at two texels a pixel, so dots and panes keep their size
    Figure f(w, h, Pivot::CENTER, look);
    // The figure is half the requested size, so callers must paint it at 2 texels to fill the
    // picture. A width of 320 becomes 160 here and 320 again in the image.
    f.texels = 2;
    TileRecipe r = recipe_for(id);
    Col sky = mix(look.light, r.b, 0.45f), far = mix(r.b, look.shadow, 0.35f), near = mix(r.a, look.shadow, 0.2f);
    if (id == "carboncillo" || id == "grisalla") sky = hex("d8d8d4");
    if (id == "galeria") sky = hex("3a2e58");
    if (id == "fauvo") sky = hex("ffb84a");
    if (id == "musa_rota") sky = hex("4a3a7a");
    // The sky reaches 4 px past the borders so that its ragged edge falls outside the image. Flat
    // lighting keeps it from bulging like a solid volume.
    Part& sky_part = f.box(w / 2, h / 2, w / 2 + 4, h / 2 + 4, sky);
    sky_part.ink = false;
    sky_part.flat = true;
    // One generator feeds hills, landmarks, ground and streaks in turn. Adding or removing a draw
    // changes whatever is drawn after it for that painting.
    Rand rnd(text_seed(id.c_str()));
    // The outline starts and ends below the image, so the closing side stays hidden. Ridge points
    // lie between 0.43 and 0.63 of the height, and smaller values are higher up.
    std::vector<V2> hills{{-4, h + 4}};
    for (int i = 0; i <= 8; ++i) hills.push_back({w * i / 8.0f, h * 0.55f + rnd.range(-h * 0.12f, h * 0.08f)});
    hills.push_back({w + 4, h + 4});
    f.poly(hills, far).ink = false;
    // A few landmarks of the painting standing on the far ground.
    for (int i = 0; i < 5; ++i) {
        float x = w * (0.1f + 0.2f * i) + rnd.range(-10, 10), y = h * 0.58f;
        if (id == "musa_rota" || id == "dorada") {
            f.box(x, y - h * 0.2f, w * 0.035f, h * 0.22f, mix(far, look.light, 0.3f)).ink = false;
            f.circle(x, y - h * 0.42f, w * 0.035f, id == "dorada" ? hex("e2b234") : look.accents[i & 3]).ink = false;
        } else if (id == "fauvo" || id == "puntillista") {
            f.limb(x, y, x + rnd.range(-6, 6), y - h * 0.25f, 3, 2, hex("6a3a2a")).ink = false;
            f.circle(x, y - h * 0.3f, h * 0.1f, look.accents[(i + 1) & 3]).ink = false;
        } else if (id == "acuarela" || id == "grisalla") {
            f.poly({{x - 14, y}, {x + 14, y}, {x + 8, y + 8}, {x - 8, y + 8}}, near).ink = false;
            f.limb(x, y, x, y - h * 0.3f, 1.5f, 1.2f, near).ink = false;
            f.poly({{x + 1, y - h * 0.28f}, {x + 16, y - 6}, {x + 1, y - 6}}, mix(sky, hex("ffffff"), 0.4f)).ink = false;
        } else {
            f.box(x, y - h * 0.12f, w * 0.05f, h * 0.12f, mix(near, far, 0.5f), rnd.range(-0.1f, 0.1f), 2).ink = false;
        }
    }
    std::vector<V2> ground{{-4, h + 4}};
    for (int i = 0; i <= 6; ++i) ground.push_back({w * i / 6.0f, h * 0.8f + rnd.range(-h * 0.05f, h * 0.04f)});
    ground.push_back({w + 4, h + 4});
    f.poly(ground, near).ink = false;
    // These faint streaks come last and at low opacity, so they also drift across the tops of the
    // landmarks.
    for (int i = 0; i < 14; ++i) {
        float x = rnd.range(0, w), y = rnd.range(h * 0.1f, h * 0.45f);
        f.stroke({{x, y}, {x + rnd.range(10, 30), y + rnd.range(-2, 2)}}, rnd.range(1.5f, 4), mix(sky, look.light, 0.5f), 0.35f);
    }
    return f;
}

// Names the figure and pose to fetch, the point to centre and the zoom. A larger `texels` shows
// less of the figure in the same picture.
struct PortraitSpec {
    const char* folder;
    const char* key;
    float fx, fy;  // the point of the figure the portrait centres on, display px
    int texels;
};

// Looks the id up in a fixed table and leaves `s` untouched when it is missing. Some ids stand for
// a room instead of a boss: taller shows goma, and galeria shows borron in another pose.
bool portrait_spec(const std::string& id, PortraitSpec& s) {
    static const struct {
        const char* id;
        PortraitSpec spec;
    } TABLE[] = {
        {"taller", {"goma", "idle", 22, 22, 4}},
        {"goma", {"goma", "idle", 22, 22, 4}},
        {"acuarela", {"acuarela", "idle", 27, 22, 5}},
        {"carboncillo", {"carboncillo", "idle", 23, 18, 5}},
        {"musa_rota", {"musa_rota", "idle", 28, 22, 4}},
        {"coloso_fresco", {"coloso_fresco", "idle", 32, 20, 4}},
        {"fauvo", {"fauvo", "roar", 18, 22, 4}},
        {"grisalla", {"grisalla", "idle", 28, 24, 4}},
        {"puntillista", {"puntillista", "idle", 24, 20, 5}},
        {"dorada", {"dorada", "idle", 27, 20, 5}},
        {"galeria", {"borron", "f3_idle", 28, 30, 4}},
        {"borron", {"borron", "f1_idle", 30, 24, 4}},
    };
    for (const auto& row : TABLE)
        if (id == row.id) {
            s = row.spec;
            return true;
        }
    return false;
}

// Paints a sprite figure at `texels` and lays it on the canvas so that its display point
// (fx, fy) lands on (cx, cy).
void place_figure(Canvas& c, Figure fig, int texels, float fx, float fy, float cx, float cy, uint32_t seed) {
    // The figure arrives by value, so setting the seed leaves the caller's copy alone.
    fig.seed = seed;
    Canvas img = paint_figure(fig, texels);
    // Point (22, 22) at 4 texels lies 88 px into the figure's image, so centring it at 64 starts
    // the image at -24. The figure must be painted without padding, which would shift that point.
    c.draw(img, static_cast<int>(cx - fx * texels), static_cast<int>(cy - fy * texels), 1);
}

void frame_and_vignette(Canvas& c, bool frame) {
    int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Col col = c.color(x, y);
            float vx = (x + 0.5f) / w - 0.5f, vy = (y + 0.5f) / h - 0.5f;
            // The centre keeps its full brightness and the extreme corners drop to about 0.73,
            // since both squared offsets there approach 0.25.
            float vig = 1.0f - 0.55f * (vx * vx + vy * vy);
            col = scale(col, vig);
            if (frame) {
                // d counts pixels to the nearest side, giving a border four pixels wide that runs
                // from gold at the rim towards brown. It replaces the darkened colour, so the
                // vignette does not dull the frame.
                int d = std::min({x, y, w - 1 - x, h - 1 - y});
                if (d < 4) col = mix(hex("e8c060"), hex("6a4a1a"), d / 4.0f);
            }
            // Writes full opacity everywhere, so this step belongs after the last figure has been
            // placed.
            c.set(x, y, col, 1.0f);
        }
}

// Stacks backdrop, figure and frame in that order. For an id without a portrait it returns false
// before touching `c`.
bool paint_portrait(const std::string& id, int w, int h, Canvas& c) {
    PortraitSpec s;
    if (!portrait_spec(id, s)) return false;
    // Goma and borron are figures rather than places, so they borrow the backdrops of the rooms
    // taller and galeria.
    Figure back = backdrop_figure(id == "goma" ? "taller" : id == "borron" ? "galeria" : id, w, h);
    back.seed = text_seed(id.c_str());
    c = paint_figure(back, 2);
    Figure fig = figure_for(s.folder, s.key);
    place_figure(c, fig, s.texels, s.fx, s.fy, w * 0.5f, h * 0.5f, text_seed(id.c_str()) + 1);
    frame_and_vignette(c, true);
    return true;
}

// Composes one of four named stills and returns false for other names, with `c` left as it was.
// Fixed offsets from the name's seed keep the layers of a still from sharing brushwork.
bool paint_cine(const std::string& name, int w, int h, Canvas& c) {
    uint32_t seed = text_seed(name.c_str());
    if (name == "apertura_lienzo") {
        // The great canvas: eight paintings side by side on one huge stretcher, seen in the workshop.
        Figure back = backdrop_figure("taller", w, h);
        back.seed = seed;
        c = paint_figure(back, 2);
        Look look = look_for("taller");
        look.ink_width = 2.0f;
        look.stroke_width = 5;
        Figure f(w, h, Pivot::CENTER, look);
        f.texels = 1;
        f.box(w * 0.5f, h * 0.45f, w * 0.36f, h * 0.3f, hex("6a4424"), 0, 3);
        // The legs run to 1.02 of the height, past the bottom border, so their rounded ends stay
        // out of sight.
        f.limb(w * 0.3f, h * 0.75f, w * 0.22f, h * 1.02f, 6, 7, hex("6a4424"));
        f.limb(w * 0.7f, h * 0.75f, w * 0.78f, h * 1.02f, 6, 7, hex("6a4424"));
        f.seed = seed + 1;
        c.draw(paint_figure(f, 1), 0, 0, 1);
        // The eight paintings of the great canvas, each already touched by creeping ink.
        const char* ids[8] = {"acuarela", "carboncillo", "musa_rota",   "coloso_fresco",
                              "fauvo",    "grisalla",    "puntillista", "dorada"};
        // Clearing the lowest bit makes the sizes even, because backdrop_figure halves them and
        // painting doubles them again. At w = 320, 51 becomes 50, which halves to a whole 25.
        int pw = static_cast<int>(w * 0.16f) & ~1, ph = static_cast<int>(h * 0.26f) & ~1;
        for (int i = 0; i < 8; ++i) {
            // Four columns by two rows: i = 5 falls in column 1, row 1, at 0.33 of the width and
            // 0.47 of the height.
            int x0 = static_cast<int>(w * (0.155f + 0.175f * (i % 4))), y0 = static_cast<int>(h * (0.17f + 0.3f * (i / 4)));
            Figure mini = backdrop_figure(ids[i], static_cast<float>(pw), static_cast<float>(ph));
            mini.seed = seed + 10 + i;
            c.draw(paint_figure(mini, 2), x0, y0, 1);
            Look ink = look_for("borron");
            // The ink is a separate figure of the same size with nothing behind its blots. Drawn
            // at the same corner, it covers the small painting only where ink falls.
            Figure blot(pw * 0.5f, ph * 0.5f, Pivot::CENTER, ink);
            blot.texels = 2;
            Rand r(seed + 40 + i);
            // Between two and four blots, depending on the position in the list, each with a thin
            // drip running down from its centre.
            for (int k = 0; k < 2 + (i % 3); ++k) {
                float bx = r.range(0, pw * 0.5f), by = r.range(0, ph * 0.5f);
                blot.ellipse(bx, by, r.range(2, 6), r.range(2, 5), hex("1a1030")).ink = false;
                blot.limb(bx, by, bx + r.range(-1, 1), by + r.range(4, 9), 1.2f, 0.6f, hex("1a1030")).ink = false;
            }
            blot.look.ink_width = 0.4f;
            blot.seed = seed + 60 + i;
            c.draw(paint_figure(blot, 2), x0, y0, 1);
        }
        frame_and_vignette(c, false);
        return true;
    }
    if (name == "apertura_heroe") {
        Figure back = backdrop_figure("taller", w, h);
        back.seed = seed;
        c = paint_figure(back, 2);
        place_figure(c, art_heroe("idle"), 7, 18, 25, w * 0.5f, h * 0.52f, seed + 1);
        frame_and_vignette(c, false);
        return true;
    }
    if (name == "borron") {
        Figure back = backdrop_figure("galeria", w, h);
        back.seed = seed;
        c = paint_figure(back, 2);
        place_figure(c, art_borron("f1_summon"), 3, 30, 50, w * 0.5f, h * 0.55f, seed + 1);
        frame_and_vignette(c, false);
        return true;
    }
    if (name == "final") {
        // The restored gallery: the eight paintings hung in light, the hero small before them.
        Figure back = backdrop_figure("dorada", w, h);
        back.seed = seed;
        c = paint_figure(back, 2);
        const char* ids[8] = {"acuarela", "carboncillo", "musa_rota",   "coloso_fresco",
                              "fauvo",    "grisalla",    "puntillista", "dorada"};
        for (int i = 0; i < 8; ++i) {
            Canvas mini;
            // The result can be ignored because these eight ids all have a row in the portrait
            // table.
            paint_portrait(ids[i], 64, 64, mini);
            // The pictures start 0.115 of the width apart and are 64 px wide, so on an image
            // narrower than about 557 px neighbours overlap, the later one on top.
            c.draw(mini, static_cast<int>(w * (0.06f + 0.115f * i)), static_cast<int>(h * 0.2f), 1);
        }
        place_figure(c, art_heroe("idle"), 3, 18, 46, w * 0.5f, h * 0.92f, seed + 1);
        frame_and_vignette(c, false);
        return true;
    }
    return false;
}

// Room props: small upright or flat objects, in each painting's colours.
bool paint_decor(const std::string& id, const std::string& name, int w, int h, Canvas& c) {
    Look look = look_for(id == "taller" ? "taller" : id);
    look.style = look.style == Style::GLASS ? Style::OIL : look.style;
    float W = w, H = h;
    Figure f(W, H, Pivot::FEET, look);
    // Unlike a backdrop, this figure has the full requested size. It is painted at twice that size
    // and reduced at the end, which smooths small details.
    f.texels = 2;
    TileRecipe r = recipe_for(id);
    Col a = r.a, b = r.b;
    float cx = W / 2, base = H - 1;
    // The first groups match part of a name, so variants share one drawing. They are tested before
    // the exact names and win if both could apply.
    if (name.find("charco") != std::string::npos) {
        f.ellipse(cx, H / 2, W / 2 - 2, H / 2 - 2,
                  id == "galeria"  ? hex("1a1030")
                  : id == "taller" ? hex("4a7ac8")
                                   : hex("4aa8c8"));
        f.ellipse(cx - W * 0.15f, H / 2 - 1, W * 0.15f, H * 0.12f, hex("e8f4ff")).flat = true;
    } else if (name.find("guijarros") != std::string::npos || name.find("migas") != std::string::npos) {
        // Seeding from the name alone gives the pebbles the same layout in each room; only their
        // colours differ.
        Rand rnd(text_seed(name.c_str()));
        for (int i = 0; i < 7; ++i)
            f.ellipse(rnd.range(4, W - 4), rnd.range(H * 0.4f, H - 3), rnd.range(2, 4), rnd.range(1.5f, 2.5f),
                      mix(a, b, rnd.unit()));
    } else if (name.find("trapo") != std::string::npos || name.find("cuerda") != std::string::npos) {
        if (name.find("cuerda") != std::string::npos)
            f.stroke({{3, H - 4}, {W * 0.3f, H * 0.4f}, {W * 0.6f, H - 4}, {W - 3, H * 0.5f}}, 2.4f, hex("b89a6a")).taper = false;
        else
            f.poly({{3, H - 2}, {W * 0.2f, 3}, {W * 0.6f, 5}, {W - 3, H - 3}}, hex("c84a3a"), 2);
    } else if (name == "lata_pintura" || name == "cubo_cal" || name == "barril" || name == "maceta") {
        // A centre 0.4 H above the base with a half height of 0.4 H sets the body exactly on the
        // base line. Other props use the same arithmetic.
        f.box(cx, base - H * 0.4f, W * 0.28f, H * 0.4f, a, 0, 1.5f);
        // The band is clipped to paint already present, so it must follow the body. Drawn first,
        // it would have nothing to land on.
        f.box(cx, base - H * 0.55f, W * 0.28f, H * 0.08f, b).clip = true;
        f.ellipse(cx, base - H * 0.8f, W * 0.28f, H * 0.06f, scale(b, 0.7f));
        if (name == "maceta") f.circle(cx, base - H * 0.9f, W * 0.22f, look.accents[3]);
    } else if (name == "tarro_pinceles" || name == "vela" || name == "candelabro" || name == "farol") {
        f.box(cx, base - H * 0.25f, W * 0.2f, H * 0.25f, mix(a, hex("d8e4ec"), 0.5f), 0, 1);
        for (int i = 0; i < 3; ++i)
            f.limb(cx - 3 + i * 3, base - H * 0.45f, cx - 5 + i * 5, base - H * 0.92f, 0.9f, 0.8f,
                   name == "tarro_pinceles" ? hex("c8843a") : hex("f0e0b8"));
        // Glow lifts the flame's light, so it stays bright on the side turned away from the light.
        if (name != "tarro_pinceles") f.circle(cx, base - H * 0.95f, 2, hex("ffc040")).glow = true;
    } else if (name == "papel_arrugado") {
        f.poly({{3, base}, {5, base - H * 0.6f}, {W * 0.45f, base - H * 0.85f}, {W - 4, base - H * 0.55f}, {W - 3, base}},
               hex("eeeae0"), 1.5f);
        f.stroke({{7, base - H * 0.4f}, {W * 0.5f, base - H * 0.55f}, {W - 8, base - H * 0.3f}}, 0.8f, hex("4a4640"));
    } else if (name == "capitel" || name == "pedestal") {
        // Both names share a shaft, a top slab and a foot; the capital then adds a scroll at each
        // end of the slab.
        Col stone = name == "pedestal" ? hex("d8d4e0") : hex("e2caa8");
        f.box(cx, base - H * 0.35f, W * 0.22f, H * 0.35f, stone);
        f.box(cx, base - H * 0.78f, W * 0.42f, H * 0.1f, stone, 0, 1);
        f.box(cx, base - 1.5f, W * 0.36f, 1.5f, scale(stone, 0.8f));
        if (name == "capitel") {
            f.circle(cx - W * 0.36f, base - H * 0.7f, H * 0.12f, stone);
            f.circle(cx + W * 0.36f, base - H * 0.7f, H * 0.12f, stone);
        }
    } else if (name == "cofre") {
        f.box(cx, base - H * 0.3f, W * 0.42f, H * 0.3f, hex("8a4a22"), 0, 1);
        f.box(cx, base - H * 0.68f, W * 0.42f, H * 0.14f, hex("a8242e"), 0, 2);
        f.box(cx, base - H * 0.45f, W * 0.08f, H * 0.12f, hex("e2b234"));
        f.box(cx, base - H * 0.56f, W * 0.44f, 1, hex("e2b234"));
    } else if (name == "arbusto") {
        // The fixed seed gives the bush one shape in every room, and the accents alone recolour
        // it.
        Rand rnd(17);
        for (int i = 0; i < 6; ++i)
            f.circle(W * (0.2f + 0.12f * i), base - H * rnd.range(0.3f, 0.55f), H * rnd.range(0.22f, 0.32f), look.accents[i & 3]);
    } else if (name == "piedra_caida") {
        f.box(cx, base - H * 0.38f, W * 0.36f, H * 0.34f, hex("8a8498"), 0.18f, 1.5f);
        f.poly({{cx - 4, base - H * 0.55f}, {cx + 5, base - H * 0.6f}, {cx + 2, base - H * 0.2f}}, hex("c8243c")).clip = true;
    } else if (name == "marco_roto") {
        f.box(cx, base - H * 0.48f, W * 0.44f, H * 0.46f, hex("e2b234"), 0.1f, 1);
        f.box(cx, base - H * 0.48f, W * 0.3f, H * 0.3f, hex("3a2e58"), 0.1f).clip = true;
        // This wedge removes nothing: it paints the dark inner colour over the upper right of the
        // frame, so the corner looks broken away while its pixels stay opaque.
        f.poly({{cx + W * 0.1f, base - H * 0.95f}, {cx + W * 0.45f, base - H * 0.9f}, {cx + W * 0.44f, base - H * 0.5f}},
               hex("3a2e58"))
            .clip = true;
    } else {
        // Anything else is a lump of the painting's matter.
        f.ellipse(cx, base - H * 0.35f, W * 0.38f, H * 0.35f, a);
        f.ellipse(cx - W * 0.1f, base - H * 0.5f, W * 0.2f, H * 0.18f, b).clip = true;
    }
    // Room and name together seed the brushwork, so the same prop in two rooms differs in texture
    // even where its colours match.
    f.seed = text_seed((id + name).c_str());
    Canvas big = paint_figure(f, 2);
    // A fresh canvas with no backdrop or vignette keeps the area around the prop transparent.
    c = Canvas(w, h);
    c.draw(big, 0, 0, 2);
    return true;
}

}  // namespace

// Chooses a painter from the folder at the start of the path. Tiles, backdrops and decor accept
// any name, while portraits and stills can refuse; an unknown folder returns false and leaves
// `out` alone.
bool paint_picture(const std::string& path, int w, int h, Canvas& out) {
    auto stem_of = [](const std::string& p) {
        // Without a slash, npos + 1 wraps round to 0 and the whole string is used. Without a dot,
        // the length becomes huge and substr stops at the end of the string.
        size_t a = p.find_last_of('/') + 1, b = p.find_last_of('.');
        return p.substr(a, b - a);
    };
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the path.
    auto starts = [&](const char* pre) { return path.rfind(pre, 0) == 0; };
    std::string stem = stem_of(path);
    if (starts("assets/texturas/")) {
        out = Canvas(w, h);
        paint_tiles(stem, w, h, out);
        return true;
    }
    if (starts("assets/fondos/")) {
        Figure f = backdrop_figure(stem, w, h);
        // The whole path is the seed here, not the stem, so a backdrop gets different brushwork
        // from the same scene behind a portrait.
        f.seed = text_seed(path.c_str());
        out = paint_figure(f, 2);
        frame_and_vignette(out, false);
        return true;
    }
    if (starts("assets/retratos/")) return paint_portrait(stem, w, h, out);
    if (starts("assets/cine/")) return paint_cine(stem, w, h, out);
    if (starts("assets/sprites/decor/")) {
        // 21 is the length of the prefix just matched and must change with it. What remains, such
        // as taller/vela.png, gives the room taller up to the slash, while the stem vela names the
        // prop.
        std::string rest = path.substr(21);
        std::string id = rest.substr(0, rest.find('/'));
        return paint_decor(id, stem, w, h, out);
    }
    return false;
}

}  // namespace kelvo::paint
