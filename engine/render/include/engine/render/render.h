#pragma once
// The render module's public header. Game code draws through Canvas in CanvasItem::draw() and
// places Sprite2D, Camera2D, ParallaxLayer and RenderTarget nodes; only this module touches GL.
#include "engine/render/camera2d.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
