#include "model/quoted_text.h"

#include "model/characters.h"
#include "model/colour.h"

namespace tintorello {
namespace {

// Control characters and stray bytes, which a terminal may take as the start
// of an escape sequence (a lone byte 9B is CSI to some terminals).
bool isShownAsBytes(std::string_view character)
{
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return first < 0x20 || first >= 0x7F;
    // U+0080..U+009F, the C1 controls, are encoded C2 80..C2 9F.
    return first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

} // namespace

std::string EscapeControls(std::string_view text)
{
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view character = text.substr(at, CharacterSize(text, at));
        at += character.size();
        if (character == "\\") {
            shown += "\\\\";
        } else if (isShownAsBytes(character)) {
            for (const char byte : character)
                shown.append("\\x").append(ToHex2(static_cast<unsigned char>(byte)));
        } else {
            shown += character;
        }
    }
    return shown;
}

bool HasControls(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = CharacterSize(text, at);
        if (isShownAsBytes(text.substr(at, size)))
            return true;
        at += size;
    }
    return false;
}

std::string QuoteShort(std::string_view text)
{
    const std::size_t end = SkipCharacters(text, 0, kQuotedCharacters);
    std::string shown = EscapeControls(text.substr(0, end));
    if (end < text.size())
        shown += "…";
    return shown;
}

} // namespace tintorello
