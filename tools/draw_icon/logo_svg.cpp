/*
 * Builds the SVG text by streaming path commands into strings. The square and the circular
 * openings go into one path, the dot into a second, and both are then placed in a fixed document.
 * The view box is the logo grid itself, so shape coordinates are written unscaled.
 */
#include "draw_icon/logo_svg.h"

#include <sstream>

#include "draw_icon/logo_mark.h"

namespace kavri::tools {
namespace {

// A full circle as two half arcs: one arc cannot start and end on the same point.
void append_circle(std::ostringstream& path, const LogoCircle& circle) {
    const double r = circle.radius;
    // Starts at the leftmost point, sweeps to the rightmost and back. The leading space separates
    // this subpath from the one before it.
    path << " M" << circle.centre_x - r << ',' << circle.centre_y                     //
         << " A" << r << ',' << r << " 0 1 0 " << circle.centre_x + r << ',' << circle.centre_y  //
         << " A" << r << ',' << r << " 0 1 0 " << circle.centre_x - r << ',' << circle.centre_y << " Z";
}

// Goes clockwise from just after the top left corner. With low 1, high 15 and corner 3 it starts
// at 4,1 and the top edge runs to 12.
void append_rounded_square(std::ostringstream& path, double low, double high, double corner) {
    path << "M" << low + corner << ',' << low                                            //
         << " H" << high - corner << " A" << corner << ',' << corner << " 0 0 1 " << high << ',' << low + corner  //
         << " V" << high - corner << " A" << corner << ',' << corner << " 0 0 1 " << high - corner << ',' << high  //
         << " H" << low + corner << " A" << corner << ',' << corner << " 0 0 1 " << low << ',' << high - corner  //
         << " V" << low + corner << " A" << corner << ',' << corner << " 0 0 1 " << low + corner << ',' << low  //
         << " Z";
}

}  // namespace

std::string logo_mark_svg() {
    const LogoMarkShapes& mark = logo_mark_shapes;
    std::ostringstream tile;
    append_rounded_square(tile, mark.tile_low, mark.tile_high, mark.tile_corner_radius);
    // Must share the square's path: a point in an opening then lies inside two subpaths, an even
    // count, which the even-odd rule leaves unfilled.
    for (const LogoCircle& opening : mark.openings) {
        append_circle(tile, opening);
    }
    std::ostringstream dot;
    append_circle(dot, mark.unknown_dot);

    std::ostringstream svg;
    // The dot is the first subpath of its own path, so substr(1) drops the space that
    // append_circle puts in front.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << logo_grid_units << "\" height=\""
        << logo_grid_units << "\" viewBox=\"0 0 " << logo_grid_units << ' ' << logo_grid_units << "\">\n"
        << "  <path fill=\"#000\" fill-rule=\"evenodd\" d=\"" << tile.str() << "\"/>\n"
        << "  <path fill=\"#000\" d=\"" << dot.str().substr(1) << "\"/>\n"
        << "</svg>\n";
    return svg.str();
}

}  // namespace kavri::tools
