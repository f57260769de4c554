#pragma once
// What every replay of the route finder's kept routes does alike. The routes were proven in rooms
// without their enemies, from a hero standing at each room's entry: a replay takes the enemies out
// of every room the level has loaded (a room built again after a death too) and, at the end of each
// pan, stops what the game would carry across it (a dash that reached the exit would go on dashing,
// and the next route would start from somewhere else).

namespace kelvo {

class LevelRunner;
class LevelHero;

void free_loaded_enemies(LevelRunner& runner);
void stand_for_next_route(LevelHero& hero);

}  // namespace kelvo
