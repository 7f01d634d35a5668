#pragma once
// The encodings a text file of ours may come in: the system's 8-bit code
// page (UTF-8 here), UTF-8 with a byte-order mark, or UTF-16 in either byte
// order, with or without a mark. Text inside the program is UTF-8; a file is
// written back in the encoding it was read in.

#include <string>
#include <string_view>

namespace tintorello {

struct TextEncoding {
    enum Form { Utf8, Utf16LE, Utf16BE };
    Form form = Utf8;
    bool byteOrderMark = false;
    friend bool operator==(const TextEncoding &, const TextEncoding &) = default;
};

struct DecodedText {
    std::string text; // UTF-8, without the byte-order mark
    TextEncoding encoding;
};

// A byte-order mark at the very start names the encoding; without one, a
// text whose first character is ASCII with a 00 byte beside it is UTF-16.
// Anything else is taken byte for byte. A lone UTF-16 surrogate is kept in
// its three-byte form, so encoding gives the same bytes back; an odd last
// byte of UTF-16 is dropped.
DecodedText DecodeText(std::string_view bytes);

// The text in the encoding, its byte-order mark first if it has one. In
// UTF-16 a byte that begins no UTF-8 sequence becomes U+FFFD. A text whose
// start would be taken for another encoding without a mark (UTF-16 opening
// with a character beyond ASCII, 8-bit text opening with "A", 00 or with a
// mark's bytes) gets the mark, so that it reads back as written.
std::string EncodeText(std::string_view text, TextEncoding encoding);

} // namespace tintorello
