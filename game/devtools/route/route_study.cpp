/*
 * Turns the route finder's reports on a painting into a study of where each move and piece is
 * first used and first needed, and prints it as Spanish text or as a Markdown section. study()
 * gathers one report per room, then walks the moves and pieces over those rooms. A use named by a
 * report is pinned to a frame by first_use(), which replays the route; safe_without() then replays
 * it again from the start with that move or piece gone. Both rebuild the shared world_ before
 * stepping it, so neither relies on what the last replay left there.
 */
#include "game/devtools/route/route_study.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/files.h"
#include "game/devtools/route/route_world.h"
#include "game/player/player.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

namespace {

constexpr float TILE = static_cast<float>(LevelRoom::TILE);
// Frames a replay with a move or a piece left out may run past its script for the hero to land.
constexpr int LANDING_FRAMES = 300;
// A fire jet's column stands this tall and wide on its cell's floor.
constexpr Vec2 JET_COLUMN{14.0f, 48.0f};

// One decimal with a comma: 12.34 gives "12,3".
std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    std::string out = buf;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// Cells count from 0 and the text from 1: row 0, column 4 reads "fila 1, columna 5".
std::string cell_text(Cell c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "fila %d, columna %d", c.row + 1, c.col + 1);
    return buf;
}

const char* move_name(unsigned bit) {
    switch (bit) {
        case Techniques::DASH:
            return Techniques::DASH_NAME;
        case Techniques::WALL_KICK:
            return Techniques::WALL_KICK_NAME;
        default:
            return Techniques::AIR_DASH_NAME;
    }
}

// Inverse of move_name(). In both, whatever is neither the dash nor the wall kick falls through to
// the air dash, so a further move needs its own case in each.
unsigned bit_of(const std::string& name) {
    if (name == Techniques::DASH_NAME) return Techniques::DASH;
    if (name == Techniques::WALL_KICK_NAME) return Techniques::WALL_KICK;
    return Techniques::AIR_DASH;
}

// Unrolls the script's runs into one byte per frame, so that an index is a frame number: runs of 3
// and 2 frames give 5 entries, the second run starting at index 3.
std::vector<uint8_t> bits_of(const InputScript& script) {
    std::vector<uint8_t> out;
    for (const InputScript::Run& r : script.runs())
        out.insert(out.end(), static_cast<size_t>(r.frames), RouteInput::from_actions(r.held));
    return out;
}

// The areas of a piece's cells in the built room, in level coordinates.
std::vector<Rect2> piece_areas(const LevelRoom& room, char32_t piece) {
    std::vector<Rect2> out;
    auto it = room.markers.find(piece);
    // A piece the room lacks has no areas, so first_use() finds no use of it there.
    if (it == room.markers.end()) return out;
    for (Vec2 c : it->second) {
        const Vec2 centre = room.position() + c;
        // The jet's area is centred on the cell and its bottom edge lies on the cell's lower edge;
        // the other pieces fill exactly their cell.
        if (piece == U'f')
            out.push_back(Rect2{Vec2{centre.x - JET_COLUMN.x / 2, centre.y + TILE / 2 - JET_COLUMN.y}, JET_COLUMN});
        else
            out.push_back(Rect2{centre - Vec2{TILE / 2, TILE / 2}, Vec2{TILE, TILE}});
    }
    return out;
}

// Swaps characters one for one on decoded text, not bytes, so a marker that takes several bytes is
// matched whole and the columns after it stay in place.
RouteRoom without_piece(const RouteRoom& room, char32_t piece) {
    RouteRoom bare = room;
    for (std::string& row : bare.rows) {
        std::string out;
        for (char32_t c : room_text::decode(row)) out += room_text::encode(c == piece ? U'.' : c);
        row = std::move(out);
    }
    return bare;
}

}  // namespace

// The comparison is strict: a first use in room 1 teaches for a need in room 2, but not for one in
// room 1 itself. What no exit needs counts as taught even if no route uses it.
bool MoveStudy::taught() const {
    if (first_need < 0) return true;
    return used && safe && room < first_need;
}

std::string RouteStudy::piece_name(char32_t marker) {
    switch (marker) {
        case U'~':
            return "agua";
        case U'x':
            return "suelo que se borra";
        case U'l':
            return "líneas de construcción";
        case U'f':
            return "chorros de fuego";
        case U'^':
            return "pinchos";
        default:
            return "pieza «" + room_text::encode(marker) + "»";
    }
}

