/*
 * Builds a fixed practice room from a character grid when the node enters the tree, ending with a
 * playable hero. make_rows lays out terrain and writes letters into it; ready hands that grid to
 * LevelBuilder for the tile layer, then walks it again cell by cell to place objects through
 * centre_x and stand_y. The choice of world comes first, because scenery, hero and camera hang
 * from it while the interface hangs from the room itself. switches, scripted_input and
 * start_override must be set beforehand, since ready is where they are used.
 */
#include "game/devtools/test_room/test_room.h"

#include "game/core/level_materials.h"
#include "game/core/level_switches.h"
#include "game/core/player_input.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/fx/oil/oil_post.h"
#include "game/fx/oil/oil_switches.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_services.h"
#include "game/levels/room_camera.h"
#include "game/levels/tile_layer.h"
#include "game/player/player.h"
#include "game/props/checkpoint.h"
#include "game/props/hazard.h"
#include "game/props/target.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/pause_menu.h"
#include "game/ui/fps_counter.h"
#include "game/ui/hud.h"

namespace kelvo {

namespace {

// Both ends of each range are included, so columns 44 to 46 make three cells. Indices are used as
// given and must lie inside the grid.
void fill(std::vector<std::string>& rows, int c0, int c1, int r0, int r1, char ch) {
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) rows[r][c] = ch;
}

// The level y of a cell's floor, minus half a height: the centre of a thing standing there.
float stand_y(int row, float height) { return static_cast<float>((row + 1) * TestRoom::TILE) - height / 2.0f; }
// Column 6 gives 6 * 16 + 8 = 104.
float centre_x(int col) { return static_cast<float>(col * TestRoom::TILE + TestRoom::TILE / 2); }

}  // namespace

TestRoom::TestRoom() : Node2D("TestRoom") {}
TestRoom::~TestRoom() = default;

std::vector<std::string> TestRoom::make_rows() {
    std::vector<std::string> rows(ROWS, std::string(COLS, '.'));
    fill(rows, 0, 1, 0, ROWS - 1, '#');
    fill(rows, COLS - 2, COLS - 1, 0, ROWS - 1, '#');
    fill(rows, 0, COLS - 1, FLOOR_ROW, ROWS - 1, '#');
    // The pits are cut after the floor is laid, or it would fill them again. They go down through
    // the last row, 48 and 96 px wide.
    fill(rows, 44, 46, FLOOR_ROW, ROWS - 1, '.');
    fill(rows, 51, 56, FLOOR_ROW, ROWS - 1, '.');
    const int heights[] = {1, 2, 3, 2, 1};
    // Each step is two columns wide: i = 2 has height 3 and fills columns 34 and 35, rows 17 to
    // 19, resting on the floor at row 20.
    for (int i = 0; i < 5; ++i) fill(rows, 30 + 2 * i, 31 + 2 * i, FLOOR_ROW - heights[i], FLOOR_ROW - 1, '#');
    // This wall stops at row 16, leaving rows 17 to 19 open as the way into the four-column shaft;
    // the opposite wall reaches the floor.
    fill(rows, 62, 63, 4, 16, '#');
    fill(rows, 68, 69, 4, 19, '#');
    fill(rows, 70, 76, 4, 5, '#');
    // Each platform lies three rows above the one before, the first three above the floor, so
    // every climb is 48 px.
    fill(rows, 80, 83, 17, 17, '#');
    fill(rows, 86, 89, 14, 14, '#');
    fill(rows, 92, 95, 11, 11, '#');
    // Letters go in last, since a later fill would erase them. Their columns need floor beneath:
    // 49 is on the strip between the pits.
    std::string& marks = rows[FLOOR_ROW - 1];
    marks[6] = 'P';
    for (int c : {5, 49, 96}) marks[c] = 'C';
    for (int c : {58, 59, 60}) marks[c] = 'S';
    marks[22] = 'D';
    for (int c : {26, 98, 101}) marks[c] = 'T';
    marks[104] = 'A';
    return rows;
}

