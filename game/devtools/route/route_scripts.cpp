#include "game/devtools/route/route_scripts.h"

#include "engine/io/files.h"

namespace kelvo {

std::string route_script_stem(const RouteRoom& room) {
    std::string s = room.def ? room.def->id + "_" + files::stem(room.source) : files::stem(room.source);
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

bool write_route_scripts(const RouteReport& report, const RouteRoom& room, const std::string& dir) {
    bool ok = true;
    const std::string base = files::join(dir, route_script_stem(room));
    bool main_written = false;
    for (size_t i = 0; i < report.results.size(); ++i) {
        const RouteResult& r = report.results[i];
        if (!r.reached) continue;
        const std::string comment = report.room + ": " + r.target.describe() + "\nusa: " + r.used.names() +
                                    "; necesita: " + r.needs.names() + "; daño: " + std::to_string(r.damage) +
                                    "; margen: " + std::to_string(r.margin);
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
