#pragma once
// Short spellings and readable failure output for the pixels of the
// toolkit-free renderers' tests.

#include "model/colour.h"

#include <ostream>

namespace tintorello {

inline void PrintTo(const RGBTriple &p, std::ostream *os)
{
    *os << "(" << int{p.rgbtRed} << ", " << int{p.rgbtGreen} << ", " << int{p.rgbtBlue} << ")";
}

namespace test {

inline RGBTriple Rgb(int r, int g, int b)
{
    return MakeRGBTriple(r, g, b);
}
inline RGBTriple Grey(int level)
{
    return MakeRGBTriple(level, level, level);
}

} // namespace test
} // namespace tintorello
