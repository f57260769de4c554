// A room's baked tiles: its picture exactly as the tile shader painted it. The layer's tint does
// not colour it, as it never coloured the tiles painted directly (that shader reads the vertex
// colour as the cell, not as a colour).
void main() { frag_color = texture(u_texture, v_uv); }
