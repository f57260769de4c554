/*
 * Turns a search report into script files in one folder. The room's stem drives both halves: files
 * matching it are deleted, then reached results are saved under it. Deletion has to stay ahead of
 * saving, because the new names match the same pattern. A failed removal or save only lowers the
 * returned flag, and the remaining files are still handled.
 */
#include "game/devtools/route/route_scripts.h"

#include <algorithm>
#include <string_view>

#include "engine/io/files.h"

namespace kelvo {

// Cleanup finds old scripts by this stem, so changing how it is built strands those already
// written.
std::string route_script_stem(const RouteRoom& room) {
    std::string s = room.def ? room.def->id + "_" + files::stem(room.source) : files::stem(room.source);
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

namespace {

// "<stem>.txt" or "<stem>_<n>.txt": a script this room wrote before.
bool is_script_of(const std::string& name, const std::string& stem) {
    if (name == stem + ".txt") return true;
    if (!name.starts_with(stem + "_") || !name.ends_with(".txt")) return false;
    // The 5 is "_" plus ".txt": "taller_sala_01_12.txt" has 21 characters and its stem 14, leaving
    // 2, "12".
    const std::string_view n = std::string_view(name).substr(stem.size() + 1, name.size() - stem.size() - 5);
    // all_of accepts an empty range, hence the separate test.
    return !n.empty() && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool write_route_scripts(const RouteReport& report, const RouteRoom& room, const std::string& dir) {
    bool ok = true;
    const std::string stem = route_script_stem(room);
    const std::string base = files::join(dir, stem);
    // The room's older scripts go first: a target it lost, or a route no longer found, must not
    // leave a script behind for the replays to trust.
    for (const std::string& name : files::list_files(dir, ".txt"))
        if (is_script_of(name, stem)) ok = files::remove(files::join(dir, name)) && ok;
    bool main_written = false;
    for (size_t i = 0; i < report.results.size(); ++i) {
        const RouteResult& r = report.results[i];
        if (!r.reached) continue;
        const std::string comment = report.room + ": " + r.target.describe() + "\nusa: " + r.used.names() +
                                    "; necesita: " + r.needs.names() + "; daño: " + std::to_string(r.damage) +
                                    "; margen: " + std::to_string(r.margin);
        // Numbered by place in the report, so an unreached target leaves a gap.
        ok = r.script.save(base + "_" + std::to_string(i + 1) + ".txt", comment) && ok;
        const bool main_target = r.target.kind == RouteTarget::Kind::EXIT || r.target.kind == RouteTarget::Kind::ARENA;
        if (main_target && !main_written) {
            ok = r.script.save(base + ".txt", comment) && ok;
            main_written = true;
        }
    }
    return ok;
}

}  // namespace kelvo
