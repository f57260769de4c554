/*
 * Answers questions about the capa pieces from one constant table, scanned from the top on each
 * call. get_info is the shared lookup: has, capa_of, sprite_key and banner_text go through it and
 * differ in what they do with a null result. Row order is visible outside, since all_ids and
 * pieces_of list ids as they meet them. The table is constant and lasts for the whole run, so row
 * pointers and references stay valid, while the text functions hand out their own copies.
 */
#include "game/records/capa_catalog.h"

#include "game/records/id_words.h"

namespace kelvo {

namespace {

// Rows are filled by position, in the order CapaPiece declares its fields. All of those are string
// views, so swapping two fields there would still compile and put texts in the wrong place. A row
// too many fails to compile; a row too few leaves one with an empty id, which has("") would then
// find.
constexpr std::array<CapaPiece, CapaCatalog::COUNT> PIECES = {{
    {"impasto_cabeza", "impasto", "cabeza", "Cabeza", "dorada", "Retablo de pan de oro", "Capa Impasto — cabeza",
     "Trazo económico (−1 al coste de Pigmento, mín. 1)", "Capa Impasto — cabeza: trazo económico",
     "objetos/capa_impasto_cabeza"},
    {"impasto_cuerpo", "impasto", "cuerpo", "Cuerpo", "coloso_fresco", "Muro de fresco en ruinas", "Capa Impasto — cuerpo",
     "Reduce el daño recibido ≥ 2 en 1 (mín. 1)", "Capa Impasto — cuerpo: reduce el daño recibido",
     "objetos/capa_impasto_cuerpo"},
    {"impasto_brazos", "impasto", "brazos", "Brazos", "fauvo", "Selva de colores imposibles", "Capa Impasto — brazos",
     "El disparo cargado deja un charco que daña", "Capa Impasto — brazos: disparo cargado con charco",
     "objetos/capa_impasto_brazos"},
    {"impasto_piernas", "impasto", "piernas", "Piernas", "grisalla", "Barco fantasma monocromo", "Capa Impasto — piernas",
     "Espátula pesada (+1 daño y onda en 3.er golpe y aéreo)", "Capa Impasto — piernas: espátula pesada",
     "objetos/capa_impasto_piernas"},
    {"veladura_cabeza", "veladura", "cabeza", "Cabeza", "musa_rota", "Catedral de vitrales", "Capa Veladura — cabeza",
     "Dash aéreo doble (2 por salto con las piernas)", "Capa Veladura — cabeza: dash aéreo doble",
     "objetos/capa_veladura_cabeza"},
    {"veladura_cuerpo", "veladura", "cuerpo", "Cuerpo", "acuarela", "Puerto que se destiñe", "Capa Veladura — cuerpo",
     "Instantes de transparencia (esquiva) al iniciar el dash", "Capa Veladura — cuerpo: instantes de transparencia",
     "objetos/capa_veladura_cuerpo"},
    {"veladura_brazos", "veladura", "brazos", "Brazos", "puntillista", "Jardín de puntos de luz", "Capa Veladura — brazos",
     "Mejor agarre en paredes (deslizamiento más lento)", "Capa Veladura — brazos: mejor agarre en paredes",
     "objetos/capa_veladura_brazos"},
    // The legs piece is drawn as the boots image, hence its sprite key.
    {"veladura_piernas", "veladura", "piernas", "Piernas", "carboncillo", "Estudio de bocetos infinito",
     "Capa Veladura — piernas", "Dash en el aire (1 por salto)", "Capa Veladura — piernas: dash en el aire",
     "objetos/capa_veladura_botas"},
}};

// Dereferenced unchecked: FALLBACK_PIECE must stay the id of a row in PIECES, so rename both
// together.
const CapaPiece& fallback() { return *CapaCatalog::get_info(CapaCatalog::FALLBACK_PIECE); }

}  // namespace

const std::array<CapaPiece, CapaCatalog::COUNT>& CapaCatalog::pieces() { return PIECES; }

std::vector<std::string> CapaCatalog::all_ids() {
    std::vector<std::string> out;
    out.reserve(PIECES.size());
    for (const CapaPiece& p : PIECES) out.emplace_back(p.id);
    return out;
}

bool CapaCatalog::has(std::string_view piece_id) { return get_info(piece_id) != nullptr; }

const CapaPiece* CapaCatalog::get_info(std::string_view piece_id) {
    for (const CapaPiece& p : PIECES) {
        if (p.id == piece_id) return &p;
    }
    return nullptr;
}

std::vector<std::string> CapaCatalog::pieces_of(std::string_view capa_id) {
    std::vector<std::string> out;
    for (const CapaPiece& p : PIECES) {
        if (p.capa == capa_id) out.emplace_back(p.id);
    }
    return out;
}

std::string CapaCatalog::capa_of(std::string_view piece_id) {
    const CapaPiece* p = get_info(piece_id);
    return p ? std::string(p->capa) : std::string();
}

std::string CapaCatalog::capa_title(std::string_view capa_id) {
    // The two arrays are matched by index: "veladura" is found at 1 and takes CAPA_TITLES[1],
    // "Capa Veladura". A new capa needs its entry at the same place in both.
    for (size_t i = 0; i < CAPA_ORDER.size(); ++i) {
        if (CAPA_ORDER[i] == capa_id) return std::string(CAPA_TITLES[i]);
    }
    return words_from_id(capa_id);
}

std::string CapaCatalog::sprite_key(std::string_view piece_id) {
    const CapaPiece* p = get_info(piece_id);
    // An unknown id gives "objetos/capa_veladura_botas", never an empty key.
    return std::string(p ? p->sprite : fallback().sprite);
}

std::string CapaCatalog::banner_text(std::string_view piece_id) {
    const CapaPiece* p = get_info(piece_id);
    return std::string(p ? p->banner : fallback().banner);
}

}  // namespace kelvo
