/*
 * Writes a room's route report as JSON and reads it back only if it still answers the same
 * question. Saving stores, beside the results, the keys of the search: a hash of the cells, the
 * allowed moves as bits and the pieces left out. Loading compares those keys with the caller's,
 * then builds the world to get the room's present targets and pairs them with the saved results by
 * position. A mismatch found on the way drops the whole report, so a caller gets a complete report
 * or none.
 */
#include "game/devtools/route/route_report_file.h"

#include <functional>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/devtools/route/route_scripts.h"
#include "game/devtools/route/route_world.h"
#include "game/levels/room_text.h"

namespace kelvo {

namespace {

// What the report was searched on: the room's cells, in one number.
std::string fingerprint(const RouteRoom& room) {
    std::string all;
    // The newline keeps row boundaries in the hash: rows "ab", "c" and rows "a", "bc" would
    // otherwise join to the same text.
    for (const std::string& row : room.rows) all += row + '\n';
    return std::to_string(std::hash<std::string>{}(all));
}

std::string encoded(const std::u32string& markers) {
    std::string out;
    for (char32_t c : markers) out += room_text::encode(c);
    return out;
}

}  // namespace

std::string route_report_path(const std::string& dir, const RouteRoom& room) {
    return files::join(dir, route_script_stem(room) + ".json");
}

bool save_route_report(const RouteReport& report, const RouteRoom& room, const std::string& path) {
    json::Json j;
    j["room"] = report.room;
    j["cells"] = fingerprint(room);
    j["allowed"] = report.allowed.bits();
    j["pieces"] = encoded(report.pieces);
    j["has_entry"] = report.has_entry;
    j["states"] = report.states;
    j["seconds"] = report.seconds;
    // Made an array up front so that a report without results is written as [], which the loader's
    // is_array check needs.
    j["results"] = json::Json::array();
    for (const RouteResult& r : report.results) {
        json::Json e;
        // The description is also the key the loader matches on: a label "salida" at row 2, column
        // 4 is saved as "salida (fila 3, columna 5)". Rewording a label therefore turns away
        // reports already saved.
        e["target"] = r.target.describe();
        e["reached"] = r.reached;
        e["found_with"] = r.found_with.bits();
        e["used"] = r.used.bits();
        e["needs"] = r.needs.bits();
        e["pieces_asked"] = r.pieces_asked;
        e["needs_pieces"] = r.needs_pieces;
        e["damage"] = r.damage;
        e["replayed"] = r.replayed;
        e["margin"] = r.margin;
        e["script"] = r.script.to_text();
        e["furthest"] = json::Json::array();
        // Column first, then row; the loader reads the pair in that order.
        for (const Cell& c : r.furthest) e["furthest"].push_back(json::Json::array({c.col, c.row}));
        j["results"].push_back(std::move(e));
    }
    return files::write_atomic(path, j.dump(1) + "\n");
}

std::optional<RouteReport> load_route_report(const std::string& path, const RouteRoom& room, RouteWorld& world,
                                             Techniques allowed, const std::u32string& pieces) {
    if (!files::exists(path)) return std::nullopt;
    const std::optional<json::Json> j = json::read_file(path);
    if (!j || !j->is_object()) return std::nullopt;
    // A missing field takes the default given to value(), but one of the wrong type throws, and
    // the catch below turns that into no report.
    try {
        if (j->value("cells", std::string()) != fingerprint(room)) return std::nullopt;
        if (j->value("allowed", 0u) != allowed.bits()) return std::nullopt;
        if (room_text::decode(j->value("pieces", std::string())) != pieces) return std::nullopt;
        // Built only after the key checks, so a file they turn away leaves the caller's world as
        // it was.
        if (!world.build(room, allowed)) return std::nullopt;
        const std::vector<RouteTarget>& targets = world.targets();
        const json::Json& results = (*j)["results"];
        // Equal counts keep results[t] in range in the loop below.
        if (!results.is_array() || results.size() != targets.size()) return std::nullopt;
        RouteReport report;
        report.room = j->value("room", room.name());
        report.allowed = allowed;
        report.pieces = pieces;
        report.has_entry = j->value("has_entry", true);
        report.states = j->value("states", 0L);
        report.seconds = j->value("seconds", 0.0);
        for (size_t t = 0; t < targets.size(); ++t) {
            const json::Json& e = results[t];
            if (e.value("target", std::string()) != targets[t].describe()) return std::nullopt;
            RouteResult r;
            // Areas and trigger are not in the file, so the target is copied from the world.
            r.target = targets[t];
            r.reached = e.value("reached", false);
            r.found_with = Techniques(e.value("found_with", 0u));
            r.used = Techniques(e.value("used", 0u));
            r.needs = Techniques(e.value("needs", 0u));
            r.pieces_asked = e.value("pieces_asked", false);
            r.needs_pieces = e.value("needs_pieces", false);
            r.damage = e.value("damage", 0);
            r.replayed = e.value("replayed", false);
            r.margin = e.value("margin", 0);
            const std::optional<InputScript> script = InputScript::parse(e.value("script", std::string()), path);
            if (!script) return std::nullopt;
            r.script = *script;
            // An entry that is not a pair is skipped without losing the report.
            for (const json::Json& c : e.value("furthest", json::Json::array()))
                if (c.is_array() && c.size() == 2) r.furthest.push_back(Cell{c[0].get<int>(), c[1].get<int>()});
            report.results.push_back(std::move(r));
        }
        return report;
    } catch (const json::Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace kelvo
