#pragma once
// A headless tree for the oil post-process: an OilPost with sources the test chooses, a Settings
// service that writes no file, and a window whose scale the test sets.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/render/shader.h"
#include "engine/scene/scene_tree.h"
#include "game/core/settings.h"
#include "game/fx/oil/oil_post.h"

namespace kelvo::test {

class OilTree : public ::testing::Test {
protected:
    // The tree's Settings service, unless `with_settings` is false; its file is never read or written.
    void add_settings() {
        auto s = std::make_unique<Settings>();
        s->path = "/nonexistent/kelvo/settings.cfg";
        s->autosave = false;
        settings = tree.add_service(std::move(s));
    }

    // An OilPost on `sources`, with its window scale read from `window` (nullopt: no window).
    OilPost& make_post(OilPost::Sources sources = {}, bool enter = true) {
        if (!sources.window_scale) sources.window_scale = [this] { return window; };
        auto p = std::make_unique<OilPost>(std::move(sources));
        post = p.get();
        owned = std::move(p);
        if (enter) enter_tree();
        return *post;
    }
    void enter_tree() { tree.root()->add_child(std::move(owned)); }

    // A real parameter of the post's material (the first component of a vector).
    float param(const char* name) const {
        const ShaderParam* p = post->get_material_for_tests()->param(name);
        return p ? p->v[0] : -999.0f;
    }
    const ShaderParam* raw(const char* name) const { return post->get_material_for_tests()->param(name); }

    void frame(double dt) { tree.step_frame(dt); }

    SceneTree tree;
    Settings* settings = nullptr;
    OilPost* post = nullptr;
    std::unique_ptr<OilPost> owned;
    std::optional<float> window = 2.0f;
};

}  // namespace kelvo::test
