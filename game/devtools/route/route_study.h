#pragma once
// RouteStudy: what a painting's rooms teach and ask, from the route finder's routes through all of
// them in playing order. For every move the painting allows (dash, wall kick, air dash) and for its
// own pieces (the markers its record lists as route_pieces), where a route first uses it, whether
// that first use is safe, and which is the first room whose exit needs it; and the painting's room
// count and the seconds its exit routes take together.
//
// A first use is safe when a miss costs nothing: played again from a fresh room without that move
// (its press taken out of the route) or without that piece (its cells made empty), the hero lands on
// a floor with no damage and no pit. A painting teaches well when every move and piece is first used
// safely in an earlier room than the first whose exit needs it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/devtools/route/route_finder.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

struct MoveStudy {
    // "dash", "rebote", "dash_aereo", or a piece's name ("agua").
    std::string name;
    bool piece = false;
    // Where a route first uses it: the room (index), the target the route leads to and the cell.
    bool used = false;
    int room = -1;
    std::string target;
    Cell cell;
    bool safe = false;
    // When not safe, what a miss costs, in Spanish ("cae a un foso", "recibe 2 de daño").
    std::string miss;
    // The first room whose exit needs it (-1: none).
    int first_need = -1;
    // Exits that need it.
    int exits_needing = 0;

    // Used safely before any exit needs it (and used at all if any does).
    bool taught() const;
};

struct PaintingStudy {
    std::string cuadro;
    std::vector<RouteReport> rooms;
    // Room file names without folder and extension ("sala_01").
    std::vector<std::string> room_names;
    std::vector<MoveStudy> moves;
    // The painting's own pieces as markers, and whether exits were asked about them.
    std::u32string pieces;
    // Exits (the arena's trigger in the boss's room) reached, and their routes' seconds together.
    double exit_seconds = 0.0;
    // Exits that need the dash or the wall kick.
    int exits_needing_dash_or_kick = 0;

    bool all_proven() const;
    // Spanish: the finder's lines for every room, then the painting's summary.
    std::string to_text() const;
    // A section of docs/rooms.md: the rooms' table and the moves' table; `drawings` is the folder
    // (relative to the document) of the rooms' drawings, empty for none.
    std::string markdown(const std::string& drawings) const;
};

class RouteStudy {
public:
    // The finder searches in `world`; replays of routes with a move or a piece left out run there too.
    RouteStudy(RouteWorld& world, RouteFinder& finder) : world_(world), finder_(finder) {}

    // A room's report found before (see route_report_file.h), or none to search it here.
    using KeptReport =
        std::function<std::optional<RouteReport>(const RouteRoom& room, Techniques allowed, const std::u32string& pieces)>;

    // Every room of the painting under `packaged_root`, pieces asked when `pieces` is set; rooms
    // `kept` has a report for are not searched again.
    PaintingStudy study(const CuadroRegistry::DefPtr& def, const std::string& packaged_root, bool pieces = true,
                        const KeptReport& kept = {});

    // The name the report uses for a piece's marker ("agua" for "~").
    static std::string piece_name(char32_t marker);
    // The painting's own pieces as markers.
    static std::u32string pieces_of(const CuadroDef& def);

private:
    struct Use {
        int frame = -1;
        Cell cell;
    };
    // The first frame of the route on which it uses the move (a Techniques bit) or touches a cell of
    // the piece's marker.
    Use first_use(const RouteRoom& room, const RouteResult& route, unsigned move, char32_t piece);
    // Whether a miss at that use costs nothing; `miss` says what it costs otherwise.
    bool safe_without(const RouteRoom& room, const RouteResult& route, unsigned move, char32_t piece, int frame,
                      std::string& miss);

    RouteWorld& world_;
    RouteFinder& finder_;
};

}  // namespace kelvo
