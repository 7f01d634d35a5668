// Character counting in UTF-8 text that may not be valid: what one character
// is, and that counting, skipping and taking the last n agree on it.

#include "model/characters.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tintorello {
namespace {

// Octal escapes, because a hexadecimal one would swallow the digits after it.
TEST(Characters, AWellFormedSequenceIsOneCharacterAndAnyOtherByteIsOne)
{
    const struct {
        std::string_view text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"FF8000", 6},
        {"\u00E9\u4E2D\U0001F600\U0010FFFF", 4}, // two, three and four bytes
        {"\200", 1},                             // a continuation byte alone
        {"\200\200AB", 4},
        {"A\200", 2},    // a continuation byte after a complete character
        {"\344\270", 2}, // a sequence cut short
        {"\344\270A", 3},
        {"\300\257", 2},             // an overlong "/"
        {"\340\200\257", 3},         // an overlong "/" in three bytes
        {"\355\240\200", 3},         // a surrogate
        {"\364\220\200\200", 4},     // past U+10FFFF
        {"\370\210\200\200\200", 5}, // a five-byte form
        {"\377\376", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(CountCharacters(c.text), c.count);
        EXPECT_EQ(SkipCharacters(c.text, 0, c.count), c.text.size());
        if (c.count > 0) {
            EXPECT_LT(SkipCharacters(c.text, 0, c.count - 1), c.text.size());
            EXPECT_EQ(LastCharacters(c.text, c.count - 1), c.text.substr(SkipCharacters(c.text, 0, 1)));
        }
        EXPECT_EQ(LastCharacters(c.text, c.count), c.text);
    }
}

TEST(Characters, LastCharactersStartWhereCountingFromTheFrontSays)
{
    EXPECT_EQ(LastCharacters("\200AFF8000", 6), "FF8000");
    EXPECT_EQ(LastCharacters("\u989C\u8272FF8000", 7), "\u8272FF8000");
    EXPECT_EQ(LastCharacters("#F80", 6), "#F80");
    EXPECT_EQ(SkipCharacters("\u4E2D\u6587FC00", 3, 1), 6u);
}

} // namespace
} // namespace tintorello
