// The instrument's built-in 5 x 7 font: upper-case letters, digits and the signs its screens use.
#pragma once
#include <array>
#include <cstdint>

namespace dalvo::sim {

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;

// Columns of the glyph for `c`, left to right, bit 0 the top row. Lower-case letters are drawn
// as capitals; '~' is the degree sign; anything the font lacks comes out as '?'.
std::array<std::uint8_t, GlyphWidth> glyphColumns(char c);

}  // namespace dalvo::sim
