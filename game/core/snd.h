#pragma once
// Snd: the one entry through which game code plays effects, loops and music. Every call does
// nothing when no Audio service is in the tree (tests, tools, the registry dump).

#include <string>

namespace kelvo {

class Audio;

struct Snd {
    // The Audio service currently in a tree, or null.
    static Audio* audio();
    static void sfx(const std::string& id, double pitch = 1.0);
    static void loop(const std::string& id, bool on);
    static void music(const std::string& id);

    // Audio registers itself when it enters a tree and leaves when it exits.
    static void bind(Audio* audio);
    static void unbind(Audio* audio);
};

}  // namespace kelvo
