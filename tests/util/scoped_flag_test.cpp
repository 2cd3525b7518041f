/*
 * Tests ScopedFlag, a guard that sets a bool for the life of a scope and puts back the earlier
 * value when the scope ends, whether the scope ends normally, inside nested guards or through an
 * exception.
 */
#include "util/scoped_flag.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quib {
namespace {

TEST(ScopedFlag, sets_the_flag_inside_and_restores_the_old_value_after) {
    const struct {
        bool before;
        bool value;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        bool flag = c.before;
        {
            ScopedFlag guard(flag, c.value);
            EXPECT_EQ(flag, c.value) << c.before << c.value;
        }
        EXPECT_EQ(flag, c.before) << c.before << c.value;
    }
}

TEST(ScopedFlag, nested_guards_keep_the_flag_until_the_outer_one_ends) {
    bool flag = false;
    {
        // Without a value the guard sets true. The inner guard restores the true it found, so the
        // flag stays set until the outer guard ends.
        ScopedFlag outer(flag);
        { ScopedFlag inner(flag); }
        EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(flag);
}

TEST(ScopedFlag, an_exception_leaving_the_scope_restores_the_flag) {
    bool flag = false;
    try {
        ScopedFlag guard(flag);
        throw std::runtime_error("leaves early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flag);
}

}  // namespace
}  // namespace quib
