#pragma once
// naltoKAVRI's logo mark as vector shapes.
//
// A rule of three takes three known terms of a : b = c : d and finds the
// fourth. The mark shows exactly that: a black rounded tile with the four
// terms as a 2x2 grid of round openings, three of them open (known) and the
// bottom-right one holding a dot (the term the program fills in).
//
// The shapes are data so that the rasteriser and the SVG writer draw the
// same mark from one description.

#include <array>

namespace kavri::tools {

// The mark is drawn on a square grid of this many units per side; every edge
// sits on a whole unit so that the 16 px image (1 unit = 1 px) stays crisp.
inline constexpr double logo_grid_units = 16.0;

struct LogoCircle {
    double centre_x;
    double centre_y;
    double radius;
};

struct LogoMarkShapes {
    double tile_low;             // the tile spans [low, high] on both axes
    double tile_high;
    double tile_corner_radius;
    std::array<LogoCircle, 4> openings;  // the four terms, a b / c d
    LogoCircle unknown_dot;              // inside the last opening
};

// The tile leaves one unit of transparent margin; openings and the black bands
// between and around them are two units wide (2 + 4 + 2 + 4 + 2 = 14).
inline constexpr LogoMarkShapes logo_mark_shapes{
    .tile_low = 1.0,
    .tile_high = 15.0,
    .tile_corner_radius = 3.0,
    .openings = {{{5.0, 5.0, 2.0}, {11.0, 5.0, 2.0}, {5.0, 11.0, 2.0}, {11.0, 11.0, 2.0}}},
    .unknown_dot = {11.0, 11.0, 1.0},
};

// Whether the point (x, y), in grid units from the top-left corner, is black.
bool logo_mark_contains(double x, double y);

}  // namespace kavri::tools
