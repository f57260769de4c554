/*
 * Paints a room's text as a grid of coloured cells, then lays the reached routes over it. A route
 * holds inputs rather than places, so path_of() rebuilds the world and steps the hero through the
 * script to learn where it went; the caller's world is therefore left at the end of the last
 * replay. The order of painting decides what stays visible: cells, then the other targets' routes,
 * then the exit's route, then its press dots.
 */
#include "game/devtools/route/route_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/devtools/route/route_world.h"
#include "game/levels/level_builder.h"
#include "game/player/player.h"

namespace kelvo {

namespace {

constexpr float TILE = static_cast<float>(LevelRoom::TILE);
constexpr Color SOLID = Color::from_rgba8(0x3a, 0x34, 0x40);
constexpr Color EMPTY = Color::from_rgba8(0xf2, 0xee, 0xe4);
constexpr Color ENTRY = Color::from_rgba8(0x2e, 0xa0, 0x4a);
constexpr Color EXIT = Color::from_rgba8(0x2a, 0x6a, 0xd8);
constexpr Color CHECKPOINT = Color::from_rgba8(0xe8, 0xb4, 0x20);
constexpr Color HARM = Color::from_rgba8(0xe0, 0x40, 0x30);
constexpr Color WATER = Color::from_rgba8(0x8c, 0xc8, 0xec);
constexpr Color GREY = Color::from_rgba8(0x9a, 0x96, 0x90);
constexpr Color ENEMY = Color::from_rgba8(0x8a, 0x4a, 0xb0);
constexpr Color PICKUP = Color::from_rgba8(0xf0, 0x80, 0xb0);
constexpr Color DOOR = Color::from_rgba8(0x7a, 0x50, 0x30);
constexpr Color PATH = Color::from_rgba8(0x10, 0x10, 0x14);
constexpr Color DASH = Color::from_rgba8(0xf0, 0x8a, 0x10);
constexpr Color KICK = Color::from_rgba8(0xd8, 0x20, 0xa0);
constexpr Color AIR_DASH = Color::from_rgba8(0x10, 0xa8, 0xa0);
constexpr Color OTHER_PATH = Color::from_rgba8(0xb8, 0xb0, 0xc8);
constexpr Color PRESS = Color::from_rgba8(0xff, 0xff, 0xff);
// A wall kick is drawn in its colour for this long after it.
constexpr int KICK_FRAMES = 12;

// Any character without a case of its own takes the enemy colour, so a new marker that is not an
// enemy needs a case here.
Color marker_color(char32_t c, bool solid_text) {
    if (solid_text) return SOLID;
    switch (c) {
        case U'.':
        case U' ':
            return EMPTY;
        case U'S':
            return ENTRY;
        case U'E':
            return EXIT;
        case U'C':
            return CHECKPOINT;
        case U'^':
        case U'f':
            return HARM;
        case U'~':
            return WATER;
        case U'x':
        case U'l':
            return GREY;
        case U'h':
        case U'H':
        case U'O':
        case U'Y':
            return PICKUP;
        case U'B':
            return DOOR;
        default:
            return ENEMY;
    }
}

// Clips to the picture, which lets dots and lines run past its edges, as when the hero leaves the
// room.
void fill(Image& img, int x0, int y0, int w, int h, Color c) {
    for (int y = std::max(0, y0); y < std::min(img.height(), y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x0 + w); ++x) img.set_pixel(x, y, c);
}

void dot(Image& img, int x, int y, int r, Color c) { fill(img, x - r, y - r, 2 * r + 1, 2 * r + 1, c); }

// Bresenham's line for all directions, with dy kept negative. Both tests read the same e2, taken
// before err changes, so one pass can step in x and y together. From (0,0) to (3,1) it paints
// (0,0), (1,0), (2,1) and (3,1). Equal ends paint one spot and stop.
void line(Image& img, int x0, int y0, int x1, int y1, Color c, int width) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        fill(img, x0 - width / 2, y0 - width / 2, width, width, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

struct Sample {
    int x = 0;
    int y = 0;
    Color color;
    bool press = false;
};

// The hero's path along a route, replayed from a fresh room: one sample per frame, in px of the
// picture.
std::vector<Sample> path_of(RouteWorld& world, const RouteRoom& room, const RouteResult& route) {
    std::vector<Sample> out;
    world.build(room, route.found_with);
    Player& hero = world.hero();
    // Far enough back that the first frames are not taken for a kick: at frame 0 the difference is
    // 12, which is not below KICK_FRAMES. A kick on frame 40 colours frames 40 to 51.
    int kicked = -KICK_FRAMES;
    int frame = world.frame();
    hero.wall_jumped.connect([&] { kicked = frame; });
    const float scale = static_cast<float>(RouteDrawing::CELL_PX) / TILE;
    const Vec2 origin = world.room().position();
    uint8_t before = 0;
    for (const InputScript::Run& r : route.script.runs()) {
        const uint8_t bits = RouteInput::from_actions(r.held);
        for (int i = 0; i < r.frames; ++i, ++frame) {
            if (frame < world.frame()) continue;
            world.step(bits);
            // World px from the room's corner become picture px: a hero 2.5 tiles to the right of
            // it lands at x = 15.
            const Vec2 p = (hero.global_position() - origin) * scale;
            Color c = PATH;
            // The later tests win: a recent kick hides a dash, and momentum kept from a dash shows
            // as a dash even when the hero is in the air.
            if (hero.state == Player::State::DASH) c = hero.on_floor() ? DASH : AIR_DASH;
            if (hero.dash_momentum) c = DASH;
            if (frame - kicked < KICK_FRAMES) c = KICK;
            // Inputs change only between runs, so a press can fall only on a run's first frame.
            // Going from jump held to jump and dash held leaves just the dash bit, and that frame
            // gets a dot.
            const bool press = i == 0 && ((bits & ~before) & (RouteInput::JUMP | RouteInput::DASH)) != 0;
            out.push_back(Sample{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), c, press});
        }
        before = bits;
    }
    return out;
}

}  // namespace

Image RouteDrawing::draw(RouteWorld& world, const RouteRoom& room, const RouteReport& report) {
    int cols = 0;
    // The longest row sets the width; cells missing from shorter rows are read as empty below.
    for (const std::string& r : room.rows) cols = std::max(cols, room_text::length(r));
    const int rows = static_cast<int>(room.rows.size());
    Image img(cols * CELL_PX, rows * CELL_PX, EMPTY);
    for (int y = 0; y < rows; ++y) {
        const std::u32string row = room_text::decode(room.rows[static_cast<size_t>(y)]);
        for (int x = 0; x < cols; ++x) {
            const char32_t c = x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : U'.';
            const Color colour = marker_color(c, c == U'#');
            // Terrain fills its whole cell so that neighbours join up. Other markers get a 5 px
            // square in the 6 px cell, which keeps two side by side apart.
            if (c == U'#' || c == U'.' || c == U' ' || c == U'~' || c == U'x' || c == U'B')
                fill(img, x * CELL_PX, y * CELL_PX, CELL_PX, CELL_PX, colour);
            else
                dot(img, x * CELL_PX + CELL_PX / 2, y * CELL_PX + CELL_PX / 2, CELL_PX / 2 - 1, colour);
        }
    }
    const RouteResult* exit = report.exit();
    for (const RouteResult& r : report.results) {
        // Compared by address, as exit() points into these same results. Further exits after the
        // first are thus drawn pale like the other targets.
        if (!r.reached || &r == exit) continue;
        const std::vector<Sample> path = path_of(world, room, r);
        for (size_t i = 1; i < path.size(); ++i) line(img, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, OTHER_PATH, 1);
    }
    if (exit && exit->reached) {
        const std::vector<Sample> path = path_of(world, room, *exit);
        for (size_t i = 1; i < path.size(); ++i) line(img, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, path[i].color, 2);
        // A second pass, since dots painted along with the segments would be partly covered by the
        // next segment. Each is a 5 px dark square with a 3 px white centre.
        for (const Sample& s : path)
            if (s.press) {
                dot(img, s.x, s.y, 2, PATH);
                dot(img, s.x, s.y, 1, PRESS);
            }
    }
    return img;
}

}  // namespace kelvo
