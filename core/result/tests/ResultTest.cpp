#include "Result.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

enum class Kind { First, Second };

core::Result<std::unique_ptr<int>, Kind> make(bool good)
{
    if (!good)
        return core::problem(Kind::Second, std::string("why"), 7);
    return std::make_unique<int>(3);
}

} // namespace

// A value that can only be moved (a transform, a file) goes in and out without a copy, and a
// refusal keeps all three parts.
TEST(Result, CarriesAMoveOnlyValueOrItsProblem)
{
    auto good = make(true);
    ASSERT_TRUE(good);
    std::unique_ptr<int> taken = std::move(good).value();
    EXPECT_EQ(*taken, 3);

    const auto bad = make(false);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.problem(), (core::Problem<Kind> { Kind::Second, 7, "why" }));
    EXPECT_NE(bad.problem(), core::problem(Kind::Second, std::string("why")));
}

TEST(Result, VoidIsDoneOrAProblem)
{
    const core::Result<void, Kind> done;
    EXPECT_TRUE(done);
    const core::Result<void, Kind> refused = core::problem(Kind::First);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.problem().kind, Kind::First);
    EXPECT_EQ(refused.problem().where, core::kNowhere);
}
