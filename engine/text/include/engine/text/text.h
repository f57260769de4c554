#pragma once
// The text module's public header: fonts, layout and UTF-8 helpers. Drawing lives in engine/render.
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
