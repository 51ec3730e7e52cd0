#include "draw_icon/logo_mark.h"

#include <algorithm>

namespace kavri::tools {
namespace {

struct Point {
    double x;
    double y;
};

bool inside_circle(Point p, const LogoCircle& circle) {
    const double dx = p.x - circle.centre_x;
    const double dy = p.y - circle.centre_y;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

// Measures the distance to the square shrunk by the corner radius; a point
// within the radius of that inner square lies inside the rounded one.
bool inside_rounded_square(Point p, double low, double high, double corner_radius) {
    const double inner_low = low + corner_radius;
    const double inner_high = high - corner_radius;
    return inside_circle(p, LogoCircle{std::clamp(p.x, inner_low, inner_high),
                                       std::clamp(p.y, inner_low, inner_high), corner_radius});
}

}  // namespace

bool logo_mark_contains(double x, double y) {
    const Point p{x, y};
    const LogoMarkShapes& mark = logo_mark_shapes;
    if (!inside_rounded_square(p, mark.tile_low, mark.tile_high, mark.tile_corner_radius)) {
        return false;
    }
    if (inside_circle(p, mark.unknown_dot)) {
        return true;
    }
    return std::none_of(mark.openings.begin(), mark.openings.end(),
                        [p](const LogoCircle& opening) { return inside_circle(p, opening); });
}

}  // namespace kavri::tools
