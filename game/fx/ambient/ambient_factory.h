#pragma once
// AmbientFactory: turns a name from a look's "ambient_effects" into a new effect. The fifteen
// shared effects are found by their registry name; a painting's own effects by the path-like id
// its folder registers them under in the class registry ("game/cuadros/<id>/..."). The factory
// names the node and neither configures it nor adds it anywhere.

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace kelvo {

class AmbientEffect;
class ClassRegistry;

class AmbientFactory {
public:
    // One shared effect: the name looks give it and how to make it.
    struct Entry {
        const char* name;
        std::unique_ptr<AmbientEffect> (*make)();
    };
    // The fifteen shared effects, in table order.
    static const std::array<Entry, 15> REGISTRY;
    // Names that begin with this are path-like class ids rather than registry names.
    static constexpr const char* PATH_PREFIX = "game/";
    // The node of an effect is named this followed by its clean name.
    static constexpr const char* NODE_PREFIX = "Ambient_";
    // The path-like id under which the shared effect `name` is registered.
    static std::string shared_path(std::string_view name);

    // True for the fifteen names of the table, matched exactly.
    static bool is_registry_name(std::string_view name);
    // A new effect named "Ambient_<clean name>", or null: for a name outside the table that no
    // painting registered, or whose class is not an ambient effect. Names match exactly, case
    // included; the owner skips a null without a message.
    static std::unique_ptr<AmbientEffect> create(std::string_view name, const ClassRegistry& classes);

    // Registers the shared effects under their path-like ids, so looks may name them either way.
    static void register_shared(ClassRegistry& classes);
};

}  // namespace kelvo
