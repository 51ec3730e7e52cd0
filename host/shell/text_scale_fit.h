#pragma once
// How a window of a fixed logical size follows the desktop's text size. The
// web view enlarges the page by the text scale, so the page keeps its layout
// (the configured size in CSS pixels) only when the window grows by the same
// factor. Where the grown window would not fit the space the monitor offers,
// it is made as large as fits, with the configured proportions, and the page
// is zoomed down by the same factor so that the whole card stays in sight.

namespace kavri::shell {

struct LogicalSize {
    double width = 0;
    double height = 0;
};

struct TextScaleFit {
    LogicalSize content;    // the window's content area, in logical pixels
    double page_zoom = 1;   // applied on top of the text scale; 1: none, below 1: zoomed down
};

// `configured`: the window's content size at the default text size.
// `text_scale`: the desktop's text scale (1 at the default size; taken as 1
// when not a positive finite number). `available`: the largest content area
// the monitor's work area leaves for the window (its frame taken off); a side
// of 0 or less means unknown, and nothing is limited on that side.
TextScaleFit fit_text_scale(LogicalSize configured, double text_scale, LogicalSize available);

}  // namespace kavri::shell
