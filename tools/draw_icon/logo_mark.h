#pragma once
// naltoKAVRI's logo mark as vector shapes.
//
// A rule of three takes three known terms of a : b = c : d and finds the
// fourth. The mark shows exactly that: a black rounded tile with the four
// terms as a 2x2 grid of round openings, three of them open (known) and the
// bottom-right one holding a dot (the term the program fills in).

namespace kavri::tools {

// The mark is drawn on a square grid of this many units per side; every edge
// sits on a whole unit so that the 16 px image (1 unit = 1 px) stays crisp.
inline constexpr double logo_grid_units = 16.0;

// Whether the point (x, y), in grid units from the top-left corner, is black.
bool logo_mark_contains(double x, double y);

}  // namespace kavri::tools
