#pragma once
// What level code needs from the rest of the game: the saved progress it reads and records, the
// sounds it plays and the reduced-motion choice. Rooms, props, the hero, weapons, enemies, bosses
// and the paintings' own pieces reach these only through this interface: the runner holds the real
// one (over the tree's services) and hands it to its hero and rooms, which hand it to what they
// place, and a weapon takes its shooter's; tests hand a fake. Screens and cinematics, which are no
// level code, find each service by its own `of()`.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"

namespace kelvo {

class Node;
class SceneTree;

class LevelServices {
public:
    virtual ~LevelServices() = default;

    // --- saved progress ---
    // There is saved progress to read and write (false in tools and bare tests).
    virtual bool has_progress() const = 0;
    virtual bool has_barniz(const std::string& barniz_id) const = 0;
    // Gives a varnish a rescued sketch carries (and equips it in a free slot).
    virtual void grant_barniz(const std::string& barniz_id) = 0;
    virtual bool is_boceto_lost(const std::string& boceto_id) const = 0;
    // A sketch erased before its rescue stays lost for this run of the game.
    virtual void lose_boceto(const std::string& boceto_id) = 0;
    virtual bool has_capa_piece(const std::string& piece_id) const = 0;
    virtual void grant_capa_piece(const std::string& piece_id) = 0;
    virtual void mark_defeated(const std::string& boss_id) = 0;
    virtual void grant_pigment(const std::string& pigment) = 0;
    virtual void mark_intro_cleared(double seconds, int deaths) = 0;
    // The gallery's rematches: one painting's won, and every selectable painting's.
    virtual bool is_rematch_cleared(const std::string& /*cuadro_id*/) const { return false; }
    virtual bool all_rematches_cleared() const { return false; }

    // --- sound and motion ---
    virtual void sfx(const std::string& id, double pitch) = 0;
    void sfx(const std::string& id) { sfx(id, 1.0); }
    // A named loop on or off; asking again for what already is changes nothing.
    virtual void loop(const std::string& /*id*/, bool /*on*/) {}
    virtual bool reduce_motion() const = 0;
    // Runs `changed` after each change of the reduced-motion choice while `owner` lives (the link it
    // gives back cuts it sooner). Services whose choice never changes never run it.
    virtual Connection follow_motion(Node& /*owner*/, std::function<void()> /*changed*/) { return {}; }
    // A spoken line with its subtitles, when the audio catalogue knows the id; nothing otherwise.
    virtual void voice(const std::string& /*id*/) {}

    // Services that answer "nothing": no progress, silence, motion allowed. Stateless and shared,
    // so an object placed outside a level (a bare test, a tool) can always call through it.
    static const std::shared_ptr<LevelServices>& none();
};

using LevelServicesPtr = std::shared_ptr<LevelServices>;

// The real services: the saved progress, the audio and the settings of a scene tree, looked up at
// each call so a service added or replaced later is still found.
class TreeLevelServices : public LevelServices {
public:
    explicit TreeLevelServices(SceneTree& tree) : tree_(tree) {}

    bool has_progress() const override;
    bool has_barniz(const std::string& barniz_id) const override;
    void grant_barniz(const std::string& barniz_id) override;
    bool is_boceto_lost(const std::string& boceto_id) const override;
    void lose_boceto(const std::string& boceto_id) override;
    bool has_capa_piece(const std::string& piece_id) const override;
    void grant_capa_piece(const std::string& piece_id) override;
    void mark_defeated(const std::string& boss_id) override;
    void grant_pigment(const std::string& pigment) override;
    void mark_intro_cleared(double seconds, int deaths) override;
    bool is_rematch_cleared(const std::string& cuadro_id) const override;
    bool all_rematches_cleared() const override;
    void sfx(const std::string& id, double pitch) override;
    using LevelServices::sfx;
    void loop(const std::string& id, bool on) override;
    bool reduce_motion() const override;
    Connection follow_motion(Node& owner, std::function<void()> changed) override;
    void voice(const std::string& id) override;

private:
    SceneTree& tree_;
};

}  // namespace kelvo