// Keeps the order of first mention and drops repeats: the entries "~" and "x~" give "~x". study()
// makes one MoveStudy per character of this string.
std::u32string RouteStudy::pieces_of(const CuadroDef& def) {
    std::u32string out;
    for (const std::string& m : def.route_pieces)
        for (char32_t c : room_text::decode(m))
            if (out.find(c) == std::u32string::npos) out += c;
    return out;
}

// Replays the route until the use happens. The caller sets either `move` or `piece` and leaves the
// other 0: a zero move matches no bit in note(), and a zero piece skips the area test. The frame
// stays -1 if the replay shows no use.
RouteStudy::Use RouteStudy::first_use(const RouteRoom& room, const RouteResult& route, unsigned move, char32_t piece) {
    Use use;
    world_.build(room, route.found_with);
    // Starts at the frame the built world is on. It is declared outside the loop because the
    // signal handlers read it by reference while step() runs.
    int frame = world_.frame();
    Player& hero = world_.hero();
    auto note = [&](unsigned bit) {
        if (use.frame >= 0 || move != bit) return;
        use.frame = frame;
        use.cell = world_.room().cell_of_px(hero.global_position());
    };
    hero.dashed.connect([&] {
        // The dash starts in the step's control part, before the move: the floor is the last move's.
        note(hero.on_floor() ? Techniques::DASH : Techniques::AIR_DASH);
        // A dash in the air counts as the dash too, so a search for DASH stops at whichever kind
        // comes first, while one for AIR_DASH passes over dashes from the floor.
        if (!hero.on_floor()) note(Techniques::DASH);
    });
    hero.wall_jumped.connect([&] { note(Techniques::WALL_KICK); });
    const std::vector<Rect2> areas = piece ? piece_areas(world_.room(), piece) : std::vector<Rect2>{};
    const std::vector<uint8_t> bits = bits_of(route.script);
    for (; frame < static_cast<int>(bits.size()) && use.frame < 0; ++frame) {
        world_.step(bits[static_cast<size_t>(frame)]);
        if (!piece) continue;
        // Standing on a piece counts: the box reaches 2 px below the feet.
        Rect2 box = hero.box();
        box.size.y += 2.0f;
        for (const Rect2& a : areas)
            if (box.intersects(a)) {
                use.frame = frame;
                // For a piece the cell is the piece's own, not the hero's; if the box touches
                // several, the first in marker order is taken.
                use.cell = world_.room().cell_of_px(a.center());
                break;
            }
    }
    return use;
}

// Plays the whole route with one thing changed, the inputs for a move or the room for a piece, and
// judges only from `frame` on. The hero is safe once he has left the floor and landed again, or if
// he is still on it when the script runs out.
bool RouteStudy::safe_without(const RouteRoom& room, const RouteResult& route, unsigned move, char32_t piece, int frame,
                              std::string& miss) {
    std::vector<uint8_t> bits = bits_of(route.script);
    const RouteRoom played = piece ? without_piece(room, piece) : room;
    if (!piece) {
        // The press that made the move: the latest one at or before the frame it was made.
        const uint8_t action = move == Techniques::WALL_KICK ? RouteInput::JUMP : RouteInput::DASH;
        int press = std::min(frame, static_cast<int>(bits.size()) - 1);
        // Walks back to the frame where the button goes from up to down. With the dash held on
        // frames 40 to 45 and the move made on 42, it stops at 40, and the loop below clears 40 to
        // 45. Clearing frame 42 alone would leave a fresh press on 43.
        while (press > 0 && !((bits[static_cast<size_t>(press)] & action) && !(bits[static_cast<size_t>(press) - 1] & action)))
            --press;
        for (int f = press; f < static_cast<int>(bits.size()) && (bits[static_cast<size_t>(f)] & action); ++f)
            bits[static_cast<size_t>(f)] &= static_cast<uint8_t>(~action);
    }
    world_.build(played, route.found_with);
    int damage = 0;
    bool airborne = false;
    const int end = static_cast<int>(bits.size()) + LANDING_FRAMES;
    for (int f = world_.frame(); f < end; ++f) {
        // Taken before the step of the use, so damage the route had already cost is not charged to
        // the miss: 1 before and 3 after reports 2.
        if (f == frame) damage = world_.damage();
        // Past the end of the script the hero gets no input at all.
        world_.step(f < static_cast<int>(bits.size()) ? bits[static_cast<size_t>(f)] : uint8_t{0});
        if (f < frame) continue;
        // Tested before damage, so a frame that brings both is reported as the pit.
        if (world_.lost()) {
            miss = "cae a un foso";
            return false;
        }
        if (world_.damage() > damage) {
            miss = "recibe " + std::to_string(world_.damage() - damage) + " de daño";
            return false;
        }
        // Being on the floor at the frame of the miss is not yet a landing; he must have been seen
        // in the air since.
        const bool floor = world_.hero().on_floor();
        if (!floor) airborne = true;
        if (airborne && floor) return true;
        // A hero that never leaves the floor after the miss has nothing to fall into.
        if (!airborne && f >= static_cast<int>(bits.size())) return true;
    }
    miss = "no vuelve al suelo";
    return false;
}

