/*
 * Chooses the style, tints and outline widths of a painting from its name. look_for starts from
 * the defaults in Look and each branch overwrites only some fields, so changing a default also
 * changes every branch that does not set that field.
 */
#include "tools/sprites/art.h"

namespace kelvo::paint {

// A name that matches no branch is not reported; it returns the defaults as they are.
Look look_for(const std::string& p) {
    Look k;
    // These three values equal the current defaults of Look. Setting them here keeps this group
    // unchanged if those defaults are edited.
    if (p == "heroe" || p == "taller" || p == "objetos" || p == "enemigos") {
        k.style = Style::OIL;
        k.shadow = hex("3a2a5a");
        k.light = hex("ffe6b8");
    } else if (p == "acuarela") {
        k.style = Style::WASH;
        k.ink = hex("1d3d5e");
        k.shadow = hex("2b4f8a");
        k.light = hex("f4f1e6");
        k.ink_width = 0.7f;
        k.inner_ink = 0.35f;
        k.rough = 0.8f;
    } else if (p == "carboncillo") {
        k.style = Style::CHARCOAL;
        k.ink = hex("121212");
        k.shadow = hex("2a2a2a");
        k.light = hex("f0ece2");
        k.ink_width = 1.1f;
        k.inner_ink = 0.6f;
        k.rough = 0.9f;
        k.grain = 0.09f;
    } else if (p == "musa_rota") {
        k.style = Style::GLASS;
        k.ink = hex("140e1e");
        k.light = hex("fff2c8");
        k.shadow = hex("20143c");
        // All four slots are replaced together; a slot left out would keep its default colour
        // beside the new ones.
        k.accents[0] = hex("c8243c");
        k.accents[1] = hex("2456c8");
        k.accents[2] = hex("e8b828");
        k.accents[3] = hex("2a9a5a");
        k.inner_ink = 0.7f;
    } else if (p == "coloso_fresco") {
        k.style = Style::FRESCO;
        k.ink = hex("3a2418");
        k.shadow = hex("6a4a5a");
        k.light = hex("fff0d8");
        k.grain = 0.08f;
        k.rough = 0.7f;
    } else if (p == "fauvo") {
        k.style = Style::FAUVE;
        k.ink = hex("2a1060");
        k.shadow = hex("1a7a6a");
        k.light = hex("ffd23a");
        k.accents[0] = hex("ff2a6a");
        k.accents[1] = hex("2ad0ff");
        k.accents[2] = hex("9aff2a");
        k.accents[3] = hex("ff8a1a");
        // This is the only branch that changes the brush width, from the default 1.6 to 2.2
        // display pixels.
        k.stroke_width = 2.2f;
        k.ink_width = 1.15f;
        k.inner_ink = 0.7f;
    } else if (p == "grisalla") {
        // Accents and outline widths are not set here, so the Look still carries the default
        // coloured accents.
        k.style = Style::GRISAILLE;
        k.ink = hex("16181e");
        k.shadow = hex("2a3040");
        k.light = hex("e8ecf2");
    } else if (p == "puntillista") {
        k.style = Style::DOTS;
        k.ink = hex("2a2a6a");
        k.shadow = hex("4a5ab8");
        k.light = hex("fff4b0");
        k.accents[0] = hex("2886e8");
        k.accents[1] = hex("f0d020");
        k.accents[2] = hex("e84a8a");
        k.accents[3] = hex("3ab858");
        k.ink_width = 0.8f;
        k.inner_ink = 0.4f;
    } else if (p == "dorada") {
        k.style = Style::GOLD;
        k.ink = hex("2a1406");
        k.shadow = hex("5a1a2a");
        k.light = hex("fff2c0");
    } else if (p == "borron" || p == "galeria") {
        // Two names share this look, so an edit made for one shows in the other.
        k.style = Style::INK;
        k.ink = hex("05030c");
        k.shadow = hex("0a0618");
        k.light = hex("d8d0ff");
        k.accents[0] = hex("c83a5a");
        k.accents[1] = hex("3a8ad8");
        k.accents[2] = hex("e8c040");
        k.accents[3] = hex("6ad87a");
        k.ink_width = 1.1f;
    }
    return k;
}

}  // namespace kelvo::paint
