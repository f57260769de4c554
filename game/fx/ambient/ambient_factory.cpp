/*
 * Maps effect names to constructors through one fixed table and falls back to the class registry
 * for path-like ids. A lookup tries the table first, so only a name missing there and starting
 * with the path prefix reaches the registry. register_shared feeds the same table into that
 * registry, which makes a shared effect reachable by its short name or by its path. Both routes
 * meet in create, which names the node before handing ownership to the caller.
 */
#include "game/fx/ambient/ambient_factory.h"

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "game/fx/ambient/ambient_effect.h"
#include "game/fx/ambient/effects/charcoal_dust_effect.h"
#include "game/fx/ambient/effects/chimney_smoke_effect.h"
#include "game/fx/ambient/effects/distant_birds_effect.h"
#include "game/fx/ambient/effects/distant_rain_effect.h"
#include "game/fx/ambient/effects/distant_ships_effect.h"
#include "game/fx/ambient/effects/hanging_canvases_effect.h"
#include "game/fx/ambient/effects/lantern_flicker_effect.h"
#include "game/fx/ambient/effects/light_shafts_effect.h"
#include "game/fx/ambient/effects/lighthouse_beam_effect.h"
#include "game/fx/ambient/effects/molten_river_effect.h"
#include "game/fx/ambient/effects/paint_embers_effect.h"
#include "game/fx/ambient/effects/paper_shimmer_effect.h"
#include "game/fx/ambient/effects/pigment_blooms_effect.h"
#include "game/fx/ambient/effects/sea_shimmer_effect.h"
#include "game/fx/ambient/effects/sketch_lines_effect.h"

namespace kelvo {

namespace {

constexpr const char* SHARED_DIR = "game/fx/ambient/effects/";

// Gives each effect class a plain function with the signature Entry::make expects, so the table
// can hold bare pointers.
template <class T>
std::unique_ptr<AmbientEffect> make() {
    return std::make_unique<T>();
}

const AmbientFactory::Entry* find_entry(std::string_view name) {
    for (const auto& e : AmbientFactory::REGISTRY)
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace

// The array size is fixed in the header and must grow with the rows. An extra row does not
// compile, but a missing one would leave an entry with null pointers, which find_entry would then
// compare against.
const std::array<AmbientFactory::Entry, 15> AmbientFactory::REGISTRY = {{
    {MoltenRiverEffect::ID, make<MoltenRiverEffect>},
    {PaintEmbersEffect::ID, make<PaintEmbersEffect>},
    {LanternFlickerEffect::ID, make<LanternFlickerEffect>},
    {HangingCanvasesEffect::ID, make<HangingCanvasesEffect>},
    {LightShaftsEffect::ID, make<LightShaftsEffect>},
    {CharcoalDustEffect::ID, make<CharcoalDustEffect>},
    {SketchLinesEffect::ID, make<SketchLinesEffect>},
    {PaperShimmerEffect::ID, make<PaperShimmerEffect>},
    {DistantBirdsEffect::ID, make<DistantBirdsEffect>},
    {ChimneySmokeEffect::ID, make<ChimneySmokeEffect>},
    {SeaShimmerEffect::ID, make<SeaShimmerEffect>},
    {PigmentBloomsEffect::ID, make<PigmentBloomsEffect>},
    {DistantRainEffect::ID, make<DistantRainEffect>},
    {DistantShipsEffect::ID, make<DistantShipsEffect>},
    {LighthouseBeamEffect::ID, make<LighthouseBeamEffect>},
}};

std::string AmbientFactory::shared_path(std::string_view name) { return SHARED_DIR + std::string(name); }

bool AmbientFactory::is_registry_name(std::string_view name) { return find_entry(name) != nullptr; }

std::unique_ptr<AmbientEffect> AmbientFactory::create(std::string_view name, const ClassRegistry& classes) {
    std::unique_ptr<AmbientEffect> effect;
    std::string clean(name);
    if (const Entry* entry = find_entry(name)) {
        effect = entry->make();
    } else if (name.starts_with(PATH_PREFIX) && classes.has_factory(std::string(name))) {
        effect = classes.create_as<AmbientEffect>(std::string(name));
        // The stem drops the folders, so "game/fx/ambient/effects/sea_shimmer" gives a node named
        // "Ambient_sea_shimmer", as a short name would.
        clean = files::stem(name);
    }
    // Reached with null both when neither branch matched and when the registered class could not
    // be created as an ambient effect.
    if (!effect) return nullptr;
    effect->set_name(NODE_PREFIX + clean);
    return effect;
}

void AmbientFactory::register_shared(ClassRegistry& classes) {
    for (const Entry& e : REGISTRY) {
        // The lambda keeps its own copy of the function pointer, so the stored factory does not
        // refer to the loop variable.
        auto made = e.make;
        classes.add_factory(shared_path(e.name), [made] { return std::unique_ptr<Node>(made()); });
    }
}

}  // namespace kelvo
