/*
 * Chains two child screens through their `finished` signals: the cinematic's end starts the
 * credits, and the credits' end closes the sequence. A skipped screen leads on like a finished
 * one, as both handlers ignore the flag. The stage string tracks progress and keeps the end from
 * running twice.
 */
#include "game/cuadros/galeria/ending/ending_sequence.h"

#include <memory>

#include "engine/scene/scene_tree.h"
#include "game/core/game_state.h"
#include "game/cuadros/galeria/ending/credits_screen.h"
#include "game/cuadros/galeria/ending/ending_cinematic.h"

namespace kelvo {

EndingSequence::EndingSequence() : Control("EndingSequence") { set_anchors_preset(AnchorPreset::FullRect); }
EndingSequence::~EndingSequence() = default;

void EndingSequence::mark_completed() {
    // With no GameState completed_saved stays as it was; the second call, at the end, tries again.
    if (GameState* progress = GameState::of(this)) {
        progress->mark_game_completed();
        completed_saved = true;
    }
}

void EndingSequence::enter_tree() {
    Control::enter_tree();
    if (built_) return;
    built_ = true;
    mark_completed();
    stage = "cinematic";
    cinematic = add<EndingCinematic>();
    cinematic->finished.connect(this, [this](bool) {
        // Freed at the end of the frame: its own signal brought us here.
        if (cinematic) cinematic->queue_free();
        cinematic = nullptr;
        start_credits();
    });
}

void EndingSequence::start_credits() {
    stage = "credits";
    credits = add<CreditsScreen>();
    credits->finished.connect(this, [this](bool) { credits_done(); });
}

void EndingSequence::credits_done() {
    if (stage == "done") return;
    stage = "done";
    mark_completed();
    sequence_finished.emit();
    // The tree is checked after the signal, since a listener may have taken this node out of it.
    if (auto_continue && is_inside_tree()) tree()->change_scene_to(TITLE_SCENE);
}

}  // namespace kelvo
