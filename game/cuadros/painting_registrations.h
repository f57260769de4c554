#pragma once
// The registration function of every painting folder that holds code. Each is defined in its own
// folder (game/cuadros/<id>/register_<id>.cpp) and called from the one list in
// game/register_all.cpp; declaring them here keeps that list from including a painting's headers.

namespace kelvo {

class ClassRegistry;

void register_coloso_fresco(ClassRegistry& registry);
void register_dorada(ClassRegistry& registry);
void register_puntillista(ClassRegistry& registry);
void register_ejemplo(ClassRegistry& registry);
void register_fauvo(ClassRegistry& registry);
void register_grisalla(ClassRegistry& registry);
void register_galeria(ClassRegistry& registry);
void register_musa_rota(ClassRegistry& registry);

}  // namespace kelvo
