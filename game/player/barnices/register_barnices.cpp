/*
 * Binds each effect class to its own CLASS_ID in the registry, so that the hero can make an
 * equipped varnish's node from a string without naming the class.
 */
#include "game/player/barnices/register_barnices.h"

#include "engine/app/class_registry.h"
#include "game/player/barnices/barniz_aureola_calida.h"
#include "game/player/barnices/barniz_bruma_protectora.h"
#include "game/player/barnices/barniz_carga_rapida.h"
#include "game/player/barnices/barniz_esquirla_larga.h"
#include "game/player/barnices/barniz_grafito_firme.h"
#include "game/player/barnices/barniz_iman_gotas.h"
#include "game/player/barnices/barniz_marea_serena.h"
#include "game/player/barnices/barniz_mortero_recio.h"
#include "game/player/barnices/barniz_pulso_fauve.h"
#include "game/player/barnices/barniz_punto_fino.h"
#include "game/player/barnices/barniz_tinta_viva.h"

namespace kelvo {

// A new effect needs its include above and a line here. Class and id must come from the same type:
// the id is a plain string, so a mismatched pair would still compile. Run this before a Player
// gets ready, since Player::ready asks for the node of each varnish already equipped.
void register_barnices(ClassRegistry& registry) {
    registry.add<BarnizImanGotas>(BarnizImanGotas::CLASS_ID);
    registry.add<BarnizMareaSerena>(BarnizMareaSerena::CLASS_ID);
    registry.add<BarnizTintaViva>(BarnizTintaViva::CLASS_ID);
    registry.add<BarnizGrafitoFirme>(BarnizGrafitoFirme::CLASS_ID);
    registry.add<BarnizCargaRapida>(BarnizCargaRapida::CLASS_ID);
    registry.add<BarnizEsquirlaLarga>(BarnizEsquirlaLarga::CLASS_ID);
    registry.add<BarnizMorteroRecio>(BarnizMorteroRecio::CLASS_ID);
    registry.add<BarnizPulsoFauve>(BarnizPulsoFauve::CLASS_ID);
    registry.add<BarnizBrumaProtectora>(BarnizBrumaProtectora::CLASS_ID);
    registry.add<BarnizPuntoFino>(BarnizPuntoFino::CLASS_ID);
    registry.add<BarnizAureolaCalida>(BarnizAureolaCalida::CLASS_ID);
}

}  // namespace kelvo