PaintingStudy RouteStudy::study(const CuadroRegistry::DefPtr& def, const std::string& packaged_root, bool pieces,
                                const KeptReport& kept) {
    PaintingStudy out;
    // Without a record the study stays empty, with no rooms and no moves.
    if (!def) return out;
    out.cuadro = def->id;
    if (pieces) out.pieces = pieces_of(*def);
    const Techniques allowed = Techniques::allowed_by(*def);
    std::vector<RouteRoom> sources;
    for (int i = 0; i < static_cast<int>(def->rooms.size()); ++i) {
        std::optional<RouteRoom> room = RouteRoom::of_painting(def, i, packaged_root);
        RouteReport report;
        // A kept report wins over a new search; an empty `kept`, or one that returns nothing,
        // leads to the finder.
        std::optional<RouteReport> found = room && kept ? kept(*room, allowed, out.pieces) : std::nullopt;
        if (found) {
            report = std::move(*found);
        } else if (room) {
            RouteFinder::Options options;
            options.pieces = out.pieces;
            report = finder_.find(*room, allowed, options);
        } else {
            // A room that could not be read still gets a report, marked as having no entry, so
            // room indices keep matching the painting's list.
            report.room = def->id + " " + files::stem(def->rooms[static_cast<size_t>(i)]);
            report.has_entry = false;
        }
        out.rooms.push_back(std::move(report));
        out.room_names.push_back(files::stem(def->rooms[static_cast<size_t>(i)]));
        // Moved only now, after the lookup and the search have read it. The three lists grow
        // together, since the replays below pair sources[i] with out.rooms[i].
        sources.push_back(room ? std::move(*room) : RouteRoom{});
    }

    // Moves go in first and pieces after them; the index sum in the next loop depends on that
    // order.
    for (unsigned bit : {Techniques::DASH, Techniques::WALL_KICK, Techniques::AIR_DASH})
        if (allowed.has(bit)) {
            MoveStudy m;
            m.name = move_name(bit);
            out.moves.push_back(m);
        }
    for (char32_t p : out.pieces) {
        MoveStudy m;
        m.name = piece_name(p);
        m.piece = true;
        out.moves.push_back(m);
    }
    for (size_t k = 0; k < out.moves.size(); ++k) {
        MoveStudy& m = out.moves[k];
        const unsigned bit = m.piece ? 0u : bit_of(m.name);
        // Pieces are the tail of the list: with 3 moves and 2 pieces, k = 3 gives 3 - (5 - 2) = 0,
        // the first piece.
        const char32_t piece = m.piece ? out.pieces[k - (out.moves.size() - out.pieces.size())] : U'\0';
        for (size_t i = 0; i < out.rooms.size(); ++i) {
            const RouteResult* exit = out.rooms[i].exit();
            // needs_pieces covers the painting's pieces together, so each piece gets the same
            // first need and the same count.
            const bool needs = exit && exit->reached && (m.piece ? exit->needs_pieces : exit->needs.has(bit));
            if (needs) {
                ++m.exits_needing;
                if (m.first_need < 0) m.first_need = static_cast<int>(i);
            }
            // Comes after the count above: needs are tallied over all rooms, while replays stop at
            // the first room with a use.
            if (m.used) continue;
            // The earliest use among the room's routes.
            const RouteResult* best = nullptr;
            Use best_use;
            for (const RouteResult& r : out.rooms[i].results) {
                if (!r.reached || (!m.piece && !r.used.has(bit))) continue;
                const Use use = first_use(sources[i], r, bit, piece);
                // Strictly earlier, so on a tie the route listed first is kept.
                if (use.frame >= 0 && (!best || use.frame < best_use.frame)) {
                    best = &r;
                    best_use = use;
                }
            }
            if (!best) continue;
            m.used = true;
            m.room = static_cast<int>(i);
            m.target = best->target.describe();
            m.cell = best_use.cell;
            m.safe = safe_without(sources[i], *best, bit, piece, best_use.frame, m.miss);
        }
    }
    for (const RouteReport& r : out.rooms) {
        const RouteResult* exit = r.exit();
        if (!exit || !exit->reached) continue;
        out.exit_seconds += exit->seconds();
        // An exit that needs both counts once, and one that needs just the air dash does not
        // count. Exits not reached add neither seconds nor needs.
        if (exit->needs.has(Techniques::DASH) || exit->needs.has(Techniques::WALL_KICK)) ++out.exits_needing_dash_or_kick;
    }
    return out;
}

