#pragma once
// The reduced-motion question every animated drawing asks before it sways, flickers, shakes or flashes.

namespace kelvo {

class Node;

struct A11y {
    // True when the Settings service of `from`'s tree exists and asks for reduced motion.
    static bool reduce_motion(const Node* from);
};

}  // namespace kelvo
