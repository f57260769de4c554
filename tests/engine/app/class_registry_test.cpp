/*
 * Pins how ClassRegistry makes nodes and finds typed hooks by id: an unknown id or a mismatched
 * signature gives null, while registering the same thing twice throws. Each test builds its own
 * registry, so no registration carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/class_registry.h"
#include "engine/core/log.h"

using namespace kelvo;

namespace {
struct Goma : Node {
    Goma() : Node("Goma") {}
};
}  // namespace

TEST(ClassRegistry, CreatesKnownAndRefusesUnknownIds) {
    ClassRegistry r;
    r.add<Goma>("game/cuadros/taller/goma_boss");
    std::vector<std::string> lines;
    LogSink old = set_log_sink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    auto made = r.create("game/cuadros/taller/goma_boss");
    auto none = r.create("game/cuadros/taller/no_existe");
    // The sink writes into the local lines, so the old one goes back before the first ASSERT: a
    // failed ASSERT returns at once and would leave a sink pointing at a dead vector.
    set_log_sink(old);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Goma");
    EXPECT_EQ(none, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_existe"), std::string::npos);
    EXPECT_TRUE(r.exists("game/cuadros/taller/goma_boss"));
    EXPECT_FALSE(r.exists("game/cuadros/taller/no_existe"));
    EXPECT_NE(r.create_as<Goma>("game/cuadros/taller/goma_boss"), nullptr);
}

TEST(ClassRegistry, DuplicateIdsFailLoudly) {
    ClassRegistry r;
    r.add<Goma>("a/b");
    EXPECT_THROW(r.add<Goma>("a/b"), std::logic_error);
    r.add_hook<int(int)>("a/c", "doble", [](int v) { return v * 2; });
    EXPECT_THROW((r.add_hook<int(int)>("a/c", "doble", [](int v) { return v; })), std::logic_error);
}

TEST(ClassRegistry, HooksAreTypedBySignature) {
    ClassRegistry r;
    r.add_hook<int(int)>("game/x/rooms", "attach_to_room", [](int v) { return v + 1; });
    auto* h = r.hook<int(int)>("game/x/rooms", "attach_to_room");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ((*h)(4), 5);
    EXPECT_EQ((r.hook<void(float)>("game/x/rooms", "attach_to_room")), nullptr);  // wrong signature
    EXPECT_EQ((r.hook<int(int)>("game/x/rooms", "otro")), nullptr);
    // The id was registered through a hook alone, and that is enough for it to exist.
    EXPECT_TRUE(r.exists("game/x/rooms"));
}
