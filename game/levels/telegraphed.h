#pragma once
// The warning contract: objects that warn before they hurt join the group "telegraphed" and answer
// is_warning() for as long as their warning lasts. The telegraph watcher sounds each onset.

namespace kelvo {

class Telegraphed {
public:
    static constexpr const char* GROUP = "telegraphed";
    virtual ~Telegraphed() = default;
    virtual bool is_warning() const = 0;
    // The sound of a warning's onset; fire jets answer "fire_jet". Null for an object that sounds
    // its own warning (the erasing floor tile plays its crumble), which the watcher then leaves be.
    virtual const char* warning_sound() const { return "warning_bubble"; }
};

}  // namespace kelvo
