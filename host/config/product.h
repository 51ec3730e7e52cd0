#pragma once
// The product's own constants. Everything else refers to these.

#include <string_view>

namespace kavri::config {

inline constexpr std::string_view product_name = "naltoKAVRI";
inline constexpr std::string_view version_text = "1.5.3";
// Names the maker (nalto.ch) and the product; it also names the folder that
// keeps the web view's profile, so it must never change between releases.
inline constexpr std::string_view identifier = "ch.nalto.naltokavri";

inline constexpr std::string_view main_window_label = "main";
inline constexpr double main_window_width = 500;
inline constexpr double main_window_height = 480;

}  // namespace kavri::config
