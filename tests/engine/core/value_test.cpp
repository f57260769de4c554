#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/value.h"

using namespace kelvo;

TEST(Value, MapsKeepFirstSetOrder) {
    Value m = Value::make_map();
    m.set("zeta", 1);
    m.set("alfa", "texto");
    m.set("zeta", 2.5);  // replaced in place, keeps its position
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.as_map()[0].first, "zeta");
    EXPECT_DOUBLE_EQ(m["zeta"].as_real(), 2.5);
    EXPECT_EQ(m["alfa"].as_text(), "texto");
    EXPECT_TRUE(m["nada"].is_null());
    EXPECT_TRUE(m.erase("zeta"));
    EXPECT_FALSE(m.has("zeta"));
}

TEST(Value, TypedReadsFallBack) {
    EXPECT_EQ(Value("x").as_int(7), 7);
    EXPECT_EQ(Value(3.9).as_int(), 3);
    // Reals from files may be out of range or not numbers at all: saturate, or fall back.
    EXPECT_EQ(Value(1e30).as_int(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Value(-1e30).as_int(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Value(std::nan("")).as_int(-1), -1);
    EXPECT_DOUBLE_EQ(Value(4).as_real(), 4.0);
    EXPECT_TRUE(Value(1).as_bool(true));  // an int is not a bool
    EXPECT_EQ(Value(5).as_text("def"), "def");
    EXPECT_TRUE(Value(2).as_list().empty());
    EXPECT_TRUE(Value().at(3).is_null());
}

TEST(Value, DeepEqualityAndCopies) {
    Value a = Value::make_map();
    Value list = Value::make_list();
    list.push_back("a");
    list.push_back(Value::make_map());
    a.set("l", list);
    Value b = a;
    EXPECT_EQ(a, b);
    b.map()[0].second.list()[0] = "b";
    EXPECT_NE(a, b);
    EXPECT_EQ(a["l"].at(0).as_text(), "a");
    EXPECT_NE(Value(1), Value(1.0));  // int and real are different kinds
}