// True for a study with no rooms.
bool PaintingStudy::all_proven() const {
    return std::all_of(rooms.begin(), rooms.end(), [](const RouteReport& r) { return r.all_reached(); });
}

std::string PaintingStudy::to_text() const {
    std::string out;
    for (const RouteReport& r : rooms) out += r.to_text();
    out += cuadro + ": " + std::to_string(rooms.size()) + " salas; sus salidas, " + seconds_text(exit_seconds) + " s en total; " +
           std::to_string(exits_needing_dash_or_kick) + " necesitan el dash o el rebote\n";
    for (const MoveStudy& m : moves) {
        out += "  " + m.name + ": ";
        if (m.used)
            out += "primer uso en " + room_names[static_cast<size_t>(m.room)] + " (" + cell_text(m.cell) + ", camino de " +
                   m.target + "), " + (m.safe ? "seguro" : "NO seguro: " + m.miss);
        else
            out += "ninguna ruta lo usa";
        if (m.first_need >= 0)
            out += "; la primera salida que lo necesita, " + room_names[static_cast<size_t>(m.first_need)] + " (" +
                   std::to_string(m.exits_needing) + " salidas)";
        else
            out += "; ninguna salida lo necesita";
        if (!m.taught()) out += "; NO SE ENSEÑA ANTES";
        out += '\n';
    }
    return out;
}

// The optional columns for pieces and drawings are tested in the header, the rule and each row
// alike; the three must agree or the table's cells shift.
std::string PaintingStudy::markdown(const std::string& drawings) const {
    std::string out = "## " + cuadro + "\n\n";
    out += std::to_string(rooms.size()) + " rooms; their exit routes take " + seconds_text(exit_seconds) + " s together; " +
           std::to_string(exits_needing_dash_or_kick) + " exits need the dash or the wall kick.\n\n";
    out += "| room | exit route | margin | uses | needs |";
    if (!pieces.empty()) out += " needs its pieces |";
    if (!drawings.empty()) out += " drawing |";
    out += "\n|---|---|---|---|---|";
    if (!pieces.empty()) out += "---|";
    if (!drawings.empty()) out += "---|";
    out += '\n';
    for (size_t i = 0; i < rooms.size(); ++i) {
        const RouteResult* exit = rooms[i].exit();
        out += "| " + room_names[i] + " | ";
        if (exit && exit->reached) {
            out += seconds_text(exit->seconds()) + " s | " + std::to_string(exit->margin) + " frames | " + exit->used.names() +
                   " | " + exit->needs.names() + " |";
            if (!pieces.empty()) out += std::string(" ") + (exit->needs_pieces ? "yes" : "no") + " |";
        } else {
            // Blank cells stand in for margin, uses and needs, keeping the row as wide as a
            // reached one.
            out += "not reached | | | |";
            if (!pieces.empty()) out += " |";
        }
        if (!drawings.empty()) out += " [" + room_names[i] + ".png](" + drawings + "/" + cuadro + "_" + room_names[i] + ".png) |";
        out += '\n';
    }
    out += "\n| move or piece | first used | safe | first exit that needs it | exits that need it |\n|---|---|---|---|---|\n";
    for (const MoveStudy& m : moves) {
        out += "| " + m.name + " | ";
        out += m.used ? room_names[static_cast<size_t>(m.room)] + " (" + cell_text(m.cell) + ")" : std::string("—");
        out += " | ";
        out += m.used ? (m.safe ? "yes" : "no: " + m.miss) : std::string("—");
        out += " | ";
        out += m.first_need >= 0 ? room_names[static_cast<size_t>(m.first_need)] : std::string("—");
        out += " | " + std::to_string(m.exits_needing) + " |\n";
    }
    out += '\n';
    return out;
}

}  // namespace kelvo
