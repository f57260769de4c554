/*
 * Serves the varnish rows from one constant table. Lookups by id all go through get_info, a scan
 * from the first row, and differ only in their answer for an unknown id: false, null, words made
 * from the id, a stock sentence or an empty view. The table never changes, so rows are handed out
 * by reference or pointer without copying.
 */
#include "game/records/barniz_catalog.h"

#include "game/records/id_words.h"

namespace kelvo {

namespace {

// The figures in the texts are only what the player reads, so a change to a bonus must be made
// both here and in the effect class the row names. COUNT fixes the size: one row too many does not
// compile, but one too few leaves a blank last row, whose empty id would match a lookup of "".
constexpr std::array<BarnizInfo, BarnizCatalog::COUNT> ITEMS = {{
    {"iman_gotas", "Imán de gotas", "Atrae gotas de vida y pintura cercanas (4 tiles).",
     "game/player/barnices/barniz_iman_gotas"},
    {"marea_serena", "Marea serena", "Reduce un 20 % el retroceso al recibir daño.", "game/player/barnices/barniz_marea_serena"},
    {"tinta_viva", "Tinta viva", "Recupera +1 de pintura al activar un punto de control.",
     "game/player/barnices/barniz_tinta_viva"},
    {"grafito_firme", "Grafito firme", "+0,04 s de tiempo coyote al dejar una plataforma.",
     "game/player/barnices/barniz_grafito_firme"},
    {"carga_rapida", "Carga rápida", "El Pincel-cañón carga un 25 % más rápido.", "game/player/barnices/barniz_carga_rapida"},
    {"esquirla_larga", "Esquirla larga", "+15 % de alcance en los disparos del Pincel-cañón.",
     "game/player/barnices/barniz_esquirla_larga"},
    {"temple_cal", "Temple de cal", "Carga +25 % más rápida y +0,25 s de invulnerabilidad al recibir daño.",
     "game/cuadros/coloso_fresco/mechanics/barniz_temple_cal"},
    {"mortero_recio", "Mortero recio", "Reduce un 20 % el tiempo de recuperación tras recibir daño.",
     "game/player/barnices/barniz_mortero_recio"},
    {"pulso_fauve", "Pulso fauve", "+10 % de probabilidad de gotas de vida al vencer enemigos.",
     "game/player/barnices/barniz_pulso_fauve"},
    {"lastre_firme", "Lastre firme", "Mitad de arrastre en cubiertas basculantes y −15 % de retroceso.",
     "game/cuadros/grisalla/mechanics/barniz_lastre_firme"},
    {"bruma_protectora", "Bruma protectora", "+0,25 s de invulnerabilidad extra al reaparecer.",
     "game/player/barnices/barniz_bruma_protectora"},
    {"pulso_luz", "Pulso de luz", "+1 de vida máxima mientras está equipado.",
     "game/cuadros/puntillista/mechanics/barniz_pulso_luz"},
    {"punto_fino", "Punto fino", "+0,04 s de búfer de salto antes de aterrizar.", "game/player/barnices/barniz_punto_fino"},
    {"pan_de_oro", "Pan de oro", "Regenera +1 de pintura cada 4 s y acorta un 25 % el enfriamiento del dash.",
     "game/cuadros/dorada/mechanics/barniz_pan_de_oro"},
    {"aureola_calida", "Aureola cálida", "+15 % de probabilidad de gotas de pintura al vencer enemigos.",
     "game/player/barnices/barniz_aureola_calida"},
}};

}  // namespace

const std::array<BarnizInfo, BarnizCatalog::COUNT>& BarnizCatalog::items() { return ITEMS; }

std::vector<std::string> BarnizCatalog::all_ids() {
    std::vector<std::string> out;
    out.reserve(ITEMS.size());
    for (const BarnizInfo& row : ITEMS) out.emplace_back(row.id);
    return out;
}

bool BarnizCatalog::has(std::string_view id) { return get_info(id) != nullptr; }

// Ids must match exactly, case included, and the first match wins, so a repeated id would hide the
// later row. The pointer leads into the static table: it stays valid for the whole run and is not
// the caller's to delete.
const BarnizInfo* BarnizCatalog::get_info(std::string_view id) {
    for (const BarnizInfo& row : ITEMS) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

std::string BarnizCatalog::display_name(std::string_view id) {
    const BarnizInfo* row = get_info(id);
    // The stored name holds accents and joining words that the id lacks: "iman_gotas" gives "Imán
    // de gotas".
    return row ? std::string(row->name) : words_from_id(id);
}

std::string BarnizCatalog::effect_text(std::string_view id) {
    const BarnizInfo* row = get_info(id);
    return std::string(row ? row->effect : FALLBACK_EFFECT);
}

std::string_view BarnizCatalog::effect_class(std::string_view id) {
    const BarnizInfo* row = get_info(id);
    // The view of a known row points at a string literal and so never dangles. The one for an
    // unknown id has a null data pointer, so test empty() before using it as a C string.
    return row ? row->effect_class : std::string_view{};
}

}  // namespace kelvo
