// caption_font: the two steps around hb-subset that cut the caption font.
//
//   caption_font characters OUT SOURCE...
//       the CJK characters of the program's own texts, sorted, as one UTF-8
//       line; OUT is rewritten only when they change, so that the font is cut
//       again only when a caption changes, not at every source edit
//   caption_font rename IN OUT FAMILY
//       the OpenType font IN, its family renamed to FAMILY (name IDs 1, 4,
//       6, 16, 17), written to OUT; the subset lives beside the full font
//       under a name of its own
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// --- the characters ------------------------------------------------------------

// CJK punctuation, ideographs and full-width forms.
bool isCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::string readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The code points of UTF-8 text; a byte that begins no sequence is skipped.
void collectCjk(const std::string &text, std::set<char32_t> &found)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1 || at + length > text.size()) {
            ++at;
            continue;
        }
        char32_t c = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        if (isCjk(c))
            found.insert(c);
        at += length;
    }
}

std::string toUtf8(const std::set<char32_t> &characters)
{
    std::string text;
    for (const char32_t c : characters) { // all of them three bytes long
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text + "\n";
}

void writeIfChanged(const std::string &path, const std::string &content)
{
    if (std::filesystem::exists(path) && readFile(path) == content)
        return;
    std::ofstream(path, std::ios::binary) << content;
}

int characters(int argc, char **argv)
{
    std::set<char32_t> found;
    for (int i = 3; i < argc; ++i)
        collectCjk(readFile(argv[i]), found);
    writeIfChanged(argv[2], toUtf8(found));
    return 0;
}

// --- the font ------------------------------------------------------------------

std::uint32_t read32(const Bytes &b, std::size_t at)
{
    if (at + 4 > b.size())
        throw std::runtime_error("the font ends early");
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

std::uint16_t read16(const Bytes &b, std::size_t at)
{
    if (at + 2 > b.size())
        throw std::runtime_error("the font ends early");
    return std::uint16_t(b[at] << 8 | b[at + 1]);
}

void put16(Bytes &b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v >> 8));
    b.push_back(std::uint8_t(v));
}

void put32(Bytes &b, std::uint32_t v)
{
    put16(b, std::uint16_t(v >> 16));
    put16(b, std::uint16_t(v));
}

void set32(Bytes &b, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = std::uint8_t(v >> (24 - 8 * k));
}

// OpenType's table checksum: the sum of big-endian 32-bit words, zero-padded.
std::uint32_t checksum(const Bytes &b, std::size_t from, std::size_t length)
{
    std::uint32_t sum = 0;
    for (std::size_t at = from; at < from + length; at += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (at + k < from + length ? b[at + k] : 0);
        sum += word;
    }
    return sum;
}

struct Table {
    std::uint32_t tag;
    Bytes data;
};

constexpr std::uint32_t tagOf(const char (&name)[5])
{
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint8_t(name[3]);
}

// Names of platforms 0 (Unicode) and 3 (Windows) are UTF-16BE; the others
// (Macintosh Roman) hold ASCII here.
bool isUtf16(std::uint16_t platform)
{
    return platform == 0 || platform == 3;
}

std::string decodeName(const Bytes &text, std::uint16_t platform)
{
    std::string ascii;
    const std::size_t step = isUtf16(platform) ? 2 : 1;
    for (std::size_t at = step - 1; at < text.size(); at += step)
        ascii += char(text[at]);
    return ascii;
}

Bytes encodeName(const std::string &ascii, std::uint16_t platform)
{
    Bytes text;
    for (const char c : ascii) {
        if (isUtf16(platform))
            text.push_back(0);
        text.push_back(std::uint8_t(c));
    }
    return text;
}

