#pragma once
// Characters of UTF-8 text, counted one way by every reader: a character is
// one well-formed UTF-8 sequence, or a single byte that does not begin one.
// So text that is not valid UTF-8 still has one definite length, and "the
// last n characters" starts where counting from the front says it does.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tintorello {
namespace characters_detail {

// The well-formed multi-byte sequences: a range of lead bytes, the range its
// second byte must lie in (narrower for some leads, which rules out overlong
// forms, surrogates and code points past U+10FFFF), and the sequence length.
// Bytes after the second are always 80..BF.
struct SequenceForm {
    unsigned char leadFirst, leadLast;
    unsigned char secondFirst, secondLast;
    std::size_t length;
};

inline constexpr std::array<SequenceForm, 8> kSequenceForms{{
    {0xC2, 0xDF, 0x80, 0xBF, 2},
    {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4},
    {0xF4, 0xF4, 0x80, 0x8F, 4},
}};

inline bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

inline bool matchesForm(std::string_view text, std::size_t at, const SequenceForm &form)
{
    if (text.size() - at < form.length)
        return false;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    if (byte(0) < form.leadFirst || byte(0) > form.leadLast || byte(1) < form.secondFirst || byte(1) > form.secondLast)
        return false;
    for (std::size_t k = 2; k < form.length; ++k) {
        if (!isContinuation(byte(k)))
            return false;
    }
    return true;
}

} // namespace characters_detail

// Bytes taken by the character at byte offset `at` (which is inside the text):
// a whole well-formed sequence, else one byte.
inline std::size_t CharacterSize(std::string_view text, std::size_t at)
{
    using namespace characters_detail;
    if (static_cast<unsigned char>(text[at]) < 0x80) // the usual case: plain ASCII
        return 1;
    const auto form =
        std::ranges::find_if(kSequenceForms, [&](const SequenceForm &f) { return matchesForm(text, at, f); });
    return form == kSequenceForms.end() ? 1 : form->length;
}

inline std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterSize(text, at))
        ++count;
    return count;
}

// The byte offset `count` characters after the byte offset `from` (which
// begins a character), or the end of the text.
inline std::size_t SkipCharacters(std::string_view text, std::size_t from, std::size_t count)
{
    for (; count > 0 && from < text.size(); --count)
        from += CharacterSize(text, from);
    return from;
}

// The last n characters, or the whole text when it is shorter.
inline std::string_view LastCharacters(std::string_view text, std::size_t n)
{
    const std::size_t length = CountCharacters(text);
    return length <= n ? text : text.substr(SkipCharacters(text, 0, length - n));
}

} // namespace tintorello
