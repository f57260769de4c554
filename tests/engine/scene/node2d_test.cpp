/*
 * Checks what a Node2D takes from its ancestors: position and scale, z index, colour and
 * visibility. Small trees are built under a SceneTree root and the combined values compared with
 * hand-computed ones.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

using namespace kelvo;

TEST(Node2D, GlobalTransformsAndTopLevel) {
    SceneTree tree;
    auto* a = tree.root()->add<Node2D>("A");
    a->set_position({100, 50});
    a->set_scale({2, 2});
    auto* b = a->add<Node2D>("B");
    b->set_position({10, 0});
    // The parent's scale applies to the child's offset: 100 + 10 * 2 = 120.
    EXPECT_EQ(b->global_position(), (Vec2{120, 50}));
    b->set_global_position({140, 60});
    // Setting a global position solves for the local one: (140 - 100) / 2 = 20 and (60 - 50) / 2 =
    // 5.
    EXPECT_NEAR(b->position().x, 20, 1e-4f);
    EXPECT_NEAR(b->position().y, 5, 1e-4f);
    Vec2 local = b->to_local({140, 60});
    EXPECT_NEAR(local.x, 0, 1e-4f);
    auto* top = a->add<Node2D>("Top");
    top->set_top_level(true);
    top->set_position({5, 5});
    EXPECT_EQ(top->global_position(), (Vec2{5, 5}));
}

TEST(Node2D, ZModulateAndVisibilityInherit) {
    SceneTree tree;
    auto* layer = tree.root()->add<CanvasLayer>("Capa", 2);
    auto* a = layer->add<Node2D>("A");
    a->set_z_index(5);
    a->set_modulate(Color{0.5f, 1, 1, 1});
    auto* b = a->add<Node2D>("B");
    b->set_z_index(2);
    b->set_modulate(Color{1, 0.5f, 1, 0.5f});
    EXPECT_EQ(b->effective_z(), 7);
    b->set_z_as_relative(false);
    EXPECT_EQ(b->effective_z(), 2);
    // Colours multiply channel by channel, alpha included.
    EXPECT_TRUE(b->global_modulate().is_equal_approx(Color{0.5f, 0.5f, 1, 0.5f}));
    int changes = 0;
    a->visibility_changed.connect([&] { ++changes; });
    a->hide();
    EXPECT_FALSE(b->is_visible_in_tree());
    EXPECT_TRUE(b->is_visible());
    layer->set_visible(false);
    a->show();
    EXPECT_FALSE(b->is_visible_in_tree());
    // One change for hide and one for show; hiding the layer does not emit the signal on its
    // child.
    EXPECT_EQ(changes, 2);
}
