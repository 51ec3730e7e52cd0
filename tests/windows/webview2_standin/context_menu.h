#pragma once
// The context menu the stand-in runtime offers when the user asks for one:
// the items (as WebView2 documents them: an unlocalised name, a label, a
// command id, a kind, children for a submenu), the collection the host may
// remove items from, the target the menu was asked for, and the event's
// arguments, which record what the host did: the items left, Handled and the
// command it chose. Handled with no command shows no menu.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "com_base.h"
#include "event_args.h"
#include "runtime_abi.h"

namespace standin {

class MenuItemList;

class MenuItem final : public ComBase<ContextMenuItem> {
public:
    MenuItem(std::wstring name, std::wstring label, int command_id, int kind);
    std::wstring name;
    std::wstring label;
    int command_id;
    int kind;
    ComPtr<MenuItemList> children;  // a submenu's items

    HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_Label(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_CommandId(INT32* value) override;
    HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_Icon(IStream** value) override;
    HRESULT STDMETHODCALLTYPE get_Kind(int* value) override;
    HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL) override;
    HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL) override;
    HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_Children(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE add_CustomItemSelected(EventHandler*, Token* token) override;
    HRESULT STDMETHODCALLTYPE remove_CustomItemSelected(Token) override { return S_OK; }
};

class MenuItemList final : public ComBase<ContextMenuItems> {
public:
    MenuItemList() : ComBase({iid_context_menu_items}) {}
    std::vector<ComPtr<MenuItem>> items;

    HRESULT STDMETHODCALLTYPE get_Count(UINT32* count) override;
    HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 index, IUnknown** item) override;
    HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32 index) override;
    HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32 index, IUnknown* item) override;

    // {name, kind, children} of every item, for the journal.
    nlohmann::json describe() const;
};

class MenuTarget final : public ComBase<ContextMenuTarget> {
public:
    MenuTarget(int kind, bool editable, std::wstring page) : ComBase({iid_context_menu_target}), kind_(kind),
                                                                 editable_(editable), page_(std::move(page)) {}
    HRESULT STDMETHODCALLTYPE get_Kind(int* value) override;
    HRESULT STDMETHODCALLTYPE get_IsEditable(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_IsRequestedForMainFrame(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_PageUri(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_FrameUri(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_HasLinkUri(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_LinkUri(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_HasLinkText(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_LinkText(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_HasSourceUri(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_SourceUri(LPWSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_HasSelection(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE get_SelectionText(LPWSTR* value) override;

private:
    int kind_;
    bool editable_;
    std::wstring page_;
};

class ContextMenuRequestedArgs final : public ComBase<ContextMenuArgs> {
public:
    ContextMenuRequestedArgs(ComPtr<MenuItemList> items, ComPtr<MenuTarget> target, POINT location)
        : ComBase({iid_context_menu_args}), items(std::move(items)), target(std::move(target)), location(location) {}
    ComPtr<MenuItemList> items;
    ComPtr<MenuTarget> target;
    POINT location;
    bool handled = false;
    int selected_command_id = -1;  // documented default: no selection
    ComPtr<OneDeferral> deferral;

    HRESULT STDMETHODCALLTYPE get_MenuItems(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE get_ContextMenuTarget(IUnknown** value) override;
    HRESULT STDMETHODCALLTYPE get_Location(POINT* value) override;
    HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32 value) override;
    HRESULT STDMETHODCALLTYPE get_SelectedCommandId(INT32* value) override;
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_Handled(BOOL* value) override;
    HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** value) override;
};

// The menu's items from the scenario: [{name, label, kind, children}], with
// command ids given in order from 50000 (the runtime's own items).
ComPtr<MenuItemList> menu_from(const nlohmann::json& items);

}  // namespace standin
