#pragma once
// ReadabilityScene: one room of a painting's real level, held still for the readability check. It
// builds the level in the App's tree starting in that room, lists what the player must see in it,
// drives the hero, the enemies, the hazards and the boss into the moments worth reading (a blink of
// the hero, each warning as it is drawn, each boss pattern's warning stage), and draws each moment
// twice, with and without the thing, through the game's own renderer. Between the two pictures no
// step runs: only the thing's visibility changes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/io/image.h"
#include "game/devtools/readability/readability_check.h"

namespace kelvo {

class App;
class BossBase;
class CuadroLevel;
class LevelRoom;
class Node;
class Player;
class Renderer;
class ScriptedInput;

class ReadabilityScene {
public:
    ReadabilityScene(App& app, Renderer& renderer);
    ~ReadabilityScene();
    ReadabilityScene(const ReadabilityScene&) = delete;
    ReadabilityScene& operator=(const ReadabilityScene&) = delete;

    // Builds the painting's level in room `index` and lets it settle; false (logged) when it cannot.
    bool open(const std::string& cuadro, int index);
    // The painting's arena `arena` outside its rooms (screens/extra_arenas.h), its fight begun;
    // false when it has none of that index.
    bool open_arena(const std::string& cuadro, int arena);
    const std::string& room_stem() const { return stem_; }
    // The view as the hero enters the room.
    void save_view(const std::string& path);
    // The whole room as the player sees it, one pixel a room pixel, stitched from views a screen
    // apart (without the HUD); `seams_x` / `seams_y` get where two views meet, in room pixels.
    Image whole_room(std::vector<int>& seams_x, std::vector<int>& seams_y);
    const LevelRoom* room() const { return room_; }
    // Where each warning and the hero's blink are also saved as they are read (none when empty).
    void set_captures_dir(std::string dir) { captures_dir_ = std::move(dir); }
    // Every reading of the room, appended; `quick`: only what is read at rest, the hero at the entry.
    void read_all(std::vector<Reading>& out, bool quick = false);

private:
    struct Thing {
        WeakRef<Node> node;
        std::string kind;
        std::string name;
        Vec2 focus;
        bool warns = false;
        bool enemy = false;
        // An empty footprint means the thing is not seen (for other drawn nodes: it draws nothing).
        bool must_show = true;
        // Where it is read, in level pixels; the whole view when none.
        std::optional<Rect2> box;
    };

    // A thing read at the room's resting moment, in a view it may share with others.
    struct Still {
        Reading reading;
        Vec2 focus;
        std::function<void(bool)> show;
        std::optional<Rect2> box;
        bool must_show = true;
    };

    bool open_level(const std::string& cuadro, int index, int arena);
    std::vector<Thing> collect() const;
    // One frame step of no time (what follows the camera and the water is brought up to date), then a
    // drawing.
    void still_frame();
    void close_banner();
    void draw_again();
    bool capture(Image& out);
    // Draws the moment with `show(true)` and with `show(false)` and measures the difference.
    legibility::ThingContrast measure(const std::function<void(bool)>& show, std::optional<Rect2> level_box = std::nullopt);
    void look_at(Vec2 level_point);
    // Where to put the hero for `at` so that he touches none of the room's ways out.
    Vec2 clear_of_exits(Vec2 at) const;
    void steps(int count);
    Reading reading(const std::string& kind, const std::string& name, Vec2 level_point) const;

    std::optional<legibility::PixelBox> screen_box(std::optional<Rect2> level_box) const;
    void add_things(const std::vector<Thing>& things, std::vector<Still>& stills) const;
    void add_exits(std::vector<Still>& stills) const;
    void read_stills(std::vector<Still>& stills, std::vector<Reading>& out);
    void read_hero(const std::vector<Thing>& things, std::vector<Reading>& out, bool entry_only);
    void read_warnings(const std::vector<Thing>& things, std::vector<Reading>& out);
    // Decoration drawn over the band where the play moves hides it: every drawer of the room's
    // decoration is read for where it draws, and one that draws in front of the enemies and the hero
    // over a cell the play can stand in is a fault.
    void read_front_decoration(std::vector<Reading>& out) const;
    void read_boss(std::vector<Reading>& out);
    // Drives a telegraphed thing into its warning; false when it never warned.
    bool drive_into_warning(const Thing& thing);

    App& app_;
    Renderer& renderer_;
    CuadroLevel* level_ = nullptr;
    LevelRoom* room_ = nullptr;
    WeakRef<LevelRoom> room_ref_;
    bool arena_ = false;
    // After a step: whether the room still stands. A hero driven into a pit respawns, and the level
    // builds his room again from its file; the check reads on in the new one (an arena is not
    // rebuilt: false, and reading it stops).
    bool keep_room();
    Player* hero_ = nullptr;
    ScriptedInput* input_ = nullptr;
    std::string cuadro_;
    std::string stem_;
    std::string captures_dir_;
    // With a captures folder: the hero touches the room's sketch and easel, and the view with each
    // find's banner is saved.
    void save_finds();
    // Saves the view now as <cuadro>_<room>_<what>.png in the captures folder, when there is one.
    void save_moment(const std::string& what);
    Vec2 entry_;
};

}  // namespace kelvo
