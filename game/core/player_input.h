#pragma once
// The hero's input source. The live one reads the action map that InputConfig fills, through the
// tree's Input service; ScriptedInput replays a script for the demo runs. A source with no Input
// service reads every action as up.

#include <memory>
#include <string>

#include "engine/core/object.h"

namespace kelvo {

class Input;
class Node;

class PlayerInput {
public:
    PlayerInput() = default;
    explicit PlayerInput(Input* input);
    virtual ~PlayerInput() = default;

    // The live source over the Input service of `from`'s tree.
    static std::unique_ptr<PlayerInput> live(const Node& from);

    virtual bool is_pressed(const std::string& action) const;
    // The action went down on this step.
    virtual bool just_pressed(const std::string& action) const;
    virtual bool just_released(const std::string& action) const;
    // Strength of the positive action minus that of the negative one, in -1..1.
    virtual float axis(const std::string& negative, const std::string& positive) const;

private:
    WeakRef<Input> input_;
};

}  // namespace kelvo