void TestRoom::ready() {
    const LevelSwitches* sw = switches;
    // Switches set on the room replace the run's entirely; with neither, the fields keep their
    // values.
    if (const RunSwitches* run = RunSwitches::of(this); !sw && run) sw = &run->level;
    if (sw && sw->oil_mode) oil_mode = *sw->oil_mode;
    if (sw && sw->no_hud) show_hud = false;
    const oil_switches::OilMode mode = oil_switches::mode(oil_mode);
    if (mode != oil_switches::OilMode::Off) {
        oil = add<OilPost>();
        oil_switches::apply_mode(*oil, mode);
        world = oil->world();
        if (sw) {
            oil_switches::apply_params(*oil, sw->oil_params);
            oil_switches::apply_scales(*oil, sw->oil_scales);
        }
    } else {
        world = this;
    }

    const std::vector<std::string> rows = make_rows();
    BuiltGrid grid = LevelBuilder::build(rows, LevelMaterials::of(this), "taller");

    auto backdrop = std::make_unique<PaintedBackground>();
    backdrop->set_name("Background");
    backdrop->level_id = "taller";
    background = world->add_child(std::move(backdrop));
    if (grid.layer) world->add_child(std::move(grid.layer));

    // Kept only if the grid holds no P.
    Vec2 start_cell{104.0f, 300.0f};
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const char ch = rows[r][c];
            const float x = centre_x(c);
            switch (ch) {
                case 'C': {
                    auto* cp = world->add<Checkpoint>();
                    cp->set_position({x, stand_y(r, Checkpoint::DEFAULT_SIZE.y)});
                    break;
                }
                case 'S': {
                    auto* hz = world->add<Hazard>();
                    hz->set_position({x, stand_y(r, Hazard::DEFAULT_SIZE.y)});
                    break;
                }
                case 'T':
                case 'A':
                case 'D': {
                    auto t = std::make_unique<Target>();
                    if (ch == 'T') t->health = 4;
                    if (ch == 'A') {
                        t->armored = true;
                        t->health = 8;
                        // The size must be set before stand_y reads it below: 40 px tall in row 19
                        // puts the centre at 320 - 20 = 300.
                        t->set_size({24.0f, 40.0f});
                    }
                    if (ch == 'D') {
                        t->dummy = true;
                        t->health = 99;
                    }
                    t->set_position({x, stand_y(r, t->size().y)});
                    world->add_child(std::move(t));
                    break;
                }
                case 'P':
                    start_cell = {x, stand_y(r, LevelHero::SIZE.y)};
                    break;
                default:
                    break;
            }
        }

    auto hero = std::make_unique<Player>();
    hero->set_name("Player");
    // No runner here to hand the level's services: the room's hero plays through the tree's own.
    hero->services = std::make_shared<TreeLevelServices>(*tree());
    hero->room_bottom = static_cast<float>(ROWS * TILE);
    // The move leaves scripted_input null; from here the hero owns the input.
    hero->input = scripted_input ? std::move(scripted_input) : PlayerInput::live(*this);
    // Exactly (0, 0) means no override, so that point cannot be chosen as a start.
    spawn_point = start_override != Vec2{0.0f, 0.0f} ? start_override : start_cell;
    hero->set_position(spawn_point);
    hero->checkpoint = spawn_point;
    player = world->add_child(std::move(hero));

    auto cam = std::make_unique<RoomCamera>();
    cam->set_name("Camera");
    cam->set_target(player);
    cam->set_limits(Rect2{Vec2{0.0f, 0.0f}, Vec2{static_cast<float>(COLS * TILE), static_cast<float>(ROWS * TILE)}});
    room_camera = world->add_child(std::move(cam));
    room_camera->set_current(true);

    RoomCamera* c = room_camera;
    player->hurt_taken.connect(c, [c](int) { c->shake(CuadroLevel::HURT_SHAKE, CuadroLevel::HURT_SHAKE_TIME); });
    player->shot_fired.connect(c, [c](int level) {
        if (level == 2) c->shake(CuadroLevel::SHOT_SHAKE, CuadroLevel::SHOT_SHAKE_TIME);
    });

    hud = add<Hud>();
    hud->bind(player);
    // Hiding keeps the HUD built and bound, so the hud pointer is set either way.
    hud->set_visible(show_hud);
    pause_menu = add<PauseMenu>();
    fps = add<FpsCounter>();
}

}  // namespace kelvo
