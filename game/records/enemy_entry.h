#pragma once
// EnemyEntry: what a painting's enemy table says about one room-grid marker: the enemy to make (a
// scene or a class, both class-registry ids) and how the room places it on its cell.

#include <memory>
#include <string>

#include "engine/app/class_registry.h"
#include "engine/scene/node.h"

namespace kelvo {

struct EnemyEntry {
    static constexpr const char* ANCHOR_FLOOR = "floor";      // stands on the cell's floor
    static constexpr const char* ANCHOR_CEILING = "ceiling";  // hangs from the cell's ceiling
    static constexpr const char* ANCHOR_CENTER = "center";

    std::string scene;   // a scene to instance; tried first
    std::string script;  // a class to create when there is no usable scene
    std::string anchor = ANCHOR_CENTER;

    // No enemy named: the room skips the cell.
    bool empty() const { return scene.empty() && script.empty(); }

    // A new node of the named scene, else of the named class; null when neither is registered (one
    // Spanish log line naming the missing id). An empty spec gives null quietly.
    std::unique_ptr<Node> instantiate(const ClassRegistry& classes) const;

    bool operator==(const EnemyEntry&) const = default;
};

}  // namespace kelvo
