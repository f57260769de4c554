#pragma once
// The renderer reads and writes pixels through the engine's one image type.
#include "engine/io/image.h"
