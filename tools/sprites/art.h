#pragma once
// The descriptions of every sprite, one function per painting folder. Each returns the figure
// for a key's name, or a figure of zero width when the folder has no such name.
#include <string>

#include "tools/sprites/figure.h"

namespace kelvo::paint {

Figure art_heroe(const std::string& name);                              // folders "heroe" and "heroe_extra"
Figure art_taller(const std::string& folder, const std::string& name);  // "goma", "enemigos", "objetos"
Figure art_acuarela(const std::string& name);
Figure art_carboncillo(const std::string& name);
Figure art_musa_rota(const std::string& name);
Figure art_coloso(const std::string& name);
Figure art_fauvo(const std::string& name);
Figure art_grisalla(const std::string& name);
Figure art_puntillista(const std::string& name);
Figure art_dorada(const std::string& name);
Figure art_borron(const std::string& name);

// The look (palette and hand) of each painting, shared by its sprites and its scenery.
Look look_for(const std::string& painting);

// The figure of a sprite key, by its folder; an empty figure for a folder no painting owns.
Figure figure_for(const std::string& folder, const std::string& name);

// An empty figure: the folder does not know the name.
inline Figure unknown_figure() { return Figure(0, 0, Pivot::CENTER, Look{}); }

}  // namespace kelvo::paint
