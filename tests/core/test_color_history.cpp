// The undo/redo stack: ten colours, newest first, the oldest falling off,
// and a colour equal to the top not pushed twice.

#include "core/color_history.h"

#include <gtest/gtest.h>

#include <vector>

namespace tintorello {
namespace {

// Reads all kCapacity slots, so unused slots appear as kEmpty and can be compared too.
std::vector<TColor> entriesOf(const ColorStack &stack)
{
    std::vector<TColor> entries;
    for (int i = 0; i < ColorStack::kCapacity; ++i)
        entries.push_back(stack.at(i));
    return entries;
}

TEST(ColorStack, StartsEmptyWithEveryEntryMarkedUnused)
{
    const ColorStack stack;
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.size(), 0);
    // A fresh stack has every slot at kEmpty.
    EXPECT_EQ(entriesOf(stack), std::vector<TColor>(ColorStack::kCapacity, ColorStack::kEmpty));
}

TEST(ColorStack, KeepsTheTenNewestColoursNewestFirst)
{
    ColorStack stack;
    // Eleven pushes into ten slots: colour 1, the oldest, falls off.
    for (TColor c = 1; c <= 11; ++c)
        stack.pushIfDifferent(c);
    EXPECT_EQ(stack.size(), 10);
    EXPECT_EQ(entriesOf(stack), (std::vector<TColor>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST(ColorStack, PushesOnlyAColourThatDiffersFromTheTop)
{
    ColorStack stack;
    // 5, 7, 5 are kept. Each repeated 5 matches the top and is skipped.
    const TColor pushes[] = {5, 5, 7, 5, 5};
    for (TColor c : pushes)
        stack.pushIfDifferent(c);
    // Only the top is compared: 5 comes back after 7.
    EXPECT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.top(), 5u);
    EXPECT_EQ(stack.at(1), 7u);
}

TEST(ColorStack, BlackIsAColourNotTheEmptyMarker)
{
    ColorStack stack;
    // Black (0) counts as an entry, so kEmpty must be some other value.
    stack.pushIfDifferent(0);
    EXPECT_FALSE(stack.empty());
    EXPECT_EQ(stack.pop(), 0u);
    EXPECT_TRUE(stack.empty());
}

TEST(ColorStack, PopReturnsNewestFirstThenTheEmptyMarker)
{
    ColorStack stack;
    for (TColor c = 1; c <= 11; ++c)
        stack.pushIfDifferent(c);
    std::vector<TColor> popped;
    while (!stack.empty())
        popped.push_back(stack.pop());
    EXPECT_EQ(popped, (std::vector<TColor>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Popping an empty stack returns kEmpty and leaves the stack empty.
    EXPECT_EQ(stack.pop(), ColorStack::kEmpty);
    EXPECT_TRUE(stack.empty());
}

TEST(ColorStack, RefillsAfterPopsWithoutGapsOrStaleEntries)
{
    ColorStack stack;
    for (TColor c = 1; c <= 10; ++c)
        stack.pushIfDifferent(c);
    // Two pops remove 10 and 9, leaving eight entries.
    stack.pop();
    stack.pop();
    stack.pushIfDifferent(20);
    // 20 sits on top of 8. The tenth slot reads kEmpty, so the popped 9 and 10 are not left
    // behind.
    EXPECT_EQ(entriesOf(stack), (std::vector<TColor>{20, 8, 7, 6, 5, 4, 3, 2, 1, ColorStack::kEmpty}));
}

} // namespace
} // namespace tintorello
