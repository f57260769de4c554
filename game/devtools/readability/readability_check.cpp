/*
 * Drives the contrast check over the packaged rooms and turns its readings into text.
 * open_check_app comes first: it builds the App and hands back the renderer, and ReadabilityCheck
 * holds both by reference, so they must outlive it. run applies the options to the shared
 * Settings, picks the paintings, and sends their rooms and arenas through check_room, which opens
 * a scene and adds its readings to one growing list. lines_below and markdown_tables need only
 * that list and a floor, so a report can be made after the App is gone.
 */
#include "game/devtools/readability/readability_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/camera2d.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"
#include "game/devtools/decimal_text.h"
#include "game/devtools/readability/readability_scene.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/screens/cuadro_level.h"
#include "game/ui/banner.h"

namespace kelvo {

std::unique_ptr<App> open_check_app(const ClassRegistry& classes, const std::string& packaged_root, Renderer*& renderer) {
    // The caller's environment wins where it already chose.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Mesa's software rasteriser reads its thread count from here, so it is set before the window
    // brings up GL.
    setenv("LP_NUM_THREADS", "4", 0);
    AppConfig cfg;
    cfg.window_scale = 2;
    cfg.vsync = false;
    cfg.resizable = false;
    // On the fixed step the tree's clock follows the frames drawn, so every effect that moves with
    // time stands where it stood in the last run and a reading near the floor comes out the same.
    cfg.fixed_step = true;
    auto app = std::make_unique<App>(CommandLine(), cfg);
    if (!app->open_window()) {
        log_error("Legibilidad: no hay ventana con GL donde dibujar.");
        return nullptr;
    }
    auto gl = Renderer::create_gl();
    // The game draws the world and its post-process into the logical canvas, as here, and its
    // interface over the window; a capture of the canvas draws the interface into the canvas as
    // well, so the check keeps it there from the start: the same picture, drawn once instead of twice.
    renderer = gl.get();
    // The App owns the renderer from here on and the caller's pointer only borrows it. On the
    // failed return above, that pointer is left untouched.
    app->set_renderer(std::move(gl));
    app->tree().add_service(std::make_unique<GameData>(classes, packaged_root));
    auto settings = std::make_unique<Settings>();
    // The player's own settings are neither read nor written: the check sets what it reads.
    settings->path = (std::filesystem::temp_directory_path() / "kelvo_legibilidad_sin_ajustes.cfg").string();
    settings->autosave = false;
    app->tree().add_service(std::move(settings));
    return app;
}

ReadabilityCheck::ReadabilityCheck(App& app, Renderer& renderer) : app_(app), renderer_(renderer) {}

std::vector<Reading> ReadabilityCheck::run(const ReadabilityOptions& options) {
    std::vector<Reading> out;
    SceneTree& tree = app_.tree();
    const GameData* game = GameData::of(tree.root());
    if (!game) {
        log_error("Legibilidad: no hay datos del juego.");
        return out;
    }
    // Set before a room is opened, and left as they are after the run. Both assist settings follow
    // the one option.
    if (Settings* settings = Settings::of(tree.root())) {
        settings->set_reduce_motion(options.reduce_motion);
        settings->set_assist_mode(options.assist);
        settings->set_assist_slow(options.assist);
    }
    std::vector<CuadroRegistry::DefPtr> defs;
    if (options.cuadros.empty()) {
        defs = game->cuadros().all_defs(true);
    } else {
        // An unknown id is logged and skipped, and the rest still run; an id given twice is
        // checked twice.
        for (const std::string& id : options.cuadros)
            if (auto def = game->cuadros().get_def(id))
                defs.push_back(def);
            else
                log_error("Legibilidad: no hay cuadro «%s».", id.c_str());
    }
    for (const auto& def : defs) {
        const int rooms = static_cast<int>(def->rooms.size());
        auto one = [&](int index, int arena) {
            // Where this room's readings will begin. on_room gets a copy from here to the end, so
            // check_room must only append.
            const size_t before = out.size();
            if (!check_room(def->id, index, arena, options, out)) return false;
            if (options.on_room)
                options.on_room(std::vector<Reading>(out.begin() + static_cast<std::ptrdiff_t>(before), out.end()));
            return true;
        };
        // A room that fails to open is passed over and the next is still tried.
        for (int i = 0; i < rooms; ++i)
            if (options.room < 0 || i == options.room) one(i, -1);
        // The arenas the painting opens outside its rooms come after them, numbered on from them.
        if (options.room >= rooms) {
            // With 3 rooms, options.room 4 means arena 1. The count is per painting, so one number
            // can be a room in one painting and an arena in another.
            one(-1, options.room - rooms);
        } else if (options.room < 0) {
            // The number of arenas isn't asked for beforehand: the first that fails to open ends
            // the loop.
            for (int a = 0; one(-1, a); ++a) {
            }
        }
    }
    // The last level goes with the next scene change; leave none behind.
    tree.change_scene(std::make_unique<Node>("Vacio"));
    // Done now rather than left pending, so the level is gone when run returns.
    tree.flush_scene_change();
    return out;
}

bool ReadabilityCheck::check_room(const std::string& cuadro, int index, int arena, const ReadabilityOptions& options,
                                  std::vector<Reading>& out) {
    ReadabilityScene scene(app_, renderer_);
    if (arena >= 0 ? !scene.open_arena(cuadro, arena) : !scene.open(cuadro, index)) return false;
    if (!options.captures_dir.empty() && files::make_dirs(options.captures_dir)) {
        // Saved before read_all, so the picture shows the room as entered and not as the readings
        // leave it.
        scene.save_view(files::join(options.captures_dir, cuadro + "_" + scene.room_stem() + ".png"));
        scene.set_captures_dir(options.captures_dir);
    }
    if (!options.whole_rooms_dir.empty() && files::make_dirs(options.whole_rooms_dir)) {
        legibility::EdgeSearch search;
        // whole_room is handed the seam lists of the same search that straight_edges takes below,
        // so the picture has to be made first.
        const Image whole = scene.whole_room(search.seams_x, search.seams_y);
        whole.save_png(files::join(options.whole_rooms_dir, cuadro + "_" + scene.room_stem() + "_entera.png"));
        if (options.on_edges && scene.room())
            options.on_edges(cuadro, scene.room_stem(), legibility::straight_edges(whole, scene.room()->rows, search));
    }
    scene.read_all(out, options.quick);
    return true;
}

std::vector<std::string> lines_below(const std::vector<Reading>& readings, float floor) {
    std::vector<std::string> lines;
    for (const Reading& r : readings) {
        // A ratio equal to the floor passes. A problem is listed whatever the contrast, and its
        // text takes the ratio's place in the line.
        if (r.problem.empty() && r.contrast.ratio >= floor) continue;
        // snprintf cuts a longer line to 511 bytes and still ends it. Cells are counted from 0 in
        // a Reading and from 1 in the text, hence the + 1 on row and column.
        char buf[512];
        if (!r.problem.empty())
            std::snprintf(buf, sizeof buf, "%s %s: %s «%s» (fila %d, columna %d): %s", r.cuadro.c_str(), r.room.c_str(),
                          r.kind.c_str(), r.name.c_str(), r.row + 1, r.col + 1, r.problem.c_str());
        else
            std::snprintf(buf, sizeof buf, "%s %s: %s «%s» (fila %d, columna %d): %s", r.cuadro.c_str(), r.room.c_str(),
                          r.kind.c_str(), r.name.c_str(), r.row + 1, r.col + 1, decimal_text(r.contrast.ratio).c_str());
        lines.push_back(buf);
    }
    return lines;
}

namespace {

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values: 1, 2, 3, 4 gives 3.
float median_of(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

// Paintings, and the kinds within them, come in order of first appearance; no readings give an
// empty string.
std::string markdown_tables(const std::vector<Reading>& readings, float floor) {
    std::string md;
    std::vector<std::string> cuadros;
    for (const Reading& r : readings)
        if (std::find(cuadros.begin(), cuadros.end(), r.cuadro) == cuadros.end()) cuadros.push_back(r.cuadro);
    for (const std::string& c : cuadros) {
        md += "### " + c + "\n\n";
        md += "| cosa | cuántas | contraste mínimo | contraste mediano | ΔE mediano | bajo el suelo |\n";
        md += "|---|---|---|---|---|---|\n";
        // Gathered from this painting's own readings, so a kind listed here has at least one and
        // min_element below never gets an empty range.
        std::vector<std::string> kinds;
        for (const Reading& r : readings)
            if (r.cuadro == c && std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end()) kinds.push_back(r.kind);
        for (const std::string& k : kinds) {
            std::vector<float> ratios, des;
            int below = 0;
            for (const Reading& r : readings) {
                if (r.cuadro != c || r.kind != k) continue;
                ratios.push_back(r.contrast.ratio);
                des.push_back(r.contrast.delta_e);
                // The test of lines_below turned round, so for the same floor these counts add up
                // to its number of lines.
                if (!r.problem.empty() || r.contrast.ratio < floor) ++below;
            }
            md += "| " + k + " | " + std::to_string(ratios.size()) + " | " +
                  decimal_text(*std::min_element(ratios.begin(), ratios.end())) + " | " + decimal_text(median_of(ratios)) +
                  " | " + decimal_text(median_of(des)) + " | " + std::to_string(below) + " |\n";
        }
        md += "\n";
    }
    return md;
}

}  // namespace kelvo
