#pragma once
// What the fuzz targets share: the input as text, split into fields, and a
// check that stops the run with the broken property named.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tintorello::fuzz {

inline std::string_view asText(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// The text cut at every NUL, as a command line arrives.
inline std::vector<std::string> fieldsOf(std::string_view text)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '\0')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

inline void require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

} // namespace tintorello::fuzz
