/*
 * Answers action queries by passing them to an Input held through `input_`, and reports nothing
 * pressed and a centred axis when there is none.
 */
#include "game/core/player_input.h"

#include "engine/input/input.h"

namespace kelvo {

PlayerInput::PlayerInput(Input* input) : input_(input) {}

std::unique_ptr<PlayerInput> PlayerInput::live(const Node& from) { return std::make_unique<PlayerInput>(Input::of(from)); }

bool PlayerInput::is_pressed(const std::string& action) const {
    // Fetched anew on each query and kept in a local, so the null test and the call use the same
    // pointer.
    const Input* in = input_.get();
    return in && in->is_action_pressed(action);
}

bool PlayerInput::just_pressed(const std::string& action) const {
    const Input* in = input_.get();
    return in && in->is_action_just_pressed(action);
}

bool PlayerInput::just_released(const std::string& action) const {
    const Input* in = input_.get();
    return in && in->is_action_just_released(action);
}

float PlayerInput::axis(const std::string& negative, const std::string& positive) const {
    const Input* in = input_.get();
    return in ? in->axis(negative, positive) : 0.0f;
}

}  // namespace kelvo
