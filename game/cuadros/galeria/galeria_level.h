#pragma once
// GaleriaLevel: the final gallery played as a level. The painting's own build runs first; on top of
// it the gallery follows the hall of doors in its last room, opens the rematch and final arenas
// outside the room sequence (each from its own room file at the world's origin, with its own door
// and fight), brings the hero back to the hall after a won rematch or a death, and launches the
// ending once Difuso falls.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "game/levels/level_services.h"
#include "game/levels/room_text.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/cuadro_level.h"

namespace kelvo {

class BorronCinematic;
struct CuadroDef;
class GameData;
class BossBase;
class EndingSequence;
class BossEncounter;
class LevelRoom;
class Player;
class RevanchaHub;

class GaleriaLevel : public CuadroLevel {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/galeria/galeria_level";
    static constexpr const char* ID = "galeria";
    static constexpr const char* REMATCH_ROOM_PATH = "game/cuadros/galeria/rooms/sala_revancha.txt";
    static constexpr const char* BORRON_ROOM_PATH = "game/cuadros/galeria/rooms/sala6_borron.txt";
    static constexpr const char* ENDING_SCENE = "game/cuadros/galeria/ending/ending_sequence";
    static constexpr const char* STAGE_MUSIC = "galeria_stage";
    static constexpr const char* BORRON_MUSIC = "borron_boss";
    static constexpr const char* BANNER_FORMAT = "Revancha superada: %s (%d / 8)";
    // Where the boss stands when the arena file has no "J".
    static constexpr Vec2 DEFAULT_BOSS_CELL{1000.0f, 280.0f};
    static constexpr float ARENA_CEILING = 32.0f;
    static constexpr float TRIGGER_INSET = 12.0f;
    static constexpr float ENTRY_INSET = 44.0f;
    static constexpr int ENDING_LAYER = 109;

    GaleriaLevel();
    ~GaleriaLevel() override;

    WeakRef<LevelRoom> active_arena_room;
    std::string active_rematch_id;
    bool in_borron_fight = false;
    WeakRef<RevanchaHub> current_hub;
    bool debug_unlock_borron = false;
    BorronCinematic* borron_cinematic = nullptr;
    // The ending when it plays inside the level (no scene change).
    EndingSequence* ending_sequence = nullptr;
    // The last arena's fight, for tools and tests.
    WeakRef<BossEncounter> arena_encounter;
    WeakRef<BossBase> arena_boss;

    Signal<std::string> rematch_started;
    Signal<std::string> rematch_cleared;
    Signal<BossBase*> borron_started;
    Signal<> final_completed;

    // Opens the rematch arena of a painting; the boss, or null when refused.
    BossBase* enter_rematch(const std::string& cuadro);
    void enter_borron();
    bool arena_open() const { return active_arena_room.get() != nullptr; }

    // The rows of an arena file; empty, with one line saying why, when it is missing, empty or has no
    // "B" door, so nothing is hidden for an arena that cannot open.
    static RoomRows read_arena(const std::string& path, const std::string& packaged_root = {});
    // The boss of a painting's rematch: its own, else (and, with one line, when its own cannot be
    // made) an echo made from its definition.
    static std::unique_ptr<BossBase> rematch_boss(const CuadroDef& def, const GameData& game);
    // Finds the boss cell ("J", the last row holding one wins; its "J"s become ".") and cleans the rows.
    static Vec2 take_boss_cell(RoomRows& rows);

    // An arena as the level opens it, without the level around it: the room built from `rows` (its
    // "J" taken out) under `world`, with its door, `boss` set up in its bounds, the fight ready to
    // start, and the hero at its entry. Services left null keep the room's own (none).
    struct Arena {
        LevelRoom* room = nullptr;
        BossBase* boss = nullptr;
        BossEncounter* encounter = nullptr;
        // The camera's region over the fight.
        Rect2 view;
    };
    static Arena assemble_arena(Node& world, Player& hero, const CuadroRegistry::DefPtr& def, const LevelServicesPtr& services,
                                GameData* game, const std::string& path, const std::string& room_name,
                                std::unique_ptr<BossBase> boss, RoomRows rows);

    // The gallery's fights as the fight finder and its window name them: "revancha_<painting id>" for
    // a rematch, "difuso" for the final fight.
    static constexpr const char* REMATCH_FIGHT_PREFIX = "revancha_";
    static constexpr const char* FINAL_FIGHT_ID = "difuso";
    // Opens one of those fights under `world` (in a tree holding the game data) as the level opens its
    // arena, with the same boss, room name and pattern seed, and starts it; null for an unknown fight
    // or an arena file that cannot open.
    static LevelRoom* open_fight(Node& world, Player& hero, const std::string& fight);

protected:
    void build() override;

private:
    void room_entered();
    BossBase* open_arena(const std::string& path, BossBase* boss_made, const std::string& music, bool final_fight, RoomRows rows);
    void open_borron_arena();
    void arena_cleared(bool final_fight);
    void close_arena(bool to_hub);
    void hero_died();
    void launch_ending();
};

}  // namespace kelvo
