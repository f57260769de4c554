/*
 * Gives Creeper the charquito record path and two frame names, stored before Creeper::setup() so
 * it finds them there.
 */
#include "game/enemies/charquito.h"

#include "game/records/enemy_records.h"

namespace kelvo {

Charquito::Charquito() : Creeper("Charquito") {}

std::string Charquito::data_path() const { return EnemyRecords::path_of("charquito"); }

void Charquito::setup() {
    frames = {"enemigos/charquito1", "enemigos/charquito2"};
    Creeper::setup();
}

}  // namespace kelvo
