// PauseMenu: the upgrades page's content, made again from the saved progress each time the page
// shows and after every varnish toggle.

#include <cstdio>

#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/sprite_lib.h"
#include "game/records/barniz_catalog.h"
#include "game/records/capa_catalog.h"
#include "game/screens/pause_menu.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr Vec2 ICON_SIZE{18.0f, 18.0f};
// Multiplied into the icon's colours: a white pixel becomes a dark grey at 55 % opacity.
constexpr Color MISSING_TINT{0.35f, 0.35f, 0.4f, 0.55f};
constexpr Color MISSING_TEXT{0.68f, 0.7f, 0.78f, 1.0f};
constexpr Color NOTE_TEXT{0.75f, 0.78f, 0.85f, 1.0f};

// The total counts the catalogue's ids, while the rows below skip an id without a record, so the
// two can differ.
std::string capa_heading(std::string_view capa, int owned) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s (%d/%d)", CapaCatalog::capa_title(capa).c_str(), owned,
                  static_cast<int>(CapaCatalog::pieces_of(capa).size()));
    return buf;
}

// A piece not yet found keeps its effect secret and names the painting instead: "slot: oculta
// (painting)" against "slot: effect".
std::string piece_text(const CapaPiece& piece, bool owned) {
    const std::string slot(piece.slot_label);
    return owned ? slot + ": " + std::string(piece.effect) : slot + ": oculta (" + std::string(piece.cuadro_label) + ")";
}

}  // namespace

// Builds everything from the saved progress and keeps no state between calls but varnish_buttons
// and discarded_. Without a GameState it still draws the page, with zero counts, every piece
// hidden and the note in place of varnishes.
void PauseMenu::rebuild_capas() {
    if (!capas_content) return;
    // The press that asked for this may still be running in one of the old buttons: detach them
    // now and let them go at the end of the frame.
    varnish_buttons.clear();
    while (capas_content->child_count() > 0)
        discarded_.push_back(capas_content->remove_child(capas_content->child(capas_content->child_count() - 1)));
    // The first build has nothing to discard and queues nothing. The weak reference covers a menu
    // destroyed before the end of the frame; a second rebuild in the same frame merely queues
    // another clear.
    if (!discarded_.empty())
        tree()->push_deferred([self = WeakRef<PauseMenu>(this)] {
            if (PauseMenu* m = self.get()) m->discarded_.clear();
        });

    const GameState* state = GameState::of(this);
    const SpriteLib& sprites = SpriteLib::of(this);

    auto* capas = capas_content->add<HBox>("Capas");
    capas->set_separation(10.0f);
    for (std::string_view capa : CapaCatalog::CAPA_ORDER) {
        auto* column = capas->add<VBox>(std::string(capa));
        column->set_separation(3.0f);
        column->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        column
            ->add_child(
                UiText::label(capa_heading(capa, state ? state->capa_piece_count(capa) : 0), UiText::THEME_BASE, UiText::GOLD))
            ->set_name("Heading");
        for (const std::string& id : CapaCatalog::pieces_of(capa)) {
            const CapaPiece* piece = CapaCatalog::get_info(id);
            if (!piece) continue;
            const bool owned = state && state->has_capa_piece(id);
            auto* row = column->add<HBox>(id);
            row->set_separation(5.0f);
            auto* icon = row->add<TextureRect>(nullptr, "Icon");
            icon->set_expand(true);
            icon->set_custom_minimum_size(ICON_SIZE);
            icon->set_stretch_mode(StretchMode::KeepAspectCentered);
            icon->set_v_size_flags(SizeFlags::SHRINK_CENTER);
            const std::string key(piece->sprite);
            // A sprite the library lacks leaves the icon blank, but its minimum size still holds
            // the place, so the texts stay aligned.
            if (sprites.has(key)) icon->set_texture(sprites.texture(key));
            icon->set_modulate(owned ? Color::white() : MISSING_TINT);
            auto* text = row->add_child(
                UiText::label(piece_text(*piece, owned), UiText::THEME_BASE, owned ? UiText::CREAM : MISSING_TEXT));
            text->set_name("Text");
            text->set_wrap(true);
            text->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        }
    }

    char heading[96];
    std::snprintf(heading, sizeof heading, "Barnices (%d/%d ranuras)",
                  state ? static_cast<int>(state->barnices_equipped.size()) : 0, GameState::BARNIZ_SLOTS);
    capas_content->add_child(UiText::label(heading, UiText::THEME_BASE, UiText::GOLD))->set_name("BarnicesHeading");
    // Returning here leaves varnish_buttons empty, and focus_first_control then falls back to the
    // back button.
    if (!state || state->barnices.empty()) {
        auto* note = capas_content->add_child(UiText::label(NO_BARNICES_TEXT, UiText::THEME_BASE, NOTE_TEXT));
        note->set_name("NoBarnices");
        note->set_wrap(true);
        return;
    }
    // The order of the owned list becomes that of varnish_buttons, whose first entry takes the
    // focus when the page opens.
    for (const std::string& id : state->barnices) {
        // The mark is fixed when the button is made, so a toggle shows up only through another
        // rebuild.
        const std::string text = std::string(state->has_barniz_equipped(id) ? "[Equipado] " : "[ ] ") +
                                 BarnizCatalog::display_name(id) + " — " + BarnizCatalog::effect_text(id);
        auto* b = capas_content->add<Button>(text, "Barniz_" + id);
        b->set_align(TextAlign::Left);
        b->set_wrap(true);
        b->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        // toggle_barniz receives a reference to the id held by this slot and reads it again after
        // rebuild_capas has detached the button. That works because discarded_ keeps the old
        // button alive until the end of the frame; freeing it at once would leave the reference
        // dangling.
        b->pressed.connect(this, [this, id] {
            if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
            toggle_barniz(id);
        });
        // Lets toggle_barniz find the new button by its id and give it the focus that the detached
        // one had.
        varnish_buttons.emplace_back(id, b);
    }
}

}  // namespace kelvo
