/*
 * Turns the marker cells of a room's text map into nodes of that room and records them in the
 * room's lists and handles. A short-lived Placer does the shared work: it fills a Placement, makes
 * a node through the game's class registry, positions it, gives it to the room and then tells it
 * its place. The placing functions run in a fixed order because later ones read what earlier ones
 * left, such as the sketch that big stains target. Ink and the hero's light follow once the
 * objects exist. Cell centres are room-local, while floors, zones and the arena are in level
 * coordinates.
 */
#include "game/levels/room_population.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "game/core/game_data.h"
#include "game/levels/aureole.h"
#include "game/levels/exit_marker.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/play_ink.h"
#include "game/levels/room_boss.h"
#include "game/levels/room_classes.h"
#include "game/levels/room_encounter.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraphed.h"
#include "game/levels/water_body.h"
#include "game/mancha/mancha_applier.h"
#include "game/records/barniz_catalog.h"

namespace kelvo {

namespace {

constexpr float HALF = LevelRoom::TILE / 2.0f;
constexpr float HERO_HEIGHT = LevelHero::SIZE.y;

// Characters the room places itself; every other marker is offered to the enemy tables.
constexpr std::u32string_view HANDLED = U"#^SECBfxhHMl~YOGKWJ123456";
// The order of the letters here and in LATER_LETTERS fixes the enemy numbers, and through them the
// seeds, so reordering them changes how existing rooms are seeded.
constexpr std::u32string_view FIRST_LETTERS = U"mgp";
constexpr std::u32string_view LATER_LETTERS = U"acsquv";

// Lives for one populate call and borrows the room. The solid probe is fetched once and copied
// into the placements. Without game data the registry is null, so place() makes nothing, but the
// entry point and the exits are still set.
class Placer {
public:
    explicit Placer(LevelRoom& room)
        : room_(room), probe_(room.solid_probe()), classes_(room.game ? &room.game->classes() : nullptr) {}

    // Number and seed keep their defaults (-1 and 0) here; enemy() and the boss code fill them in.
    // With 16-px cells, a room at y 320 and a cell centre at y 40 give floor_y = 320 + 40 + 8 =
    // 368, a level coordinate, while cell_centre stays room-local.
    Placement base(char32_t marker, Vec2 cell_centre) const {
        Placement p;
        p.marker = marker;
        p.cell_centre = cell_centre;
        p.floor_y = room_.position().y + cell_centre.y + HALF;
        p.level = room_.level_id;
        p.player = room_.player.get();
        p.services = room_.services;
        p.solid_probe = probe_;
        return p;
    }

    // Makes a node of a registered class, puts it at `local`, adds it to the room and tells it its
    // place. Null when the class is not registered.
    Node* place(const std::string& class_id, Vec2 local, const Placement& p) {
        if (!classes_ || !classes_->has_factory(class_id)) return nullptr;
        return adopt(classes_->create(class_id), local, p);
    }

    // The registry the room's objects are made from; null when the room has no game data.
    const ClassRegistry* classes() const { return classes_; }
    // A class the record names that the registry cannot make: one line per run naming the file.
    void report(const CuadroDef& def, const CuadroDef::Unregistered& name) const {
        if (room_.game) room_.game->log_once(def.unregistered_line(name));
    }
    const CuadroRegistry* cuadros() const { return room_.game ? &room_.game->cuadros() : nullptr; }

    // The position is set before the node joins the room, and placed() runs after, so an object
    // can correct the cell centre it was given, for instance to stand on the floor. The raw
    // pointer is taken before the move because the room owns the node from then on; callers get a
    // borrowed pointer.
    Node* adopt(std::unique_ptr<Node> node, Vec2 local, const Placement& p) {
        if (!node) return nullptr;
        if (auto* n2 = dynamic_cast<Node2D*>(node.get())) n2->set_position(local);
        Node* raw = node.get();
        room_.add_child_node(std::move(node));
        if (auto* placed = dynamic_cast<RoomPlaced*>(raw)) placed->placed(room_, p);
        return raw;
    }

    // The seed depends on the number alone within a room: with a step of 7919 and a seed base of
    // 100, number 3 gets 100 + 23757 = 23857. Null means nothing was placed, and callers then
    // leave the number free for the next enemy.
    Node* enemy(const std::string& class_id, Vec2 local, Placement p, int number) {
        p.number = number;
        p.seed = room_.seed_base() + static_cast<uint32_t>(number) * LevelRoom::ENEMY_SEED_STEP;
        Node* n = place(class_id, local, p);
        if (n) room_.enemies.emplace_back(n);
        return n;
    }

