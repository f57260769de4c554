#pragma once
// The offscreen window the game's GL tests draw in: Mesa's software renderer through SDL's offscreen
// driver (no X needed), four rasterizer threads, no vsync and
// the GL renderer installed. The caller's environment wins where it already chose.

#include <cstdlib>
#include <memory>

#include <string>

#include "engine/app/app.h"
#include "engine/io/files.h"
#include "engine/render/render.h"

namespace kelvo::test {

// Null when no GL context could be made; `renderer` then stays as it was.
inline std::unique_ptr<App> open_gl_test_window(Renderer*& renderer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    AppConfig cfg;
    cfg.window_scale = 1;
    cfg.vsync = false;
    auto app = std::make_unique<App>(CommandLine(0, nullptr), cfg);
    if (!app->open_window()) return nullptr;
    auto owned = Renderer::create_gl();
    renderer = owned.get();
    app->set_renderer(std::move(owned));
    return app;
}

// Where a GL test saves its frames for a look by eye: gl_shots/ in the build folder, wherever the
// test is run from (by hand in the source tree they would litter it). Its folders are made.
inline std::string shot_path(const std::string& name) {
    const std::string path = files::join(files::join(KELVO_BINARY_ROOT, "gl_shots"), name);
    files::make_dirs(files::parent_dir(path));
    return path;
}

}  // namespace kelvo::test
