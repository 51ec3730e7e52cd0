#include "shell/gtk/context_menu.h"

namespace kavri::shell::gtk {
namespace {

// What a text box's own menu offers; everything else is dropped. A list of
// what may stay, not of what must go, so an item that a later WebKit adds
// stays out until someone decides it belongs.
bool is_editing_action(WebKitContextMenuAction action) {
    switch (action) {
        case WEBKIT_CONTEXT_MENU_ACTION_CUT:
        case WEBKIT_CONTEXT_MENU_ACTION_COPY:
        case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
        case WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT:
        case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
        case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
        case WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS:
        case WEBKIT_CONTEXT_MENU_ACTION_UNICODE:
        case WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI: return true;
        default: return false;
    }
}

bool is_separator(WebKitContextMenuItem* item) { return webkit_context_menu_item_is_separator(item) != FALSE; }

// Drops the items that are not for editing, then the separators that no
// longer stand between two items.
void keep_editing_items(WebKitContextMenu* menu) {
    GList* items = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* entry = items; entry != nullptr; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        if (!is_separator(item) && !is_editing_action(webkit_context_menu_item_get_stock_action(item))) {
            webkit_context_menu_remove(menu, item);
        }
    }
    g_list_free(items);

    bool after_item = false;
    WebKitContextMenuItem* pending_separator = nullptr;
    items = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* entry = items; entry != nullptr; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        if (!is_separator(item)) {
            after_item = true;
            pending_separator = nullptr;
        } else if (!after_item || pending_separator != nullptr) {
            webkit_context_menu_remove(menu, item);  // leading, or the second of two
        } else {
            pending_separator = item;
        }
    }
    if (pending_separator != nullptr) webkit_context_menu_remove(menu, pending_separator);  // trailing
    g_list_free(items);
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit, gpointer) {
    // TRUE: handled here, WebKit shows no menu.
    if (!webkit_hit_test_result_context_is_editable(hit)) return TRUE;
    keep_editing_items(menu);
    return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE;
}

}  // namespace

void keep_only_editing_menu(WebKitWebView* view) {
    g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
}

}  // namespace kavri::shell::gtk
