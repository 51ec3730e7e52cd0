#include "draw_icon/logo_mark.h"

#include <algorithm>
#include <array>

namespace kavri::tools {
namespace {

struct Point {
    double x;
    double y;
};

bool inside_circle(Point p, Point centre, double radius) {
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
}

// Measures the distance to the square shrunk by the corner radius; a point
// within the radius of that inner square lies inside the rounded one.
bool inside_rounded_square(Point p, double low, double high, double corner_radius) {
    const double inner_low = low + corner_radius;
    const double inner_high = high - corner_radius;
    const Point nearest{std::clamp(p.x, inner_low, inner_high),
                        std::clamp(p.y, inner_low, inner_high)};
    return inside_circle(p, nearest, corner_radius);
}

// The tile leaves one unit of transparent margin; openings and the black bands
// between and around them are two units wide (2 + 4 + 2 + 4 + 2 = 14).
constexpr double tile_low = 1.0;
constexpr double tile_high = 15.0;
constexpr double tile_corner_radius = 3.0;
constexpr double opening_radius = 2.0;
constexpr double unknown_dot_radius = 1.0;

constexpr std::array<Point, 3> known_terms{{{5.0, 5.0}, {11.0, 5.0}, {5.0, 11.0}}};
constexpr Point unknown_term{11.0, 11.0};

}  // namespace

bool logo_mark_contains(double x, double y) {
    const Point p{x, y};
    if (!inside_rounded_square(p, tile_low, tile_high, tile_corner_radius)) {
        return false;
    }
    for (const Point& term : known_terms) {
        if (inside_circle(p, term, opening_radius)) {
            return false;
        }
    }
    if (inside_circle(p, unknown_term, opening_radius)) {
        return inside_circle(p, unknown_term, unknown_dot_radius);
    }
    return true;
}

}  // namespace kavri::tools
