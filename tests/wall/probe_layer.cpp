// A would-be file of one game layer reaching up into a layer above it (the header comes in as
// LAYER_PROBE_HEADER). Built with the lower layer's settings it must not compile at all.
#include LAYER_PROBE_HEADER

int probe_layer_back_edge() { return 0; }
