#pragma once
// The banner as props see it: a line of text across the screen for a few seconds, optionally
// pausing the game while it shows. The interface's banner implements it and joins GROUP; with no
// banner in the tree an announcement is simply not shown.

#include <string>

namespace kelvo {

class Node;

class BannerReceiver {
public:
    static constexpr const char* GROUP = "banner";
    virtual ~BannerReceiver() = default;
    virtual void show_text(const std::string& text, double seconds, bool pause) = 0;
};

// Shows `text` on every banner of `from`'s tree; nothing when `from` is outside a tree or there is
// no banner.
void announce(Node* from, const std::string& text, double seconds, bool pause);

}  // namespace kelvo
