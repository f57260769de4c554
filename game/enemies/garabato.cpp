/*
 * Gives a Creeper its own record and two walking frames, and leaves the walking to the base.
 */
#include "game/enemies/garabato.h"

#include "game/records/enemy_records.h"

namespace kelvo {

Garabato::Garabato() : Creeper("Garabato") {}

std::string Garabato::data_path() const { return EnemyRecords::path_of("garabato"); }

void Garabato::setup() {
    frames = {"enemigos/garabato1", "enemigos/garabato2"};
    Creeper::setup();
}

}  // namespace kelvo
