// The packaged looks: each loads without a complaint, names only textures that are packaged and
// procedural kinds that exist, and every ambient effect it names resolves through the game's
// class registry, for the looks folder and for the looks written inside painting records.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "game/fx/ambient/ambient_effect.h"
#include "game/fx/ambient/ambient_factory.h"
#include "game/fx/ambient/background_look.h"
#include "game/fx/ambient/procedural_layer_art.h"
#include "game/records/cuadro_def.h"
#include "game/records/cuadro_registry.h"
#include "game/register_all.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo {
namespace {

// Texture paths inside the looks are relative to this root, so they are joined onto it before the
// disk is asked about them.
const std::string ROOT = KELVO_SOURCE_ROOT;

// Every packaged look: the records of the looks folder and the looks inside painting records.
std::vector<std::pair<std::string, BackgroundLook>> packaged_looks() {
    std::vector<std::pair<std::string, BackgroundLook>> out;
    const std::string looks = files::join(ROOT, BackgroundLook::LOOKS_DIR);
    for (const std::string& name : files::list_files(looks, ".json")) {
        std::string path = files::join(looks, name);
        auto look = BackgroundLook::load(path);
        // A look that does not load fails the calling test here but is only left out of the list,
        // so the rest are still checked. A fatal ASSERT could not be used, since this function
        // returns a value.
        EXPECT_TRUE(look.has_value()) << path;
        if (look) out.emplace_back(path, std::move(*look));
    }
    const std::string cuadros = files::join(ROOT, CuadroRegistry::CUADROS_DIR);
    for (const std::string& folder : files::list_dirs(cuadros)) {
        std::string path = files::join(files::join(cuadros, folder), CuadroRegistry::RECORD_FILE);
        if (!files::exists(path)) continue;
        auto def = CuadroDef::load(path);
        // A folder without a record, or a record that gives no definition, is passed over without
        // a failure of its own. The same holds below for a record whose value yields no look.
        if (!def) continue;
        if (auto look = BackgroundLook::from_value(def->background_look, path)) out.emplace_back(path, std::move(*look));
    }
    return out;
}

TEST(AmbientPackaging, TheBasePaintingsHaveLooksOfTheirOwn) {
    for (const char* id : {"taller", "acuarela", "carboncillo"}) {
        BackgroundLook look = BackgroundLook::for_level(ROOT, id);
        EXPECT_EQ(look.level_id, id);
        EXPECT_FALSE(look.ambient_effects.empty()) << id;
        const BackgroundLayerSpec* mid = look.get_layer(BackgroundLayerSpec::MIDDLE_ID);
        // Fatal, because the middle layer is dereferenced next; a failure here also ends the test
        // for the ids still to come.
        ASSERT_NE(mid, nullptr) << id;
        // Each painting's backdrop texture lies behind its middle layer.
        EXPECT_EQ(BackgroundLook::infer_level_id(ROOT, std::string_view(mid->fallback_texture_path)), id);
        for (const char* depth : {"sky_", "near_", "fore_"}) {
            // For "taller" the kinds sought are "sky_taller", "near_taller" and "fore_taller". One
            // layer of each is enough, wherever it stands in the list, and null layers are stepped
            // over.
            const std::string kind = depth + std::string(id);
            bool found = false;
            for (const auto& layer : look.layers) found |= layer && layer->procedural_kind == kind;
            EXPECT_TRUE(found) << id << " has no layer of " << kind;
        }
    }
}

TEST(AmbientPackaging, EveryLookLoadsQuietlyAndNamesOnlyWhatExists) {
    ClassRegistry classes;
    register_all_game_classes(classes);
    // The capture starts after registration and before the looks are read, so that the count below
    // covers their loading.
    test::LogCapture logs;
    auto looks = packaged_looks();
    // At least the three base paintings must be there; an empty list would let the loops below
    // pass without checking anything.
    ASSERT_GE(looks.size(), 3u);
    EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 0u) << logs.all();
    for (const auto& [where, look] : looks) {
        for (const auto& layer : look.layers) {
            if (!layer) continue;
            SCOPED_TRACE(where + " layer " + layer->id);
            for (const std::string& path : {layer->texture_path, layer->fallback_texture_path}) {
                // An empty path means the layer names no such texture, which is allowed as long as
                // it has another source.
                if (!path.empty()) {
                    EXPECT_TRUE(files::exists(files::join(ROOT, path))) << path;
                }
            }
            if (!layer->procedural_kind.empty()) {
                EXPECT_NE(ProceduralLayerArt::painter_for(classes, layer->procedural_kind), nullptr) << layer->procedural_kind;
            }
            // A layer needs at least one of the three sources, or it would have nothing to show.
            EXPECT_TRUE(!layer->texture_path.empty() || !layer->fallback_texture_path.empty() || !layer->procedural_kind.empty());
        }
    }
}

TEST(AmbientPackaging, EveryNamedEffectResolvesThroughTheGamesRegistry) {
    ClassRegistry classes;
    register_all_game_classes(classes);
    size_t named = 0;
    for (const auto& [where, look] : packaged_looks()) {
        for (const std::string& name : look.ambient_effects) {
            ++named;
            // The effect is neither configured nor added to a tree and is dropped at the end of
            // the turn, so this proves only that the name resolves.
            auto effect = AmbientFactory::create(name, classes);
            EXPECT_NE(effect, nullptr) << where << " names «" << name << "», which makes no effect";
        }
    }
    // Without this count the test would pass even if no look named an effect.
    EXPECT_GT(named, 0u);
}

}  // namespace
}  // namespace kelvo
