// Build-time generator of the named colour tables.
//
//   gen_colour_tables OUTPUT.cpp TABLE FILE.tsv ROWS [TABLE FILE.tsv ROWS]...
//
// Each TSV has the header "row<TAB>name<TAB>hex" and one row per colour:
// its 1-based row number, the name exactly as shown (UTF-8, blanks kept) and
// the value as #RRGGBB. The TSV is the one place where a colour is edited;
// any malformed row stops the build with the file and line at fault.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kHeader = "row\tname\thex";

struct Row {
    std::string name;
    unsigned red, green, blue;
};

struct TableSource {
    std::string tableName;
    std::string path;
    std::size_t rows;
};

// Carries "file:line: what is wrong" up to main.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string &path, std::size_t line, const std::string &what)
{
    throw InputError(path + ":" + std::to_string(line) + ": " + what);
}

std::vector<std::string> splitTabs(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool parseHexByte(std::string_view two, unsigned &value)
{
    const int high = hexDigit(two[0]);
    const int low = hexDigit(two[1]);
    if (high < 0 || low < 0)
        return false;
    value = static_cast<unsigned>(high * 16 + low);
    return true;
}

// Length of the UTF-8 sequence starting at text[i], 0 when it is not well formed
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned codePoint = 0;
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (byte(i + k) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

// Empty when the name is acceptable, else why it is not.
std::string nameProblem(std::string_view name)
{
    if (name.empty())
        return "empty name";
    for (std::size_t i = 0; i < name.size();) {
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7F)
            return "control character in the name";
        const std::size_t length = utf8SequenceLength(name, i);
        if (length == 0)
            return "the name is not valid UTF-8";
        i += length;
    }
    return {};
}

Row parseRow(const std::string &line, std::size_t expectedRow, const std::string &path, std::size_t lineNo)
{
    const std::vector<std::string> fields = splitTabs(line);
    if (fields.size() != 3)
        fail(path, lineNo, "expected 3 tab-separated columns (row, name, hex), found " + std::to_string(fields.size()));
    if (fields[0] != std::to_string(expectedRow))
        fail(path, lineNo, "row number \"" + fields[0] + "\", expected " + std::to_string(expectedRow));
    if (const std::string problem = nameProblem(fields[1]); !problem.empty())
        fail(path, lineNo, problem);
    const std::string &hex = fields[2];
    Row row{fields[1], 0, 0, 0};
    const bool hexOk = hex.size() == 7 && hex[0] == '#' && parseHexByte(hex.substr(1, 2), row.red) &&
                       parseHexByte(hex.substr(3, 2), row.green) && parseHexByte(hex.substr(5, 2), row.blue);
    if (!hexOk)
        fail(path, lineNo, "bad colour \"" + hex + "\", expected #RRGGBB");
    return row;
}

// The next line without its LF. A CR before the LF is refused here, where the
// message can say what is wrong, rather than as a bad colour or header.
bool nextLine(std::istream &in, std::string &line, const std::string &path, std::size_t lineNo)
{
    if (!std::getline(in, line))
        return false;
    if (line.ends_with('\r'))
        fail(path, lineNo, "carriage return at the end of the line; save the file with LF line endings");
    return true;
}

std::vector<Row> readTable(const TableSource &table)
{
    std::ifstream in(table.path, std::ios::binary);
    if (!in)
        throw InputError(table.path + ": cannot open");
    std::string line;
    std::size_t lineNo = 1;
    if (!nextLine(in, line, table.path, lineNo) || line != kHeader)
        fail(table.path, lineNo, "the first line must be the header \"row<TAB>name<TAB>hex\"");
    std::vector<Row> rows;
    while (nextLine(in, line, table.path, ++lineNo))
        rows.push_back(parseRow(line, rows.size() + 1, table.path, lineNo));
    if (rows.size() != table.rows)
        throw InputError(table.path + ": " + std::to_string(rows.size()) + " rows, the table must have " +
                         std::to_string(table.rows));
    return rows;
}

// A C++ literal of the name's exact bytes. Non-ASCII bytes become octal
// escapes: unlike \x they cannot swallow a following digit, and the source
// stays plain ASCII whatever the compiler's input charset.
std::string cppLiteral(std::string_view text)
{
    std::string literal = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte >= 0x80) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            literal += escape;
        } else {
            literal += c;
        }
    }
    return literal + "\"sv";
}

std::string hexByte(unsigned value)
{
    char text[5];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

void emitTable(std::ostream &out, const TableSource &table, const std::vector<Row> &rows)
{
    out << "\nconstinit const std::array<RColor, " << rows.size() << "> " << table.tableName << " = {{\n";
    for (const Row &row : rows)
        out << "    {" << cppLiteral(row.name) << ", RGBToColor(" << hexByte(row.red) << ", " << hexByte(row.green)
            << ", " << hexByte(row.blue) << ")},\n";
    out << "}};\n";
}

std::string generate(const std::vector<TableSource> &sources)
{
    std::ostringstream out;
    out << "// Generated by gen_colour_tables from";
    for (const TableSource &table : sources)
        out << ' ' << std::filesystem::path(table.path).filename().string();
    out << ". Do not edit: edit the TSV files.\n\n"
           "#include \"model/catalogue.h\"\n\n"
           "namespace tintorello {\n\n"
           "using namespace std::string_view_literals;\n";
    for (const TableSource &table : sources)
        emitTable(out, table, readTable(table));
    out << "\n} // namespace tintorello\n";
    return out.str();
}

std::size_t parseRowCount(const std::string &text)
{
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("row count \"" + text + "\" is not a number");
    return count;
}

std::vector<TableSource> parseCommandLine(int argc, char **argv)
{
    if (argc < 5 || (argc - 2) % 3 != 0)
        throw std::invalid_argument("usage: gen_colour_tables OUTPUT.cpp TABLE FILE.tsv ROWS [TABLE FILE.tsv ROWS]...");
    std::vector<TableSource> sources;
    for (int i = 2; i < argc; i += 3)
        sources.push_back({argv[i], argv[i + 1], parseRowCount(argv[i + 2])});
    return sources;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const std::string source = generate(parseCommandLine(argc, argv));
        // Written only once every table has been read, so a bad row never leaves
        // a half-written file behind that looks up to date.
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out << source;
        if (!out.flush())
            throw std::runtime_error(std::string(argv[1]) + ": cannot write");
        return 0;
    } catch (const std::exception &error) {
        std::cerr << "gen_colour_tables: error: " << error.what() << '\n';
        return 1;
    }
}
