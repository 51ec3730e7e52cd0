/*
 * Tests a key event's kind, key code and repeat bit as plain integers, without a Windows header.
 */
#include "shell/win32/window_menu_key.h"

namespace kavri::shell::win32 {
namespace {

constexpr int system_key_down = 2;
constexpr unsigned space_key = 0x20;             // VK_SPACE
constexpr unsigned previous_key_state = 1u << 30;  // set on a repeat

}  // namespace

bool opens_window_menu(int kind, unsigned virtual_key, int lparam) {
    // An lparam of 0x40000001 has bit 30 set and fails; 0x20000001 passes.
    return kind == system_key_down && virtual_key == space_key &&
           (static_cast<unsigned>(lparam) & previous_key_state) == 0;
}

}  // namespace kavri::shell::win32
