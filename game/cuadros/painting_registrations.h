#pragma once
// The registration function of every painting folder, one each, defined in that folder
// (game/cuadros/<id>/register_<id>.cpp) and called from the one list in game/register_all.cpp;
// declaring them here keeps that list from including a painting's headers. In the stage order,
// then the gallery, then the template a new painting is copied from.

namespace kelvo {

class ClassRegistry;

void register_taller(ClassRegistry& registry);
void register_acuarela(ClassRegistry& registry);
void register_carboncillo(ClassRegistry& registry);
void register_musa_rota(ClassRegistry& registry);
void register_coloso_fresco(ClassRegistry& registry);
void register_fauvo(ClassRegistry& registry);
void register_grisalla(ClassRegistry& registry);
void register_puntillista(ClassRegistry& registry);
void register_dorada(ClassRegistry& registry);
void register_galeria(ClassRegistry& registry);
void register_ejemplo(ClassRegistry& registry);

}  // namespace kelvo
