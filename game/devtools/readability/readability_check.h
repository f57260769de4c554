#pragma once
// ReadabilityCheck: whether what the player must see reads against each painting. For every
// packaged room it builds the painting's real level (post-process, backdrop, decoration, rooms,
// overlays) in the App's window, and for each thing of the play (the hero in his looks, every
// placed enemy, hazard and pickup, checkpoints, exits, water, the boss, and the warnings that enemies,
// hazards and boss patterns draw, caught as they are drawn) it draws the same frozen moment twice,
// with the thing and without it, through the game's own renderer, and measures the difference
// (contrast.h). Nothing moves between the two pictures, so no moving effect decides a reading.
//
// The App must have its window, the GL renderer and the services GameData and Settings; nothing is
// saved (without GameState no progress is read or written, so every sketch and easel is placed).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/devtools/readability/contrast.h"
#include "game/devtools/readability/room_edges.h"

namespace kelvo {

class App;
class ClassRegistry;
class CuadroLevel;
class Image;
class LevelRoom;
class Node;
class Renderer;

// One thing of one room, as it read.
struct Reading {
    std::string cuadro;
    // The room file's stem ("sala_01").
    std::string room;
    // What it is, in the report's words ("enemigo", "aviso", "héroe"...).
    std::string kind;
    // Which one: the node's name, the pattern's id, the hero's look.
    std::string name;
    // Its cell in the room (column, row from 0).
    int col = 0;
    int row = 0;
    legibility::ThingContrast contrast;
    // A fault no contrast makes up for (the boss bar over the floor); empty when none.
    std::string problem;
};

struct ReadabilityOptions {
    // Painting ids to check; every packaged painting when empty.
    std::vector<std::string> cuadros;
    // Only this room of each painting (from 0; past its rooms, the arenas it opens outside them);
    // every room and arena when negative.
    int room = -1;
    bool reduce_motion = false;
    bool assist = false;
    // Each room drawn once at rest: what lies in it, and the hero at its entry in his looks; no
    // warning is driven and no fight begun (the quick run the tests make over every room).
    bool quick = false;
    // When set, one picture per room (as the hero enters it) is saved here as <cuadro>_<room>.png.
    std::string captures_dir;
    // When set, each whole room (as the player sees it, part by part) is saved here as
    // <cuadro>_<room>_entera.png, and its long straight edges that no cell explains go to `on_edges`.
    std::string whole_rooms_dir;
    std::function<void(const std::string& cuadro, const std::string& room, const std::vector<legibility::StraightEdge>&)>
        on_edges;
    // Called after each room with its readings (progress for a long run).
    std::function<void(const std::vector<Reading>&)> on_room;
};

class ReadabilityCheck {
public:
    // The contrast ratio below which a thing does not read: what accessibility practice asks of
    // large shapes and bold text against what lies behind them.
    static constexpr float FLOOR = 3.0f;

    ReadabilityCheck(App& app, Renderer& renderer);

    // Every reading of the rooms asked for, in room order.
    std::vector<Reading> run(const ReadabilityOptions& options);

private:
    // Room `index` of the painting, or its extra arena `arena` when that is not negative; false when
    // it could not be opened.
    bool check_room(const std::string& cuadro, int index, int arena, const ReadabilityOptions& options,
                    std::vector<Reading>& out);

    App& app_;
    Renderer& renderer_;
};

// The App the check draws in: an offscreen window (no X needed) of the game's default size, twice
// the logical screen, so the post-process draws at the logical resolution as it does in the game; the
// GL renderer with the interface over the window as the game has it; the packaged data read from
// `packaged_root` with `classes` (which must outlive the App), and settings that read and write no
// file. Null (logged) when no GL context can be made.
std::unique_ptr<App> open_check_app(const ClassRegistry& classes, const std::string& packaged_root, Renderer*& renderer);

// The readings below `floor`, one line each: "acuarela sala_01: enemigo «Charquito» (fila 19,
// columna 23): 1,42".
std::vector<std::string> lines_below(const std::vector<Reading>& readings, float floor);
// A Markdown table per painting: each kind of thing with its count, its lowest and median ratio and
// ΔE, and how many read below `floor`.
std::string markdown_tables(const std::vector<Reading>& readings, float floor);

}  // namespace kelvo
