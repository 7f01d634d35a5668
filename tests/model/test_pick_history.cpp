// The history of picks on its own: newest first, a colour taken again moves
// to the top, sixteen at most, and a stored list read back the same way.

#include "model/pick_history.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tintorello {
namespace {

using Colors = std::vector<TColor>;

TEST(PickHistory, NewestFirstARepeatMovesToTheTopAndSixteenAtMost)
{
    PickHistory history;
    EXPECT_TRUE(history.empty());
    for (TColor c : {1u, 2u, 3u})
        history.take(c);
    EXPECT_EQ(history.colors(), (Colors{3, 2, 1}));
    history.take(1);
    EXPECT_EQ(history.colors(), (Colors{1, 3, 2})) << "taken again: moved, not repeated";
    for (TColor c = 10; c < 30; ++c)
        history.take(c);
    ASSERT_EQ(history.colors().size(), kPickHistorySize);
    EXPECT_EQ(history.colors().front(), 29u);
    EXPECT_EQ(history.colors().back(), 14u) << "the oldest fall off";
    history.clear();
    EXPECT_TRUE(history.empty());
}

TEST(PickHistory, AStoredListKeepsItsOrderWithoutRepeatsOrTheSurplus)
{
    const struct {
        const char *what;
        Colors stored;
        Colors kept;
    } cases[] = {
        {"none", {}, {}},
        {"in order", {5, 4, 3}, {5, 4, 3}},
        {"a repeat keeps its newest place", {5, 4, 5, 3}, {5, 4, 3}},
        {"black and white are colours", {0, 0xFFFFFF}, {0, 0xFFFFFF}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PickHistory(c.stored).colors(), c.kept);
    }
    Colors twenty(20);
    std::iota(twenty.begin(), twenty.end(), 100u);
    const PickHistory first16(twenty);
    EXPECT_EQ(first16.colors(), Colors(twenty.begin(), twenty.begin() + 16));
}

} // namespace
} // namespace tintorello