    // A marker the room lacks gives a shared empty list, so callers can loop without a check. The
    // reference points into the room's own marker table.
    const std::vector<Vec2>& cells(char32_t c) const {
        static const std::vector<Vec2> none;
        auto it = room_.markers.find(c);
        return it == room_.markers.end() ? none : it->second;
    }

private:
    LevelRoom& room_;
    SolidProbe probe_;
    const ClassRegistry* classes_;
};

void place_entry_and_exits(LevelRoom& room, Placer& placer) {
    const auto& starts = placer.cells(U'S');
    if (!starts.empty()) {
        // The lowest start cell wins, and the leftmost among equals: of (24,40), (40,56) and
        // (24,56) it takes (24,56). With no start cell, entry_pos is left as it was.
        Vec2 best = starts.front();
        for (Vec2 c : starts)
            if (c.y > best.y || (c.y == best.y && c.x < best.x)) best = c;
        room.entry_pos = room.stand_pos(best, HERO_HEIGHT);
    }
    const float tile = static_cast<float>(LevelRoom::TILE);
    // A copy, because the sort below needs column order while the room's list stays in reading
    // order. The exit rectangles are one per cell and in level coordinates; the markers made
    // further down cover whole runs and are room-local.
    std::vector<Vec2> exits = placer.cells(U'E');
    for (Vec2 c : exits) room.exit_rects.push_back(Rect2{room.position() + c - Vec2{HALF, HALF}, Vec2{tile, tile}});
    // Each opening (a column's run of exit cells) gets its marker.
    std::sort(exits.begin(), exits.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    const CuadroDef* def = room.cuadro_def.get();
    const Color ink = def ? def->exit_marker_ink : play_ink::DEFAULT;
    const Color fill = def ? def->exit_marker_fill : ExitMarker::PALE;
    for (size_t i = 0; i < exits.size();) {
        // j ends one past the run. With 16-px tiles, cells at y 40, 56 and 72 in one column make a
        // single opening 72 - 40 + 16 = 48 px tall, while cells at 40 and 72 are 32 apart and make
        // two. The extra half pixel absorbs float rounding.
        size_t j = i + 1;
        while (j < exits.size() && exits[j].x == exits[i].x && exits[j].y - exits[j - 1].y <= tile + 0.5f) ++j;
        const Rect2 opening{exits[i] - Vec2{HALF, HALF}, Vec2{tile, exits[j - 1].y - exits[i].y + tile}};
        // Openings are in the side walls: one in the first column leads left, any other right.
        const float outward = exits[i].x < tile ? -1.0f : 1.0f;
        auto* marker = room.add<ExitMarker>();
        marker->set_opening(opening, outward);
        marker->set_frame(ExitMarker::frame_of(opening, tile, room.col_count, static_cast<int>(room.rows.size()),
                                               [&room](int col, int row) { return room.is_solid_text(col, row); }));
        marker->set_fill(fill);
        marker->set_outline(ink, ExitMarker::INK_WIDTH);
        i = j;
    }
}

void place_props(LevelRoom& room, Placer& placer) {
    for (Vec2 c : placer.cells(U'C'))
        if (Node* n = placer.place(room_classes::CHECKPOINT, c, placer.base(U'C', c))) room.checkpoints.emplace_back(n);
    for (Vec2 c : placer.cells(U'^'))
        if (Node* n = placer.place(room_classes::HAZARD, c, placer.base(U'^', c))) room.spikes.emplace_back(n);
    for (Vec2 c : placer.cells(U'x')) {
        Node* n = placer.place(room_classes::ERASING_TILE, c, placer.base(U'x', c));
        // The cast gives null both for a tile that was not made and for one that is not a
        // CellSolid. The room position is added because cell_of_px takes level coordinates.
        if (auto* solid = dynamic_cast<CellSolid*>(n)) room.register_eraser(room.cell_of_px(room.position() + c), n, solid);
    }
}

void place_table_enemies(LevelRoom& room, Placer& placer) {
    // One counter runs through all the letters, so an enemy's number depends on how many were
    // placed before it.
    int number = 0;
    // Places all cells of one letter. It gives up quietly when the letter has no cells or no table
    // entry; an entry whose class cannot be made is reported against the painting that owns it.
    auto place_letter = [&](char32_t c) {
        if (!placer.cuadros() || !placer.classes() || placer.cells(c).empty()) return;
        const std::string marker = room_text::encode(c);
        const CuadroDef* owner = nullptr;
        const EnemyEntry spec = placer.cuadros()->find_enemy_spec(marker, room.cuadro_def.get(), &owner);
        if (spec.empty()) return;
        const ClassRegistry& reg = *placer.classes();
        // The scene id is preferred and the script id is the fallback. The report below names the
        // script when there is one, and otherwise the scene.
        const std::string& id = reg.has_factory(spec.scene) ? spec.scene : spec.script;
        if (!reg.has_factory(id)) {
            if (owner) placer.report(*owner, {"enemigo «" + marker + "»", spec.script.empty() ? spec.scene : spec.script});
            return;
        }
        for (Vec2 cell : placer.cells(c)) {
            Placement p = placer.base(c, cell);
            p.stand_on_floor = spec.anchor == EnemyEntry::ANCHOR_FLOOR;
            // "ceiling" hangs 8 px under the top of the cell, which for a 16-px cell is its centre.
            if (placer.enemy(id, cell, p, number)) ++number;
        }
    };
    for (char32_t c : FIRST_LETTERS) place_letter(c);
    // The gap is added whatever was placed before it. Two "m" and one "g" take numbers 0, 1 and 2,
    // so the first later letter starts at 3 plus the gap.
    number += RoomPopulation::LATER_LETTERS_GAP;
    for (char32_t c : LATER_LETTERS) place_letter(c);
    // What remains are letters from the enemy tables outside the two fixed lists. They continue
    // the same count, and skipping the listed ones keeps a letter from being placed twice.
    for (const auto& [c, cells] : room.markers) {  // ascending character code
        if (HANDLED.find(c) != std::u32string_view::npos || FIRST_LETTERS.find(c) != std::u32string_view::npos ||
            LATER_LETTERS.find(c) != std::u32string_view::npos)
            continue;
        place_letter(c);
    }
}

void place_jets_and_drops(LevelRoom& room, Placer& placer) {
    std::vector<Vec2> jets = placer.cells(U'f');
    // Jets are ordered left to right so that their phases sweep across the room; the stable sort
    // keeps jets of one column in reading order.
    std::stable_sort(jets.begin(), jets.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    for (size_t k = 0; k < jets.size(); ++k) {
        Placement p = placer.base(U'f', jets[k]);
        p.order = static_cast<int>(k);
        p.phase = static_cast<float>(k) * LevelRoom::JET_STAGGER;
        // The jet sits at the bottom edge of its cell, half a tile under the centre. Order and
        // phase come from k, which advances even when a jet could not be made.
        if (Node* n = placer.place(room_classes::FIRE_JET, jets[k] + Vec2{0, HALF}, p)) room.jets.emplace_back(n);
    }
    for (char32_t c : {U'h', U'H'}) {
        for (Vec2 cell : placer.cells(c)) {
            Placement p = placer.base(c, cell);
            p.big = c == U'H';
            // Drops written into the map stay until picked up, whichever size they are.
            p.persistent = true;
            if (Node* n = placer.place(room_classes::LIFE_DROP, cell, p)) room.life_drops.emplace_back(n);
        }
    }
}

void place_lines_and_water(LevelRoom& room, Placer& placer) {
    // Runs of adjacent "l" cells in a row; the marker list is already in reading order.
    const auto& ls = placer.cells(U'l');
    int k = 0;
    // Here j stops on the last cell of the run, not past it. With 16-px tiles, cells at x 40, 56
    // and 72 give x0 = 2 and n = 3, so the width is 48 and the centre is (2 + 1.5) * 16 = 56.
    for (size_t i = 0; i < ls.size();) {
        size_t j = i;
        while (j + 1 < ls.size() && ls[j + 1].y == ls[i].y && ls[j + 1].x == ls[j].x + LevelRoom::TILE) ++j;
        const int x0 = static_cast<int>(ls[i].x) / LevelRoom::TILE;
        const int n = static_cast<int>(j - i + 1);
        Placement p = placer.base(U'l', ls[i]);
        p.width = static_cast<float>(n * LevelRoom::TILE);
        p.order = k;
        p.phase = static_cast<float>(k) * RoomPopulation::LINE_STAGGER;
        Vec2 centre{(x0 + n / 2.0f) * LevelRoom::TILE, ls[i].y};
        if (Node* node = placer.place(room_classes::CONSTRUCTION_LINE, centre, p)) room.lines.emplace_back(node);
        // Counts runs rather than nodes made, so the stagger of the lines follows from the map
        // alone.
        ++k;
        i = j + 1;
    }
    const auto& water = placer.cells(U'~');
    if (!water.empty()) {
        Rect2 zone{room.position() + water.front() - Vec2{HALF, HALF}, Vec2{float(LevelRoom::TILE), float(LevelRoom::TILE)}};
        // The room gets a single zone, the bounding box of its water cells, so cells between two
        // separate pools fall inside it too.
        for (Vec2 c : water) zone = zone.merge(Rect2{room.position() + c - Vec2{HALF, HALF}, Vec2{16, 16}});
        Placement p = placer.base(U'~', water.front());
        p.zone = zone;
        // The zone is in level coordinates but a node's position is room-local, hence the
        // subtraction.
        if (Node* n = placer.place(room_classes::WATER_ZONE, zone.center() - room.position(), p)) room.waters.emplace_back(n);
    }
}

void place_easel_and_sketch(LevelRoom& room, Placer& placer) {
    if (!placer.cells(U'Y').empty()) {
        Vec2 c = placer.cells(U'Y').front();
        Placement p = placer.base(U'Y', c);
        if (room.cuadro_def) p.id = room.cuadro_def->effective_easel_piece_id();
        room.easel = placer.place(room_classes::EASEL, c, p);
    }
    if (placer.cells(U'O').empty()) return;
    const std::string base_name = files::stem(room.source);
    std::string barniz_id, barniz_name;
    if (const CuadroDef* def = room.cuadro_def.get()) {
        // The slot for this particular room comes first, then the painting's own barniz, and with
        // neither both strings stay empty. A slot without an id takes the default one, and a
        // missing name is looked up in the catalogue.
        const BocetoSpec slot = def->boceto_spec_for_room(base_name);
        if (!slot.empty()) {
            barniz_id = slot.id.empty() ? std::string(RoomPopulation::DEFAULT_BOCETO_BARNIZ) : slot.id;
            barniz_name = slot.name.empty() ? BarnizCatalog::display_name(barniz_id) : slot.name;
        } else if (!def->boceto_barniz_id.empty()) {
            barniz_id = def->boceto_barniz_id;
            barniz_name = def->boceto_barniz_name.empty() ? BarnizCatalog::display_name(barniz_id) : def->boceto_barniz_name;
        }
    }
    // Used just for the progress check below: an empty barniz_id means the sketch will fall back
    // to the default, so it is the default that must be tested as already owned.
    const std::string granted = barniz_id.empty() ? std::string(RoomPopulation::DEFAULT_BOCETO_BARNIZ) : barniz_id;
    char id[256];
    // The id ties the sketch to its painting and room file: level "a" with room file "b.txt" gives
    // "boceto_a_b". It is also the key under which a lost sketch is looked up.
    std::snprintf(id, sizeof id, "boceto_%s_%s", room.level_id.c_str(), base_name.c_str());
    const LevelServices& game = *room.services;
    // A sketch whose barniz is already owned, or that was lost, is not placed again, and
    // room.boceto is then not set here. Without saved progress the sketch is always offered.
    if (game.has_progress() && (game.has_barniz(granted) || game.is_boceto_lost(id))) return;
    Vec2 c = placer.cells(U'O').front();
    Placement p = placer.base(U'O', c);
    p.id = id;
    p.barniz_id = barniz_id;  // empty: the sketch's own default
    p.barniz_name = barniz_name;
    room.boceto = placer.place(room_classes::BOCETO, c, p);
}

void place_big_stains_and_builder(LevelRoom& room, Placer& placer) {
    // Big stains count from their own starting number, so the number of table enemies in the room
    // does not shift their seeds.
    int number = RoomPopulation::BIG_STAIN_FIRST;
    for (Vec2 c : placer.cells(U'M')) {
        Placement p = placer.base(U'M', c);
        p.stand_on_floor = true;
        // Needs place_easel_and_sketch to have run first. When no sketch was placed the target
        // stays null and the stain has no goal; otherwise target_x is the sketch's x converted to
        // level coordinates.
        if (Node* sketch = room.boceto.get()) {
            p.target = sketch;
            if (auto* s2 = dynamic_cast<Node2D*>(sketch)) p.target_x = room.position().x + s2->position().x;
        }
        if (placer.enemy(room_classes::MANCHON_MAYOR, c, p, number)) ++number;
    }
    // A builder that is not registered (or lacks the hook) is reported and the room builds without it.
    if (!room.cuadro_def || room.cuadro_def->room_builder_script.empty()) return;
    if (!placer.classes()) return;
    // The builder runs before the boss, the inking and the hero's light, so nodes it adds directly
    // to the room are seen by those later passes.
    const auto* attach =
        placer.classes()->hook<void(LevelRoom&)>(room.cuadro_def->room_builder_script, CuadroDef::ROOM_BUILDER_HOOK);
    if (attach && *attach)
        (*attach)(room);
    else
        placer.report(*room.cuadro_def, {"constructor de salas", room.cuadro_def->room_builder_script});
}

void place_stain_pieces(LevelRoom& room, Placer& placer) {
    int number = RoomPopulation::STAIN_PIECE_FIRST;
    // Each level owns two digits: "1" to "3" are its drips and "4" to "6" its manchones, so level
    // 2 uses "2" and "5". Both kinds share one running number.
    for (int level = 1; level <= 3; ++level) {
        for (Vec2 c : placer.cells(static_cast<char32_t>(U'0' + level))) {
            Placement p = placer.base(U'0' + level, c);
            p.id = "mancha";  // the stain drip's own tuning
            if (Node* n = placer.enemy(room_classes::STAIN_GOTERO, c, p, number)) {
                // The group names carry the level and the kind of piece. They have to be set
                // before the apply call below, which is given the room's stain level to work with.
                n->add_to_group(ManchaApplier::obstacle_group(level));
                ++number;
            }
        }
        for (Vec2 c : placer.cells(static_cast<char32_t>(U'3' + level))) {
            Placement p = placer.base(U'3' + level, c);
            p.stand_on_floor = true;
            if (Node* n = placer.enemy(room_classes::STAIN_MANCHON, c, p, number)) {
                n->add_to_group(ManchaApplier::enemy_group(level));
                ++number;
            }
        }
    }
    // Runs once the pieces of all three levels are in the room. The callback drops the piece it is
    // handed from room.enemies, so the list stops counting it as one of the room's enemies.
    ManchaApplier::apply(room, room.mancha_level, [&room](Node& piece) {
        std::erase_if(room.enemies, [&piece](const WeakRef<Node>& e) { return e.get() == &piece; });
    });
}

void place_boss(LevelRoom& room, Placer& placer) {
    const auto& door_cells = placer.cells(U'B');
    if (door_cells.empty()) return;
    std::vector<std::string> candidates;
    // The painting's own boss marker is tried before those of other paintings, so it wins when the
    // room holds cells for several. The search below skips markers that are not exactly one
    // character long.
    if (room.cuadro_def && !room.cuadro_def->boss_marker.empty()) candidates.push_back(room.cuadro_def->boss_marker);
    if (!placer.cuadros() || !placer.classes()) return;
    for (const std::string& m : placer.cuadros()->boss_markers())
        if (std::find(candidates.begin(), candidates.end(), m) == candidates.end()) candidates.push_back(m);
    char32_t boss_char = 0;
    for (const std::string& m : candidates) {
        const std::u32string cs = room_text::decode(m);
        if (cs.size() == 1 && !placer.cells(cs.front()).empty()) {
            boss_char = cs.front();
            break;
        }
    }
    if (!boss_char) return;
    const CuadroRegistry::DefPtr boss_def =
        placer.cuadros()->find_boss_def_by_marker(room_text::encode(boss_char), room.cuadro_def.get());
    // Up to here nothing has been placed: door cells without a known boss leave the room without a
    // door.
    if (!boss_def) return;

    const Vec2 origin = room.position();
    // Merges the door cells into one level-space rectangle. Its right edge is where the arena
    // begins, so the fight always lies to the right of the door.
    Rect2 door_rect{origin + door_cells.front() - Vec2{HALF, HALF}, Vec2{16, 16}};
    for (Vec2 c : door_cells) door_rect = door_rect.merge(Rect2{origin + c - Vec2{HALF, HALF}, Vec2{16, 16}});
    Placement dp = placer.base(U'B', door_cells.front());
    dp.zone = door_rect;
    room.door = placer.place(room_classes::BOSS_DOOR, door_rect.center() - origin, dp);

    std::unique_ptr<Node> made;
    // The scene is tried first, then the class. A named id that cannot be made is reported even
    // when the next one works, and when both fail the door stays but there is no boss or
    // encounter.
    for (const auto& [what, id] : {std::pair<const char*, const std::string*>{"escena del jefe", &boss_def->boss_scene},
                                   {"clase del jefe", &boss_def->boss_script_path}}) {
        if (id->empty()) continue;
        if (placer.classes()->has_factory(*id)) {
            made = placer.classes()->create(*id);
            break;
        }
        placer.report(*boss_def, {what, *id});
    }
    if (!made) return;
    // Taken before ownership moves to the room, because the boss's height is needed to compute its
    // position. The pointer stays valid after the move, since only ownership changes. A node that
    // is not a RoomBoss is still placed, with height 0.
    auto* contract = dynamic_cast<RoomBoss*>(made.get());
    const Vec2 boss_cell = placer.cells(boss_char).front();
    const float height = contract ? contract->boss_height() : 0.0f;
    Placement bp = placer.base(boss_char, boss_cell);
    bp.seed = room.seed_base() + LevelRoom::BOSS_SEED_OFFSET;
    // stand_pos answers in level coordinates, so the room's origin is subtracted to get the local
    // position adopt() expects.
    Node* boss = placer.adopt(std::move(made), room.stand_pos(boss_cell, height) - origin, bp);
    room.boss = boss;
    room.boss_contract = contract;

    const float floor_y = origin.y + boss_cell.y + HALF;
    const float left = door_rect.right();
    const int boss_row = static_cast<int>(boss_cell.y) / LevelRoom::TILE;
    const int boss_col = static_cast<int>(boss_cell.x) / LevelRoom::TILE;
    float right = origin.x + room.width_px();
    // Walks right from the door along the boss's row to the first solid cell. In a room at x 0
    // with 16-px tiles, a wall in column 20 puts the right edge at 320; with no wall it is the
    // room's own edge.
    for (int col = room.cell_of_px(Vec2{left, floor_y - HALF}).col; col < room.col_count; ++col)
        if (room.is_solid_text(col, boss_row)) {
            right = origin.x + col * LevelRoom::TILE;
            break;
        }
    // The fight is seen through a view one screen wide from the door: a wider floor (an arena
    // that opens on an exit) would let the boss charge out of sight.
    right = std::min(right, left + RoomPopulation::ARENA_VIEW_WIDTH);
    float ceiling_y = origin.y + boss_row * LevelRoom::TILE;
    // Searches from the top of the room downwards in the boss's column, so the ceiling is the
    // lower face of the solid rows at the top, not of a ledge further down. With rows 0 and 1
    // solid and 16-px tiles it lies 32 px under the room's top.
    for (int row = 0; row <= boss_row; ++row)
        if (!room.is_solid_text(boss_col, row)) {
            ceiling_y = origin.y + row * LevelRoom::TILE;
            break;
        }
    // Comes after adopt(), so the boss already has its position and its Placement when it learns
    // the arena.
    if (contract) contract->setup_arena(room, left, right, floor_y, ceiling_y);

    if (!placer.classes()->has_factory(room_classes::BOSS_ENCOUNTER)) return;
    std::unique_ptr<Node> enc = placer.classes()->create(room_classes::BOSS_ENCOUNTER);
    auto* enc_contract = dynamic_cast<RoomEncounter*>(enc.get());
    Node* enc_node = placer.adopt(std::move(enc), Vec2{left, floor_y} - origin, placer.base(0, boss_cell));
    // A node that is not a RoomEncounter stays in the room as a child but is not recorded as its
    // encounter.
    if (!enc_contract) return;
    enc_contract->setup(room.player.get(), boss, room.door.get());
    enc_contract->trigger_x = left + RoomPopulation::TRIGGER_INSET;
    // The entry point is the hero's centre, not its feet, so half its height is taken off the
    // floor.
    enc_contract->entry_point = Vec2{left + RoomPopulation::ENTRY_INSET, floor_y - HERO_HEIGHT / 2.0f};
    enc_contract->camera_region = RoomPopulation::arena_view(Rect2{origin, Vec2{room.width_px(), room.height_px()}}, left);
    room.encounter = enc_node;
    room.encounter_contract = enc_contract;
}

}  // namespace

Rect2 RoomPopulation::arena_view(Rect2 room_box, float left) {
    // Capping the width to the room keeps the upper bound of the clamp from falling below the
    // lower one, which std::clamp requires. With a 400-px view in a room from 0 to 600, a left of
    // 300 is pulled back to 200 so the view ends at the room's edge.
    const float width = std::min(ARENA_VIEW_WIDTH, room_box.size.x);
    const float x = std::clamp(left, room_box.position.x, room_box.right() - width);
    return Rect2{x, room_box.position.y, width, room_box.size.y};
}

bool RoomPopulation::places_itself(char32_t marker) {
    // Shares HANDLED with the enemy pass, so a character added there both counts as placed by the
    // room and stops being offered to the enemy tables.
    return LevelBuilder::is_empty_cell(marker) || HANDLED.find(marker) != std::u32string_view::npos;
}

namespace {

// What the room placed reads against the painting: each thing of the play it placed takes the
// painting's ink, and the water edges its own surface with it. The terrain and whatever paints over
// it (a painting's terrain overlays, the decoration that comes after) take none: an outline on a
// wash of the terrain's cells would bury the terrain in ink.
void ink_the_play(LevelRoom& room) {
    const Color ink = play_ink::of(room.cuadro_def.get());
    for (const auto& child : room.children()) {
        // The terrain layer is itself a child of the room and has to be passed over by identity.
        if (child.get() == room.layer) continue;
        if (auto* water = dynamic_cast<WaterBody*>(child.get())) {
            water->set_edge_ink(ink);
            if (room.cuadro_def) water->set_body_tint(room.cuadro_def->water_tint);
            continue;
        }
        // A painting's platforms that warn (that gather, tip or fall) are play too; not its light and
        // glass: an outline stamped around a translucent beam darkens the whole beam.
        const bool warning_floor = dynamic_cast<Telegraphed*>(child.get()) && dynamic_cast<CellSolid*>(child.get());
        if (!dynamic_cast<RoomPlaced*>(child.get()) && !warning_floor) continue;
        // An item that already has an outline keeps it, so a class can choose its own ink.
        if (auto* item = dynamic_cast<CanvasItem*>(child.get()); item && !item->has_outline()) play_ink::apply(*item, ink);
    }
}

// The light a painting gathers behind its hero, where it names one.
void light_the_hero(LevelRoom& room) {
    // An alpha of zero is how a painting says it wants no light.
    if (!room.cuadro_def || room.cuadro_def->hero_aureole.a <= 0.0f) return;
    // Kept as weak handles, because a warning platform may be gone before the light is.
    std::vector<WeakRef<Node>> warners;
    for (const auto& child : room.children())
        if (dynamic_cast<Telegraphed*>(child.get())) warners.emplace_back(child.get());
    Aureole* aureole = light_behind(room, room.player.get());
    if (!aureole) return;
    const Color light = room.cuadro_def->hero_aureole;
    aureole->offset = Aureole::HERO_OFFSET;
    // The painting's alpha sets the strength of the ring through ring_alpha_for, so the colour
    // itself is made opaque to avoid applying the alpha twice.
    aureole->color = Color{light.r, light.g, light.b, 1.0f};
    aureole->ring_alpha = Aureole::ring_alpha_for(light.a);
    aureole->gives_way_to = std::move(warners);
}

}  // namespace

// The order matters. The sketch precedes the big stains that target it, and inking and light
// follow everything they look for among the room's children. The decoration is added last, so the
// inking pass never meets it.
void RoomPopulation::populate(LevelRoom& room) {
    Placer placer(room);
    place_entry_and_exits(room, placer);
    place_props(room, placer);
    place_table_enemies(room, placer);
    place_jets_and_drops(room, placer);
    place_lines_and_water(room, placer);
    place_easel_and_sketch(room, placer);
    place_big_stains_and_builder(room, placer);
    place_stain_pieces(room, placer);
    place_boss(room, placer);
    ink_the_play(room);
    light_the_hero(room);
    Node* decor = placer.place(room_classes::DECOR_LAYER, Vec2{}, placer.base(0, Vec2{}));
    // Hidden decoration is still created and only made invisible, so the room holds the same nodes
    // either way.
    if (auto* item = dynamic_cast<CanvasItem*>(decor); item && room.hide_decoration) item->set_visible(false);
}

}  // namespace kelvo
