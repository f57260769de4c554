/*
 * Checks how nodes enter and leave a tree, how they are named and found, and what survives a move
 * or a free. ProbeNodes write their callbacks to a shared Journal, whose line order is compared
 * with the expected sequence. Plain nodes are compared by pointer, name or path.
 */
#include <gtest/gtest.h>

#include "probe_node.h"

using namespace kelvo;
using namespace kelvo::test;

TEST(Node, EnterReadyExitOrder) {
    Journal j;  // outlives the tree, which reports exits as it goes
    SceneTree tree;
    auto a = std::make_unique<ProbeNode>("A", &j);
    a->add<ProbeNode>("B", &j);
    a->add<ProbeNode>("C", &j);
    // The subtree is built detached, so nothing is logged until this call brings all three nodes
    // in together. Ownership moves to the tree; raw is kept to free the node later.
    Node* raw = tree.root()->add_child(std::move(a));
    // Enter top-down, ready bottom-up.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"enter:A", "enter:B", "enter:C", "ready:B", "ready:C", "ready:A"}));
    j.lines.clear();
    raw->free_now();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"exit:C", "exit:B", "exit:A"}));
}

TEST(Node, PathLookups) {
    SceneTree tree;
    Node* level = tree.root()->add<Node>("Level");
    Node* world = level->add<Node>("World");
    Node* hero = world->add<Node>("Hero");
    Node* hud = level->add<Node>("Hud");
    struct Case {
        Node* from;
        const char* path;
        Node* want;
    };
    // Paths are walked one segment at a time: from Hero, "../../Hud" goes to World, Level, then
    // Hud. A leading slash starts at the top, where the first name must match the root. Climbing
    // above the root gives null, as an unknown name does.
    const Case cases[] = {
        {level, "World/Hero", hero},
        {hero, "../../Hud", hud},
        {hero, "..", world},
        {hero, ".", hero},
        {hero, "/root/Level/Hud", hud},
        {hud, "/root", tree.root()},
        {level, "World/Nadie", nullptr},
        {hero, "../../../../x", nullptr},
        {hero, "/otro/Level", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from->get_node(c.path), c.want) << c.path;
    EXPECT_EQ(hero->path(), "/root/Level/World/Hero");
    EXPECT_EQ(level->find_child("Hero"), hero);
    // With false only direct children are searched, and Hero is a grandchild of Level.
    EXPECT_EQ(level->find_child("Hero", false), nullptr);
}

TEST(Node, SiblingNamesStayUnique) {
    SceneTree tree;
    Node* a = tree.root()->add<Node>("Shot");
    Node* b = tree.root()->add<Node>("Shot");
    EXPECT_EQ(a->name(), "Shot");
    EXPECT_EQ(b->name(), "Shot2");
    EXPECT_EQ(tree.root()->get_node("Shot2"), b);
    a->free_now();
    EXPECT_EQ(tree.root()->add<Node>("Shot")->name(), "Shot");  // a freed name is free again
    b->set_name("Shot");
    EXPECT_EQ(b->name(), "Shot3");
    b->set_name("Bala");
    EXPECT_EQ(b->name(), "Bala");
    // Shot2 and Shot3 are both unused by now, yet the suffix goes on counting up instead of
    // filling the gap.
    EXPECT_EQ(tree.root()->add<Node>("Shot")->name(), "Shot4");
}

TEST(Node, MoveAndReparentKeepTheNode) {
    Journal j;  // outlives the tree, which reports exits as it goes
    SceneTree tree;
    Node* a = tree.root()->add<Node>("A");
    Node* b = tree.root()->add<Node>("B");
    auto* p = a->add<ProbeNode>("P", &j);
    p->add_to_group("cosas");
    // Drops the enter and ready lines from the first insertion, leaving only what reparent causes.
    j.lines.clear();
    p->reparent(b);
    EXPECT_EQ(p->parent(), b);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"exit:P", "enter:P"}));  // ready runs once only
    EXPECT_EQ(tree.nodes_in_group("cosas"), std::vector<Node*>{p});
    tree.root()->move_child(b, 0);
    EXPECT_EQ(tree.root()->child(0), b);
}

TEST(Node, WeakRefNoticesFree) {
    SceneTree tree;
    Node* n = tree.root()->add<Node>("N");
    WeakRef<Node> ref(n);
    EXPECT_TRUE(ref);
    n->queue_free();
    EXPECT_TRUE(n->is_queued_for_deletion());
    EXPECT_TRUE(ref);  // still alive until the end of the step
    tree.advance(SceneTree::FIXED_DT);
    EXPECT_FALSE(ref);
}

TEST(Node, ChildAddedDuringEnterTreeEntersOnce) {
    struct Parent : ProbeNode {
        using ProbeNode::ProbeNode;
        void enter_tree() override {
            ProbeNode::enter_tree();
            // The guard keeps a second entry into the tree from adding another child. The base
            // call comes first so that the parent's line precedes the child's.
            if (!child_count()) add<ProbeNode>("Hijo", journal);
        }
    };
    Journal j;
    SceneTree tree;
    tree.root()->add<Parent>("Padre", &j);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"enter:Padre", "enter:Hijo", "ready:Hijo", "ready:Padre"}));
}

TEST(Node, NodesAddedWhileAnAncestorIsStillEnteringEnterOnce) {
    // A child that adds a sibling from its enter_tree, and a parent whose entered signal adds a
    // child: each new node is entered by the pass already under way, not a second time.
    struct AddsSibling : ProbeNode {
        using ProbeNode::ProbeNode;
        bool added = false;
        void enter_tree() override {
            ProbeNode::enter_tree();
            if (!added) parent()->add<ProbeNode>("Hermano", journal);
            added = true;
        }
    };
    Journal j;
    SceneTree tree;
    auto parent = std::make_unique<ProbeNode>("Padre", &j);
    ProbeNode* raw = parent.get();
    raw->add<AddsSibling>("Hijo", &j);
    // The signal fires before the children are entered, so Tardio is appended behind Hijo. Hijo
    // then enters and appends Hermano, which gives the order Hijo, Tardio, Hermano.
    raw->tree_entered.connect([raw, &j] { raw->add<ProbeNode>("Tardio", &j); });
    tree.root()->add_child(std::move(parent));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"enter:Padre", "enter:Hijo", "enter:Tardio", "enter:Hermano", "ready:Hijo",
                                                 "ready:Tardio", "ready:Hermano", "ready:Padre"}));
}
