#pragma once
// The origin under which the web view loads the page. Local storage belongs to
// the origin, so it must be the same on every run. WebKitGTK cannot take over
// "http", so Linux serves the page under a scheme of our own; WebView2 maps a
// host name under ".localhost" instead.

#include <string_view>

namespace kavri::shell {

#ifdef _WIN32
inline constexpr std::string_view application_scheme = "http";
inline constexpr std::string_view application_origin = "http://kavri.localhost";
#else
inline constexpr std::string_view application_scheme = "kavri";
inline constexpr std::string_view application_origin = "kavri://localhost";
#endif

}  // namespace kavri::shell
