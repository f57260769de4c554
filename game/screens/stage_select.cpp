/*
 * Decides what the stage select does on entry, on focus and on a press, while build makes the
 * widgets. Entry either sends the player to the workshop or builds the screen, starts its music
 * and defers the first focus. A press on a card or the door gives it focus and plays a sound;
 * unless the card is locked, it then emits chosen and changes scene if auto_enter allows. Saved
 * state, game data and audio are looked up at each use and may be null.
 */
#include "game/screens/stage_select.h"

#include <cstdio>

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/cuadro_scene.h"
#include "game/screens/pause_menu.h"

namespace kelvo {

StageSelect::StageSelect() : Control("StageSelect") { set_anchors_preset(AnchorPreset::FullRect); }

StageSelect::~StageSelect() = default;

StageCard::State StageSelect::state_for(const StageRow& stage, bool defeated) {
    // Locked wins over defeated: a painting that cannot be played shows no stamp even if the
    // progress counts it as defeated.
    if (!StageCatalog::is_playable(stage)) return StageCard::State::LOCKED;
    return defeated ? StageCard::State::RESTORED : StageCard::State::PENDING;
}

std::string StageSelect::info_text(const StageRow& stage, StageCard::State state, const std::optional<ManchaInfo>& mancha) {
    std::string out = stage.title + " · Pigmento: " + stage.pigment + " · ";
    switch (state) {
        case StageCard::State::LOCKED:
            return out + "Próximamente";
        case StageCard::State::RESTORED:
            return out + "Restaurado";
        case StageCard::State::PENDING:
            break;
    }
    out += "Mancha: " + (mancha ? mancha->level_name() : std::string(ManchaInfo::NAMES[0]));
    // The hour is added only for a level above 0; at level 0, title A with pigment B reads "A ·
    // Pigmento: B · Mancha: " followed by the level name alone.
    if (mancha && mancha->level > 0) out += " · " + mancha->hour_name();
    return out;
}

bool StageSelect::galeria_unlocked() const {
    if (debug_unlock_galeria) return true;
    const GameState* state = GameState::of(this);
    return state && state->is_galeria_unlocked();
}

void StageSelect::enter_tree() {
    Control::enter_tree();
    if (built_) {
        // Entered again: everything is decided afresh.
        free_children();
        cards.clear();
        galeria_button = nullptr;
        pause_menu = nullptr;
        moved_once_ = false;
        notice_text.clear();
    }
    built_ = true;
    const GameState* state = GameState::of(this);
    // Without a saved state the screen is built. The redirected flag is set even with auto_enter
    // off, so the decision can still be read when no scene changes.
    if (redirect_if_locked && state && !state->intro_cleared) {
        redirected = true;
        // The scene change waits until this entry has finished. By then the screen may have been
        // freed or taken out of the tree, hence the weak reference and the is_inside_tree test.
        if (auto_enter)
            tree()->push_deferred([self = WeakRef<StageSelect>(this)] {
                if (StageSelect* s = self.get(); s && s->is_inside_tree()) s->tree()->change_scene_to(INTRO_SCENE);
            });
        return;
    }
    redirected = false;
    build();
    if (Audio* audio = Audio::of(this)) audio->play_music(MUSIC);
    tree()->push_deferred([self = WeakRef<StageSelect>(this)] {
        if (StageSelect* s = self.get()) s->focus_first_card();
    });
}

void StageSelect::focus_first_card() {
    // The fallback when no card is pending; without cards nothing takes focus.
    StageCard* first = cards.empty() ? nullptr : cards.front();
    for (StageCard* card : cards) {
        if (card->state == StageCard::State::PENDING) {
            first = card;
            break;
        }
    }
    if (first) first->grab_focus();
}

StageCard* StageSelect::card_for(const std::string& id) const {
    for (StageCard* card : cards)
        if (card->stage.id == id) return card;
    return nullptr;
}

void StageSelect::note_focus() {
    if (Audio* audio = Audio::of(this); audio && moved_once_) audio->sfx("menu_move");
    // Set after the sound test, so the first focus passes in silence and later ones can be heard.
    moved_once_ = true;
    notice_text.clear();
    if (notice_line) notice_line->hide();
}

void StageSelect::describe(const StageCard& card) {
    if (name_line) name_line->set_text(card.stage.boss);
    if (info_line) info_line->set_text(info_text(card.stage, card.state, card.mancha));
}

void StageSelect::press_card(StageCard& card) {
    // Focus comes before the notice: gaining it runs note_focus, which would wipe a notice set
    // earlier.
    if (!card.has_focus()) card.grab_focus();
    if (card.state == StageCard::State::LOCKED) {
        if (Audio* audio = Audio::of(this)) audio->sfx("menu_back");
        notice_text = "Próximamente";
        if (notice_line) {
            notice_line->set_text(LOCKED_NOTICE);
            notice_line->show();
        }
        return;
    }
    if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
    const StageRow stage = card.stage;  // the card goes with the screen once the scene changes
    chosen.emit(stage.id);
    // A listener of chosen may have taken this screen out of the tree, so that is tested again
    // here.
    if (auto_enter && is_inside_tree()) enter(stage);
}

void StageSelect::enter(const StageRow& stage) {
    // Either way an id nobody registered is logged in one line and this screen stays.
    if (!stage.scene.empty()) {
        tree()->change_scene_to(stage.scene);
        return;
    }
    const GameData* game = GameData::of(this);
    if (!game) {
        log_error("StageSelect: sin datos del juego no se puede abrir el cuadro «%s».", stage.id.c_str());
        return;
    }
    std::unique_ptr<Node> level = game->classes().create(CuadroScene::CLASS_ID);
    if (!level) return;
    auto* scene = dynamic_cast<CuadroScene*>(level.get());
    if (!scene) {
        log_error("StageSelect: «%s» no es la escena de un cuadro; no se abre «%s».", CuadroScene::CLASS_ID, stage.id.c_str());
        return;
    }
    // Set while this method still owns the level, so the level knows its painting before it is
    // handed to the tree.
    scene->set_cuadro_id(stage.id);
    // The new level becomes the current scene at the end of the frame and this screen is freed.
    tree()->change_scene(std::move(level));
}

void StageSelect::press_door() {
    if (galeria_button && !galeria_button->has_focus()) galeria_button->grab_focus();
    if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
    chosen.emit(GALERIA_ID);
    if (!auto_enter || !is_inside_tree()) return;
    const GameData* game = GameData::of(this);
    // The door's scene comes straight from the gallery's record; unlike a card, it has no fallback
    // to a CuadroScene.
    const auto def = game ? game->cuadros().get_def(GALERIA_ID) : nullptr;
    if (!def || def->scene_path.empty()) {
        log_error("StageSelect: el cuadro «%s» no tiene escena; la puerta no lleva a ninguna parte.", GALERIA_ID);
        return;
    }
    tree()->change_scene_to(def->scene_path);
}

}  // namespace kelvo
