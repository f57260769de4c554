#pragma once
// Stand-ins for what a level asks of the game: a fake that records every call and answers from its
// fields, and the real tree services with the sounds recorded on the way through.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/levels/level_services.h"

namespace kelvo::test {

class FakeLevelServices : public LevelServices {
public:
    bool progress = false;
    bool reduced = false;
    std::vector<std::string> barnices;
    std::vector<std::string> pieces;
    std::vector<std::string> lost;
    std::vector<std::string> sounds;
    // Loops asked for, as "on viento" or "off viento".
    std::vector<std::string> loops;
    std::vector<std::string> rematches;
    bool all_rematches = false;
    // Every progress write, as "mark_defeated goma", "grant_pigment lavado", ...
    std::vector<std::string> calls;

    bool has_progress() const override { return progress; }
    bool has_barniz(const std::string& id) const override { return holds(barnices, id); }
    void grant_barniz(const std::string& id) override { calls.push_back("grant_barniz " + id); }
    bool is_boceto_lost(const std::string& id) const override { return holds(lost, id); }
    void lose_boceto(const std::string& id) override { calls.push_back("lose_boceto " + id); }
    bool has_capa_piece(const std::string& id) const override { return holds(pieces, id); }
    void grant_capa_piece(const std::string& id) override { calls.push_back("grant_capa_piece " + id); }
    void mark_defeated(const std::string& id) override { calls.push_back("mark_defeated " + id); }
    void grant_pigment(const std::string& id) override { calls.push_back("grant_pigment " + id); }
    void mark_intro_cleared(double seconds, int deaths) override {
        char buf[64];
        std::snprintf(buf, sizeof buf, "mark_intro_cleared %.3f %d", seconds, deaths);
        calls.push_back(buf);
    }
    bool is_rematch_cleared(const std::string& id) const override { return holds(rematches, id); }
    bool all_rematches_cleared() const override { return all_rematches; }
    void sfx(const std::string& id, double) override { sounds.push_back(id); }
    using LevelServices::sfx;
    void loop(const std::string& id, bool on) override { loops.push_back((on ? "on " : "off ") + id); }
    bool reduce_motion() const override { return reduced; }
    Connection follow_motion(Node& owner, std::function<void()> changed) override {
        return motion_changed.connect(&owner, std::move(changed));
    }
    // The player switches reduced motion: every follower hears it.
    void set_reduced(bool on) {
        reduced = on;
        motion_changed.emit();
    }
    Signal<> motion_changed;

private:
    static bool holds(const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

// The tree's own services, with every sound also written down.
class RecordingTreeServices : public TreeLevelServices {
public:
    explicit RecordingTreeServices(SceneTree& tree) : TreeLevelServices(tree) {}
    void sfx(const std::string& id, double pitch) override {
        sounds.push_back(id);
        TreeLevelServices::sfx(id, pitch);
    }
    using LevelServices::sfx;
    std::vector<std::string> sounds;
};

}  // namespace kelvo::test
