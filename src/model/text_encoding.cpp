/*
 * Converts file bytes into the program's UTF-8 text and back. DecodeText picks the form from a
 * byte-order mark, or from a 00 byte beside an ASCII first character. EncodeText writes the form
 * it is given. UTF-16 goes through fromUtf16 and toUtf16, which keep a lone surrogate as its
 * three-byte form, so decoding and then encoding gives the same bytes. EncodeText first tries the
 * requested form as it is, and adds a mark only when RecognisedWithoutMark finds that the unmarked
 * bytes would decode as something else.
 */
#include "model/text_encoding.h"

#include "model/characters.h"

#include <optional>
#include <utility>
#include <vector>

namespace tintorello {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

// Code points U+D800 ... U+DFFF included: that is how a lone surrogate is kept.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Four bytes for U+10000 and above: U+1F600 gives F0 9F 98 80.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char32_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    std::vector<char32_t> units;
    // The i + 1 bound drops an odd last byte. Each byte pair becomes one unit in the given order,
    // so FF 00 is 0x00FF little-endian and 0xFF00 big-endian.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        // A high unit followed by a low one joins into one code point, and ++i consumes the low
        // unit: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A surrogate without its
        // partner falls through and is kept in its three-byte form.
        if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1]))
            appendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
        else
            appendUtf8(text, u);
    }
    return text;
}

// The three-byte form of a lone surrogate, which UTF-8 proper does not allow.
bool isSurrogateForm(std::string_view text, std::size_t at)
{
    // The size check comes first, so all three indexed bytes exist. ED followed by a continuation
    // byte of at least A0 and one more continuation byte encodes U+D800 to U+DFFF.
    return text.size() - at >= 3 && static_cast<unsigned char>(text[at]) == 0xED &&
           static_cast<unsigned char>(text[at + 1]) >= 0xA0 && characters_detail::isContinuation(text[at + 1]) &&
           characters_detail::isContinuation(text[at + 2]);
}

// The code point of the sequence at `at` and its length in bytes.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t at)
{
    // Checked before CharacterSize, so a kept lone surrogate reads back as three bytes and one
    // code point.
    const std::size_t size = isSurrogateForm(text, at) ? 3 : CharacterSize(text, at);
    const auto lead = static_cast<unsigned char>(text[at]);
    // A single byte is ASCII, or a byte at 0x80 or above that begins no sequence, which becomes
    // U+FFFD.
    if (size == 1)
        return {lead < 0x80 ? lead : kReplacement, 1};
    // 0x7F >> size masks the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
    char32_t c = lead & (0x7F >> size);
    for (std::size_t k = 1; k < size; ++k)
        c = c << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return {c, size};
}

void appendUnit(std::string &out, char32_t unit, bool bigEndian)
{
    const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

std::string toUtf16(std::string_view text, bool bigEndian)
{
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, size] = codePointAt(text, at);
        at += size;
        // Beyond U+FFFF a surrogate pair is written: U+1F600 minus 0x10000 is 0xF600, which splits
        // into D83D and DE00.
        if (c >= 0x10000) {
            appendUnit(bytes, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
            appendUnit(bytes, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
        } else {
            // Below 0x10000 one unit is written; a kept lone surrogate thus goes back as the
            // single unit it was read from.
            appendUnit(bytes, c, bigEndian);
        }
    }
    return bytes;
}

// UTF-16 without a mark: an ASCII first character has a 00 byte beside it.
std::optional<TextEncoding::Form> unmarkedUtf16(std::string_view bytes)
{
    // Exactly one of the first two bytes must be 00. Two zeros or none means no UTF-16 guess.
    if (bytes.size() < 2 || (bytes[0] == 0) == (bytes[1] == 0))
        return std::nullopt;
    const unsigned char character = bytes[0] == 0 ? bytes[1] : bytes[0];
    if (character >= 0x80)
        return std::nullopt;
    // The zero's side gives the order: 00 41 is big-endian, 41 00 little-endian.
    return bytes[0] == 0 ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
}

// Whether bytes of the form, with no mark, read back as that form: they must
// not begin like a mark, and only UTF-16 may look like it.
bool RecognisedWithoutMark(std::string_view bytes, TextEncoding::Form form)
{
    // Unmarked bytes that start with any mark would be decoded as that mark's encoding.
    for (std::string_view mark : {kUtf8Mark, kUtf16LEMark, kUtf16BEMark})
        if (bytes.starts_with(mark))
            return false;
    const std::optional<TextEncoding::Form> guessed = unmarkedUtf16(bytes);
    // UTF-8 must not look like UTF-16, and UTF-16 must be guessed as its own byte order. An empty
    // UTF-16 text, or one starting with é (E9 00), gives no guess and so gets a mark.
    return form == TextEncoding::Utf8 ? !guessed : guessed == form;
}

std::string EncodeAs(std::string_view text, TextEncoding encoding)
{
    switch (encoding.form) {
    case TextEncoding::Utf16LE:
        return std::string(encoding.byteOrderMark ? kUtf16LEMark : "") + toUtf16(text, false);
    case TextEncoding::Utf16BE:
        return std::string(encoding.byteOrderMark ? kUtf16BEMark : "") + toUtf16(text, true);
    case TextEncoding::Utf8:
        break;
    }
    // UTF-8 is already the internal form, so only the mark, when asked for, is put in front.
    return std::string(encoding.byteOrderMark ? kUtf8Mark : "") + std::string(text);
}

} // namespace

DecodedText DecodeText(std::string_view bytes)
{
    // Marks are tested first and stripped from the text. The encoding records that one was there,
    // so EncodeText writes it back.
    if (bytes.starts_with(kUtf8Mark))
        return {std::string(bytes.substr(kUtf8Mark.size())), {TextEncoding::Utf8, true}};
    if (bytes.starts_with(kUtf16LEMark))
        return {fromUtf16(bytes.substr(kUtf16LEMark.size()), false), {TextEncoding::Utf16LE, true}};
    if (bytes.starts_with(kUtf16BEMark))
        return {fromUtf16(bytes.substr(kUtf16BEMark.size()), true), {TextEncoding::Utf16BE, true}};
    if (const auto form = unmarkedUtf16(bytes))
        return {fromUtf16(bytes, *form == TextEncoding::Utf16BE), {*form, false}};
    // No mark and no UTF-16 look: the bytes are kept unchanged as UTF-8 without a mark.
    return {std::string(bytes), {}};
}

std::string EncodeText(std::string_view text, TextEncoding encoding)
{
    std::string bytes = EncodeAs(text, encoding);
    // A requested mark is always kept. Without one, the unmarked bytes are returned only if they
    // read back as the same form; otherwise the text is encoded again with the mark.
    if (encoding.byteOrderMark || RecognisedWithoutMark(bytes, encoding.form))
        return bytes;
    encoding.byteOrderMark = true;
    return EncodeAs(text, encoding);
}

} // namespace tintorello
