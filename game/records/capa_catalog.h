#pragma once
// CapaCatalog: the fixed table of the two capas, Impasto and Veladura, of four pieces each (head,
// body, arms, legs). Each piece waits on the easel of one painting and gives one lasting ability;
// the table holds the ids and the texts of the upgrades page and the easel's banner.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct CapaPiece {
    std::string_view id;
    std::string_view capa;
    std::string_view slot;
    std::string_view slot_label;
    std::string_view cuadro;  // the painting whose easel holds the piece
    std::string_view cuadro_label;
    std::string_view title;
    std::string_view effect;
    std::string_view banner;
    std::string_view sprite;  // sprite key
};

class CapaCatalog {
public:
    static constexpr std::string_view CAPA_IMPASTO = "impasto";
    static constexpr std::string_view CAPA_VELADURA = "veladura";
    static constexpr std::array<std::string_view, 2> CAPA_ORDER = {CAPA_IMPASTO, CAPA_VELADURA};
    static constexpr std::array<std::string_view, 2> CAPA_TITLES = {"Capa Impasto", "Capa Veladura"};
    static constexpr size_t COUNT = 8;
    // The piece whose values stand in for an unknown piece id.
    static constexpr std::string_view FALLBACK_PIECE = "veladura_piernas";

    // The rows in their fixed order.
    static const std::array<CapaPiece, COUNT>& pieces();
    // A new list of the eight piece ids in order.
    static std::vector<std::string> all_ids();
    static bool has(std::string_view piece_id);
    // The row of the piece, or null.
    static const CapaPiece* get_info(std::string_view piece_id);
    // The pieces of a capa in order; empty for an id that is no capa.
    static std::vector<std::string> pieces_of(std::string_view capa_id);
    // The piece's capa, or "".
    static std::string capa_of(std::string_view piece_id);
    // "Capa Impasto" / "Capa Veladura", or the id capitalised.
    static std::string capa_title(std::string_view capa_id);
    // The piece's sprite key, or that of FALLBACK_PIECE (the veladura boots).
    static std::string sprite_key(std::string_view piece_id);
    // The piece's banner, or that of FALLBACK_PIECE.
    static std::string banner_text(std::string_view piece_id);
};

}  // namespace kelvo
