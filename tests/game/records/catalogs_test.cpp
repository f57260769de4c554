/*
 * Checks two static lookup tables by asking for ids they hold and ids they don't. A known id must
 * give its own text, while an unknown one must still give something a screen can show, except
 * where a null row or an empty string reports the absence. The exact counts and the first and last
 * ids are pinned, so adding or moving rows means updating the numbers here.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/records/barniz_catalog.h"
#include "game/records/capa_catalog.h"

using namespace kelvo;

using Ids = std::vector<std::string>;

TEST(BarnizCatalog, RowsAnswerByIdAndUnknownIdsGetReadableFallbacks) {
    EXPECT_EQ(BarnizCatalog::all_ids().size(), 15u);
    EXPECT_EQ(BarnizCatalog::all_ids().front(), "iman_gotas");
    EXPECT_EQ(BarnizCatalog::all_ids().back(), "aureola_calida");
    EXPECT_EQ(BarnizCatalog::display_name("pulso_luz"), "Pulso de luz");
    EXPECT_EQ(BarnizCatalog::effect_text("grafito_firme"), "+0,04 s de tiempo coyote al dejar una plataforma.");
    EXPECT_TRUE(BarnizCatalog::has("marea_serena"));
    EXPECT_EQ(BarnizCatalog::get_info("nada"), nullptr);

    // The fallback name is built from the id itself: underscores become spaces and each word gets
    // a capital, so "doble_salto" reads "Doble Salto".
    EXPECT_FALSE(BarnizCatalog::has("doble_salto"));
    EXPECT_EQ(BarnizCatalog::display_name("doble_salto"), "Doble Salto");
    EXPECT_EQ(BarnizCatalog::effect_text("doble_salto"), "Mejora modesta equipable.");
}

TEST(BarnizCatalog, AllIdsIsACopyWithoutRepeats) {
    Ids ids = BarnizCatalog::all_ids();
    // A set drops repeats, so it is as large as the list only when no id occurs twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    ids.clear();
    EXPECT_EQ(BarnizCatalog::all_ids().size(), 15u);
}

TEST(CapaCatalog, PiecesBelongToTheirCapasInOrder) {
    EXPECT_EQ(CapaCatalog::pieces_of("veladura"),
              (Ids{"veladura_cabeza", "veladura_cuerpo", "veladura_brazos", "veladura_piernas"}));
    EXPECT_EQ(CapaCatalog::pieces_of("impasto").size(), 4u);
    EXPECT_TRUE(CapaCatalog::pieces_of("bufanda").empty());
    EXPECT_EQ(CapaCatalog::capa_of("impasto_brazos"), "impasto");
    EXPECT_EQ(CapaCatalog::capa_of("nada"), "");
    EXPECT_EQ(CapaCatalog::capa_title("veladura"), "Capa Veladura");
    EXPECT_EQ(CapaCatalog::capa_title("bufanda"), "Bufanda");
    EXPECT_EQ(CapaCatalog::get_info("veladura_cuerpo")->cuadro, "acuarela");
}

TEST(CapaCatalog, UnknownPiecesBorrowTheVeladuraBoots) {
    // The key ends in "botas" although the piece id ends in "piernas", so it can't be derived from
    // the id alone.
    EXPECT_EQ(CapaCatalog::sprite_key("veladura_piernas"), "objetos/capa_veladura_botas");
    EXPECT_EQ(CapaCatalog::sprite_key("impasto_cabeza"), "objetos/capa_impasto_cabeza");
    EXPECT_EQ(CapaCatalog::sprite_key("nada"), "objetos/capa_veladura_botas");
    EXPECT_EQ(CapaCatalog::banner_text("nada"), "Capa Veladura — piernas: dash en el aire");
    EXPECT_EQ(CapaCatalog::banner_text("impasto_cuerpo"), "Capa Impasto — cuerpo: reduce el daño recibido");
    Ids ids = CapaCatalog::all_ids();
    ids.pop_back();
    EXPECT_EQ(CapaCatalog::all_ids().size(), 8u);
}
