// Sketches and easels: what touching them grants, what they announce, and a sketch lost to the
// big blot staying lost when the room is built again after a death.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite2d.h"
#include "game/props/boceto.h"
#include "game/props/easel.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

using PickupsTest = test::PropTest;

// Moves the fixture's hero onto sketches and easels and follows what one touch sets off: the grant
// to the hero and to the saved progress, the signal, the sound and the banner. Props notice the
// hero on a step, so a test places him, steps once and then reads the results. The game state
// outlives the rooms, which is how a rebuilt room knows that a sketch was rescued or lost. The id
// search here serves the hero's lists and the saved ones alike.
bool owns(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Builds the same room from the same text as often as a test asks, so any difference between two
// builds comes from the game state.
class SketchTest : public test::PropTest {
protected:
    // A floor along row 5, the sketch in column 6, the hero standing in column 1.
    LevelRoom* build() {
        RoomRows rows = grid(10, 6, {{{6, 4}, 'O'}});
        rows[5] = std::string(10, '#');
        // The sketch's id is made from this path: "taller/sala_boceto.txt" gives
        // "boceto_taller_sala_boceto", the id that a loss is recorded under.
        LevelRoom* room = add_room(rows, "taller/sala_boceto.txt");
        hero->place_at(Vec2{24, 60});
        return room;
    }
    // Null when the room placed no sketch, which the rebuild tests rely on.
    Boceto* sketch_of(LevelRoom* room) { return dynamic_cast<Boceto*>(room->boceto.get()); }
    void touch(Boceto* s) { hero->place_at(s->global_position()); }
};

TEST_F(SketchTest, TouchingItGrantsAndEquipsItsVarnishOnceAndAnnouncesIt) {
    LevelRoom* room = build();
    Boceto* sketch = sketch_of(room);
    ASSERT_NE(sketch, nullptr);
    // Tells when the sketch is freed; after that the plain pointer must not be used.
    WeakRef<Node> ref(sketch);
    bool owned_when_signalled = false;
    int rescued = 0;
    sketch->rescued.connect([&] {
        ++rescued;
        // Recorded inside the handler, because a check after the step could not tell whether the
        // grant came before the signal. Listeners may count on the varnish being owned and
        // equipped.
        owned_when_signalled = owns(game_state->barnices, Boceto::BARNIZ) && owns(hero->equipped, Boceto::BARNIZ);
    });
    // The hero stands far off in column 1, so time alone must not rescue it.
    seconds(0.5);
    EXPECT_EQ(rescued, 0);

    touch(sketch);
    step();
    EXPECT_EQ(rescued, 1);
    EXPECT_TRUE(owned_when_signalled);
    EXPECT_TRUE(sketch->was_rescued);
    EXPECT_TRUE(owns(game_state->barnices_equipped, Boceto::BARNIZ));
    EXPECT_EQ(played("pickup_big"), 1u);
    ASSERT_EQ(banner->calls.size(), 1u);
    EXPECT_EQ(banner->calls[0].text, "Boceto rescatado — Barniz «Imán de gotas»");
    EXPECT_DOUBLE_EQ(banner->calls[0].seconds, 2.0);
    EXPECT_FALSE(banner->calls[0].pause);

    // A blot that arrives now finds it rescued; the closing takes 0.6 s, then it is gone.
    sketch->erase();
    // The rescue wins: a late erase neither changes the mode nor records a loss.
    EXPECT_EQ(sketch->mode(), Boceto::Mode::RESCUING);
    EXPECT_FALSE(game_state->is_boceto_lost(sketch->id));
    seconds(0.5);
    ASSERT_NE(ref.get(), nullptr);
    // 0.65 s in all, just past the 0.6 s of closing, while the check at 0.5 s still finds the
    // sketch.
    seconds(0.15);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(rescued, 1);
    EXPECT_EQ(banner->calls.size(), 1u);
    EXPECT_EQ(hero->equipped.size(), 1u);

    // Owning its varnish, the room does not place it again.
    LevelRoom* again = build();
    EXPECT_EQ(sketch_of(again), nullptr);
}

TEST_F(SketchTest, ErasedByTheBlotItIsLostAndARebuiltRoomHasNoSketch) {
    LevelRoom* room = build();
    Boceto* sketch = sketch_of(room);
    ASSERT_NE(sketch, nullptr);
    int erased = 0;
    sketch->erased.connect([&] { ++erased; });
    sketch->erase();
    // The second call must do nothing: the counts below stay at one signal and one sound.
    sketch->erase();
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(played("erase"), 1u);
    EXPECT_TRUE(game_state->is_boceto_lost("boceto_taller_sala_boceto"));
    ASSERT_EQ(banner->calls.size(), 1u);
    EXPECT_EQ(banner->calls[0].text, Boceto::ERASED_TEXT);
    EXPECT_DOUBLE_EQ(banner->calls[0].seconds, 2.5);
    // Touching the fading sketch grants nothing.
    touch(sketch);
    step();
    EXPECT_FALSE(owns(game_state->barnices, Boceto::BARNIZ));
    EXPECT_TRUE(hero->equipped.empty());

    // The hero dies: the room is built again from its text, without the lost sketch, for the
    // rest of this run; the saved progress does not keep the loss.
    room->queue_free();
    // queue_free waits for the step, so the old room is gone before the new one is built.
    step();
    LevelRoom* rebuilt = build();
    EXPECT_EQ(sketch_of(rebuilt), nullptr);
    // Clears the loss held in memory, so the next build places the sketch again.
    game_state->reset_in_memory();
    EXPECT_NE(sketch_of(build()), nullptr);
}

TEST_F(SketchTest, WithEverySlotTakenTheVarnishIsOwnedButNotEquipped) {
    // Three other varnishes take the slots first. The sketch must still be owned and announced,
    // and must not push one of them out.
    for (const char* id : {"a", "b", "c"}) game_state->grant_barniz(id);
    Boceto* sketch = sketch_of(build());
    ASSERT_NE(sketch, nullptr);
    touch(sketch);
    step();
    EXPECT_TRUE(owns(game_state->barnices, Boceto::BARNIZ));
    EXPECT_FALSE(owns(game_state->barnices_equipped, Boceto::BARNIZ));
    ASSERT_EQ(banner->calls.size(), 1u);
    EXPECT_NE(banner->calls[0].text.find("Imán de gotas"), std::string::npos);
}

TEST_F(PickupsTest, WithoutSavedProgressTheSketchStillEquipsAndAnnounces) {
    // Freed before the sketch is made, so the sketch has no saved progress from the start.
    tree.service(GameState::NAME)->free_now();
    auto sketch = std::make_unique<Boceto>();
    // Made by hand and not by a room, so the id and the name for the banner have to be given here.
    sketch->barniz_id = "doble_salto";
    sketch->barniz_name = "Doble salto";
    sketch->player = WeakRef<LevelHero>(hero);
    Boceto* s = static_cast<Boceto*>(world->add_child(std::move(sketch)));
    hero->falls = false;
    hero->place_at(s->global_position());
    step();
    EXPECT_EQ(hero->equipped, (std::vector<std::string>{"doble_salto"}));
    ASSERT_EQ(banner->calls.size(), 1u);
    EXPECT_EQ(banner->calls[0].text, "Boceto rescatado — Barniz «Doble salto»");
    // No banner in the tree: the rescue goes on without one.
    banner->free_now();
    auto other = std::make_unique<Boceto>();
    other->player = WeakRef<LevelHero>(hero);
    // Neither sketch was given a position, so this one lies where the hero already stands and a
    // single step rescues it.
    Boceto* o = static_cast<Boceto*>(world->add_child(std::move(other)));
    step();
    EXPECT_TRUE(o->was_rescued);
}

// Places easels by hand, with the hero parked at (20, 20), out of reach of the default spot at
// (200, 100), and not falling, so he touches one when a test moves him there.
class EaselTest : public test::PropTest {
protected:
    Easel* add_easel(const std::string& piece, Vec2 at = {200, 100}) {
        auto e = std::make_unique<Easel>();
        e->piece_id = piece;
        e->player = WeakRef<LevelHero>(hero);
        e->services = level_services;
        e->set_position(at);
        // Added last: on entering the tree the easel already settles whether its piece is owned,
        // so the piece and the services must be set by then.
        return static_cast<Easel*>(world->add_child(std::move(e)));
    }
    void SetUp() override {
        PropTest::SetUp();
        hero->falls = false;
        hero->place_at(Vec2{20, 20});
    }
};

TEST_F(EaselTest, TouchingItGrantsThePieceOnceWithAPausingBanner) {
    Easel* easel = add_easel("impasto_cuerpo");
    int collected = 0;
    easel->collected.connect([&] { ++collected; });
    step(10);
    EXPECT_TRUE(easel->full);
    hero->place_at(easel->global_position() + Vec2{-20, 0});  // boxes overlap by 6 px
    step();
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(easel->full);
    EXPECT_EQ(hero->pieces, (std::vector<std::string>{"impasto_cuerpo"}));
    EXPECT_TRUE(game_state->has_capa_piece("impasto_cuerpo"));
    EXPECT_EQ(played("pickup_big"), 1u);
    ASSERT_EQ(banner->calls.size(), 1u);
    EXPECT_EQ(banner->calls[0].text, "Capa Impasto — cuerpo: reduce el daño recibido");
    EXPECT_DOUBLE_EQ(banner->calls[0].seconds, 1.5);
    EXPECT_TRUE(banner->calls[0].pause);
    EXPECT_EQ(easel->easel_key(), Easel::EMPTY_SPRITE);
    // Hidden and not removed, so piece_sprite still returns it after the piece is taken.
    EXPECT_FALSE(easel->piece_sprite()->is_visible());
    // An empty easel ignores another collect; the hero's list keeps its one piece.
    easel->collect();
    EXPECT_EQ(hero->pieces.size(), 1u);
}

TEST_F(EaselTest, TheLegsEaselShowsItsFullImageAndOtherPiecesRestOnAnEmptyOneWithAHalo) {
    Easel* legs = add_easel("");
    // An empty id falls back to the legs piece. The full easel's picture already shows that one,
    // so there is no separate sprite and no halo.
    EXPECT_EQ(legs->effective_piece_id(), "veladura_piernas");
    EXPECT_EQ(legs->easel_key(), Easel::FULL_SPRITE);
    EXPECT_EQ(legs->piece_sprite(), nullptr);
    EXPECT_FALSE(legs->has_halo());

    // Set 200 px away, so touching the legs easel below does not collect this one as well.
    Easel* body = add_easel("impasto_cuerpo", Vec2{400, 100});
    EXPECT_EQ(body->easel_key(), Easel::EMPTY_SPRITE);
    ASSERT_NE(body->piece_sprite(), nullptr);
    EXPECT_EQ(body->piece_sprite()->position(), Easel::PIECE_AT);
    EXPECT_FLOAT_EQ(body->piece_sprite()->scale().x, 0.5f * Easel::PIECE_SCALE);
    EXPECT_TRUE(body->has_halo());

    // The legs banner is the easel's own text.
    hero->place_at(legs->global_position());
    step();
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(banner->calls.empty());
    EXPECT_EQ(banner->calls.back().text, Easel::TEXT);
    EXPECT_EQ(legs->easel_key(), Easel::EMPTY_SPRITE);
}

TEST_F(EaselTest, AnEaselWhosePieceIsOwnedStandsEmptyFromTheStart) {
    game_state->grant_capa_piece("veladura_piernas");
    Easel* easel = add_easel("veladura_piernas");
    // Read before a step has run: the easel is empty on entering the tree, not after a first
    // touch.
    EXPECT_FALSE(easel->full);
    EXPECT_EQ(easel->easel_key(), Easel::EMPTY_SPRITE);
    hero->place_at(easel->global_position());
    step();
    // Touching it grants nothing to the hero, even though his own list lacks the piece: the saved
    // progress decides.
    EXPECT_TRUE(hero->pieces.empty());
    EXPECT_TRUE(banner->calls.empty());
}

}  // namespace
}  // namespace kelvo
