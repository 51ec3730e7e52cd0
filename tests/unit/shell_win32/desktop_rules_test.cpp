// The Windows web view's desktop rules that need no Windows: which context
// menu items stay, the text scale read from the rasterization scale, and the
// key that opens the window menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/win32/context_menu_items.h"
#include "shell/win32/text_scale.h"
#include "shell/win32/window_menu_key.h"

namespace kavri::shell::win32 {
namespace {

// The flag marks a separator; the other items are built from a name alone and leave it at its
// default.
const MenuItemFacts separator{"separator", true};

// Turns the kept indexes back into names, in the order returned. An index outside the list makes
// at() throw, which fails the test.
std::vector<std::string> kept_names(const std::vector<MenuItemFacts>& items, bool editable) {
    std::vector<std::string> names;
    for (std::size_t index : context_menu_items_to_keep(items, editable)) names.push_back(items.at(index).name);
    return names;
}

// The first 11 of the 17 items stay. The separator after selectAll goes as well, since no kept
// item follows it.
TEST(ContextMenuItems, AnEditableTargetKeepsOnlyTheEditingItems) {
    const std::vector<MenuItemFacts> items = {
        {"emoji"}, separator, {"undo"}, {"redo"}, separator, {"cut"}, {"copy"}, {"paste"}, {"pasteAsPlainText"},
        separator, {"selectAll"}, separator, {"writingDirection"}, separator, {"print"}, {"inspect"}, separator,
    };
    EXPECT_EQ(kept_names(items, true),
              (std::vector<std::string>{"emoji", "separator", "undo", "redo", "separator", "cut", "copy", "paste",
                                        "pasteAsPlainText", "separator", "selectAll"}));
}

// A separator needs a kept item on both sides, and a run of them counts as one. In the second row
// saveAs is dropped, which leaves two separators side by side between copy and paste, and one
// remains.
TEST(ContextMenuItems, SeparatorsStayOnlyBetweenKeptItems) {
    struct Case {
        std::vector<MenuItemFacts> items;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {{separator, {"copy"}, separator}, {"copy"}},
        {{{"copy"}, separator, {"saveAs"}, separator, {"paste"}}, {"copy", "separator", "paste"}},
        {{{"copy"}, separator, separator, {"paste"}}, {"copy", "separator", "paste"}},
        {{{"back"}, separator, {"copy"}}, {"copy"}},
        {{separator, separator}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(kept_names(c.items, true), c.kept);
}

TEST(ContextMenuItems, NothingThatActsOnThePageOrBrowserStays) {
    // Names by WebView2's rule (the English label in lower camel case), and
    // the categories it documents; unknown names go too.
    const std::vector<MenuItemFacts> items = {
        {"back"}, {"forward"}, {"reload"}, {"refresh"}, {"saveAs"}, {"print"}, {"inspect"}, {"inspectElement"},
        {"openLinkInNewWindow"}, {"copyImage"}, {"saveImageAs"}, {"share"}, {"extension"}, {"custom"},
        {"somethingNew"}, {""},
    };
    // Passed as editable, so it is the names that remove these items and not the kind of target.
    EXPECT_EQ(kept_names(items, true), std::vector<std::string>{});
}

// Even copy and selectAll, which an editable target keeps, are dropped here.
TEST(ContextMenuItems, ATargetThatIsNotEditableGetsNoMenu) {
    const std::vector<MenuItemFacts> items = {{"back"}, {"copy"}, separator, {"selectAll"}};
    EXPECT_TRUE(context_menu_items_to_keep(items, false).empty());
}

// The DPI scale is dpi / 96, so 1.875 at 144 DPI is 1.875 / 1.5 = 1.25.
TEST(TextScale, IsTheRasterizationScaleOverTheDpiScale) {
    struct Case {
        double rasterization_scale;
        unsigned dpi;
        double text_scale;
    };
    // 1.2500000001 has to come back as 1.25, so the result is rounded. At 144 DPI a scale of 1.0
    // would give about 0.67, and a result below 1 is raised to 1.0. A scale of zero or less, or a
    // DPI of zero, also gives 1.0, which keeps the division from being done with zero.
    const Case cases[] = {
        {1.0, 96, 1.0},   {1.25, 96, 1.25}, {1.5, 144, 1.0},   {1.875, 144, 1.25}, {2.25, 96, 2.25},
        {1.5, 96, 1.5},   {3.0, 192, 1.5},  {1.2500000001, 96, 1.25},
        // A DPI change the web view saw before the window did.
        {1.0, 144, 1.0},
        // Unreadable.
        {0.0, 96, 1.0},   {-1.0, 96, 1.0},  {1.25, 0, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(text_scale_of(c.rasterization_scale, c.dpi), c.text_scale)
            << c.rasterization_scale << " at " << c.dpi << " DPI";
    }
}

TEST(WindowMenuKey, AltSpaceOpensTheWindowMenuOnce) {
    // The values follow the order of WebView2's key event kinds.
    constexpr int key_down = 0, key_up = 1, system_key_down = 2, system_key_up = 3;
    // Windows virtual key codes; a letter's code is its upper-case ASCII value.
    constexpr unsigned space = 0x20, f10 = 0x79, letter_r = 'R';
    // WM_SYSKEYDOWN's lParam for Alt+Space: one press, scan code 0x39, Alt held.
    constexpr int first_press = 0x20390001;
    // Bit 30 says that the key was already down, as in the messages sent while it is held. Without
    // this test, holding Alt+Space would ask for the menu again and again.
    constexpr int repeat = first_press | (1 << 30);
    struct Case {
        int kind;
        unsigned key;
        int lparam;
        bool opens;
    };
    // Each refused row breaks the rule in its own way: a repeat, a release, Space without Alt, or
    // another key. F10 arrives as a system key even without Alt, so the kind alone is not enough
    // and the key must be compared too.
    const Case cases[] = {
        {system_key_down, space, first_press, true}, {system_key_down, space, repeat, false},
        {system_key_up, space, first_press, false},  {key_down, space, 0x00390001, false},
        {key_up, space, 0x00390001, false},          {system_key_down, f10, 0x00440001, false},
        {system_key_down, letter_r, 0x20130001, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opens_window_menu(c.kind, c.key, c.lparam), c.opens) << c.kind << " " << c.key << " " << c.lparam;
    }
}

}  // namespace
}  // namespace kavri::shell::win32
