// The notation readers and the integer text. The first byte picks the
// reader; the rest is the text typed or pasted.

#include "fuzz_support.h"
#include "model/notation.h"
#include "model/quoted_text.h"

#include <string>

using namespace tintorello;
using fuzz::require;

namespace {

// The notations that keep all 24 bits of a colour, and the two that carry alpha.
bool IsExact(NotationIndex n)
{
    switch (n) {
    case NotationIndex::HTMLHex:
    case NotationIndex::DelphiHex:
    case NotationIndex::VBHex:
    case NotationIndex::CppHex:
    case NotationIndex::RGBValues:
    case NotationIndex::CMY:
    case NotationIndex::Photoshop:
    case NotationIndex::Powerbuilder:
    case NotationIndex::AndroidTransparent:
    case NotationIndex::CSSRGBA:
        return true;
    default:
        return false;
    }
}

void ReadIntegers(std::string_view text)
{
    if (const auto value = StrToInt(text)) {
        const auto again = StrToInt(std::to_string(*value));
        require(again && *again == *value, "an integer read gives the same integer once written");
    } else {
        // At most 80 characters are quoted, each escaped to at most eight (a C1 control: "\xC2\x9B").
        require(value.error().size() <= kQuotedCharacters * 8 + 64, "the reason quotes the text short");
    }
    (void)HexTextToInt(text);
    (void)ParseRGB565Text(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int reader = data[0] % (kNotationCount + 1);
    const std::string_view text = fuzz::asText(data + 1, size - 1);
    if (reader == kNotationCount) {
        ReadIntegers(text);
        return 0;
    }
    const NotationIndex n = NotationFromIndex(reader);
    const auto code = ParseColorCode(text, n);
    if (!code || !IsExact(n))
        return 0;
    // Whatever was read writes out and reads back as the same colour, in either case.
    const int alpha = code->alpha.value_or(data[0]);
    const std::string written = FormatColorCode(code->color & 0xFFFFFF, n, alpha, (data[0] & 0x80) != 0);
    const auto again = ParseColorCode(written, n);
    require(again && again->color == (code->color & 0xFFFFFF), "a colour read writes out and reads back the same");
    if (n == NotationIndex::AndroidTransparent || n == NotationIndex::CSSRGBA)
        require(again->alpha == alpha, "the alpha read writes out and reads back the same");
    return 0;
}
