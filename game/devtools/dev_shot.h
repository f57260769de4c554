#pragma once
// The shot the development runs save the same way: the logical canvas of the last frame drawn, as
// a PNG, announced on the standard output as "shot saved: <path>" for the scripts that collect
// them (the test room's demo prints its own line, with the shot's size). A run says in its own
// words what it does when a shot cannot be saved.

#include <string>

namespace kelvo {

class Node;

// Saves the canvas of the tree `from` is in at `path`; false (and nothing printed) when the node is
// in no tree, the tree has no canvas to capture or the file could not be written.
bool save_dev_shot(const Node* from, const std::string& path);

}  // namespace kelvo
