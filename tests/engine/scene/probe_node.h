/*
 * Supplies a node that counts its physics steps and frames, sums their deltas and writes lifecycle
 * callbacks to a Journal as "what:name" lines.
 */
#pragma once
// A node that records what happened to it, for the scene tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace kelvo::test {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
};

class ProbeNode : public Node {
public:
    ProbeNode(std::string name, Journal* j = nullptr) : Node(std::move(name)), journal(j) {}
    // Not owned, and null turns logging off. Otherwise it must outlive the node, because exit_tree
    // still writes to it.
    Journal* journal;
    int physics_steps = 0;
    int frames = 0;
    double physics_time = 0.0;
    double frame_time = 0.0;
    // Runs inside the step, after the counters are updated, so a test can free nodes
    // mid-iteration.
    std::function<void()> on_physics;

    void enter_tree() override { log("enter"); }
    void ready() override { log("ready"); }
    void exit_tree() override { log("exit"); }
    void physics_process(double dt) override {
        ++physics_steps;
        physics_time += dt;
        if (on_physics) on_physics();
    }
    void process(double dt) override {
        ++frames;
        frame_time += dt;
    }

private:
    void log(const char* what) {
        if (journal) journal->add(std::string(what) + ":" + name());
    }
};

}  // namespace kelvo::test
