#pragma once
// The desktop's text scale as WebKitGTK applies it: the web view zooms the
// whole page (layout, not only the letters) by the font resolution over
// 96 dots per inch. The resolution is GTK's gtk-xft-dpi setting, which the
// desktop feeds (X's Xft.dpi resource, the settings daemon's Xft/DPI, GNOME's
// text scaling factor times 96). At Xft.dpi 120 the page has 400x384 CSS
// pixels in a 500x480 window, at 144 only 333x320.
//
// Measured with WebKitGTK 2.50 and GTK 3.24 on Debian 12. A WebKitGTK that
// scales the page otherwise needs this changed with it; one that no longer
// scales it with the text size lets this and text_size.h go.

namespace kavri::shell::gtk {

// `xft_dpi`: gtk-xft-dpi, in 1024ths of a dot per inch; 0 or less means the
// desktop sets none, which is GTK's and WebKit's 96.
double text_scale_of_font_resolution(int xft_dpi);

}  // namespace kavri::shell::gtk
