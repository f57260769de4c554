/* The one implementation of the Ogg Vorbis decoder for the audio tools. */
#include <stb_vorbis.h>
