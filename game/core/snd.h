#pragma once
// Snd: the one entry through which game code plays effects, loops and music. Each call finds the
// Audio service of `from`'s tree and does nothing when there is none (tests, tools, the registry
// dump) or when `from` is outside a tree.

#include <string>

namespace kelvo {

class Node;

struct Snd {
    static void sfx(const Node* from, const std::string& id, double pitch = 1.0);
    static void loop(const Node* from, const std::string& id, bool on);
    static void music(const Node* from, const std::string& id);
};

}  // namespace kelvo