// A name table of format 0 with the family's records replaced.
Bytes renamedNameTable(const Bytes &name, const std::string &family)
{
    if (read16(name, 0) != 0)
        throw std::runtime_error("the name table is not of format 0");
    const std::uint16_t count = read16(name, 2);
    const std::uint16_t storage = read16(name, 4);
    struct Record {
        std::uint16_t platform, encoding, language, id;
        Bytes text;
    };
    std::vector<Record> records;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 12 * std::size_t(i);
        const std::size_t from = storage + std::size_t(read16(name, at + 10));
        const std::size_t length = read16(name, at + 8);
        if (from + length > name.size())
            throw std::runtime_error("a name record lies outside the name table");
        records.push_back({read16(name, at), read16(name, at + 2), read16(name, at + 4), read16(name, at + 6),
                           Bytes(name.begin() + long(from), name.begin() + long(from + length))});
    }
    for (Record &r : records) {
        const auto style = std::find_if(records.begin(), records.end(), [&r](const Record &other) {
            return other.id == 2 && other.platform == r.platform && other.language == r.language;
        });
        const std::string styleName = style == records.end() ? "Regular" : decodeName(style->text, r.platform);
        std::string renamed;
        if (r.id == 1 || r.id == 16)
            renamed = family;
        else if (r.id == 4)
            renamed = family + " " + styleName;
        else if (r.id == 6)
            renamed = family + "-" + styleName;
        else if (r.id == 17)
            renamed = styleName;
        else
            continue;
        if (r.id == 6)
            renamed.erase(std::remove(renamed.begin(), renamed.end(), ' '), renamed.end());
        r.text = encodeName(renamed, r.platform);
    }
    Bytes table, strings;
    put16(table, 0);
    put16(table, count);
    put16(table, std::uint16_t(6 + 12 * count));
    for (const Record &r : records) {
        for (const std::uint16_t field :
             {r.platform, r.encoding, r.language, r.id, std::uint16_t(r.text.size()), std::uint16_t(strings.size())})
            put16(table, field);
        strings.insert(strings.end(), r.text.begin(), r.text.end());
    }
    table.insert(table.end(), strings.begin(), strings.end());
    return table;
}

std::vector<Table> readTables(const Bytes &font)
{
    std::vector<Table> tables;
    const std::uint16_t count = read16(font, 4);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * std::size_t(i);
        const std::size_t offset = read32(font, at + 8), length = read32(font, at + 12);
        if (offset + length > font.size())
            throw std::runtime_error("a table lies outside the font");
        tables.push_back({read32(font, at), Bytes(font.begin() + long(offset), font.begin() + long(offset + length))});
    }
    return tables;
}

// The font file again: the same header, each table 4-byte aligned with its
// checksum, and the head table's whole-file adjustment.
Bytes writeFont(const Bytes &original, std::vector<Table> tables)
{
    constexpr std::size_t kAdjustment = 8; // checkSumAdjustment's offset in head
    Bytes font(original.begin(), original.begin() + 12);
    std::size_t offset = 12 + 16 * tables.size();
    std::size_t headAt = 0;
    for (Table &t : tables) {
        if (t.tag == tagOf("head"))
            set32(t.data, kAdjustment, 0);
        put32(font, t.tag);
        put32(font, checksum(t.data, 0, t.data.size()));
        put32(font, std::uint32_t(offset));
        put32(font, std::uint32_t(t.data.size()));
        if (t.tag == tagOf("head"))
            headAt = offset;
        offset += (t.data.size() + 3) / 4 * 4;
    }
    for (const Table &t : tables) {
        font.insert(font.end(), t.data.begin(), t.data.end());
        font.resize((font.size() + 3) / 4 * 4, 0);
    }
    if (headAt)
        set32(font, headAt + kAdjustment, 0xB1B0AFBAu - checksum(font, 0, font.size()));
    return font;
}

int renameFamily(char **argv)
{
    const std::string in = readFile(argv[2]);
    const Bytes font(in.begin(), in.end());
    std::vector<Table> tables = readTables(font);
    const auto name = std::find_if(tables.begin(), tables.end(), [](const Table &t) { return t.tag == tagOf("name"); });
    if (name == tables.end())
        throw std::runtime_error("the font has no name table");
    name->data = renamedNameTable(name->data, argv[4]);
    const Bytes out = writeFont(font, std::move(tables));
    // Written beside the target and renamed, so a failed run leaves no
    // half-written font for the build to embed.
    const std::string temporary = std::string(argv[3]) + ".part";
    std::ofstream(temporary, std::ios::binary).write(reinterpret_cast<const char *>(out.data()), long(out.size()));
    std::filesystem::rename(temporary, argv[3]);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "characters" && argc >= 3)
            return characters(argc, argv);
        if (command == "rename" && argc == 5)
            return renameFamily(argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "caption_font: %s\n", error.what());
        return 1;
    }
    std::fputs("usage: caption_font characters OUT SOURCE...\n"
               "       caption_font rename IN OUT FAMILY\n",
               stderr);
    return 2;
}
