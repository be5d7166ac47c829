/*
 * Copies what AT-SPI reports about one program's windows into plain structs. a11y_connect has to
 * succeed first; a11y_windows_of then lets GLib handle waiting events, looks for the process among
 * the desktop's children and walks its showing windows with collect_widgets. The results are
 * copies, so they stay usable after the bus objects are released, but they describe a single
 * moment: a caller that waits for a change has to ask again.
 */
#include "accessibility.h"

#include <atspi/atspi.h>

namespace {

// Lists, tables and trees hold the file chooser's rows: nothing the tests read, and
// walking them would cost a bus call per cell.
bool skipped_role(AtspiRole role)
{
    return role == ATSPI_ROLE_TABLE || role == ATSPI_ROLE_TREE_TABLE || role == ATSPI_ROLE_TREE ||
           role == ATSPI_ROLE_LIST || role == ATSPI_ROLE_LIST_BOX;
}

// Takes over a string that the library allocated: the text is copied and the original freed, and
// null becomes an empty string.
std::string take_string(gchar* text)
{
    std::string copy = text != nullptr ? text : "";
    g_free(text);
    return copy;
}

bool has_state(AtspiAccessible* accessible, AtspiStateType state)
{
    // The state set is a reference of our own and has to be released. With no state set the state
    // counts as absent, so a widget that cannot be queried is treated as not showing.
    AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
    if (states == nullptr)
        return false;
    bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

bool is_showing(AtspiAccessible* accessible) { return has_state(accessible, ATSPI_STATE_SHOWING); }

ScreenRect extents_of(AtspiAccessible* accessible)
{
    ScreenRect rect;
    AtspiComponent* component = atspi_accessible_get_component_iface(accessible);
    // A widget without the component interface has no position to report and keeps the default
    // rectangle.
    if (component == nullptr)
        return rect;
    // The coordinates are relative to the screen, not to the widget's window. The rectangle is
    // plain memory for g_free, while the interface below is an object to unref.
    if (AtspiRect* extents = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
        rect = {extents->x, extents->y, extents->width, extents->height};
        g_free(extents);
    }
    g_object_unref(component);
    return rect;
}

std::string text_of(AtspiAccessible* accessible)
{
    AtspiText* text = atspi_accessible_get_text_iface(accessible);
    if (text == nullptr)
        return "";
    // An end offset of -1 reads up to the end of the text.
    std::string contents = take_string(atspi_text_get_text(text, 0, -1, nullptr));
    g_object_unref(text);
    return contents;
}

// Appends the widgets below parent, a parent before its children. A child that is not showing is
// left out together with its whole subtree. The depth starts at 0 for a window's direct children,
// and the limit of 40 bounds the recursion whatever tree the bus reports.
void collect_widgets(AtspiAccessible* parent, std::vector<AccessibleWidget>& widgets, int depth)
{
    int count = atspi_accessible_get_child_count(parent, nullptr);
    for (int i = 0; i < count && depth < 40; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(parent, i, nullptr);
        // The program keeps running during the walk, so a child that was counted may be gone when
        // it is fetched.
        if (child == nullptr)
            continue;
        AtspiRole role = atspi_accessible_get_role(child, nullptr);
        if (is_showing(child)) {
            AccessibleWidget widget;
            widget.role = take_string(atspi_accessible_get_role_name(child, nullptr));
            widget.name = take_string(atspi_accessible_get_name(child, nullptr));
            if (role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_ENTRY)
                widget.text = text_of(child);
            widget.extents = extents_of(child);
            // A button that is down is accepted under either state, checked or pressed.
            widget.checked = role == ATSPI_ROLE_TOGGLE_BUTTON &&
                             (has_state(child, ATSPI_STATE_CHECKED) || has_state(child, ATSPI_STATE_PRESSED));
            widgets.push_back(widget);
            // A list or table is itself recorded above; only its contents are left out.
            if (!skipped_role(role))
                collect_widgets(child, widgets, depth + 1);
        }
        g_object_unref(child);
    }
}

}  // namespace

std::vector<std::string> AccessibleWindow::names_of(const std::string& widget_role) const
{
    std::vector<std::string> names;
    for (const AccessibleWidget& widget : widgets)
        if (widget.role == widget_role && !widget.name.empty())
            names.push_back(widget.name);
    return names;
}

// The first match in tree order. The pointer leads into widgets, so it holds only while this
// window exists and its list is unchanged.
const AccessibleWidget* AccessibleWindow::find(const std::string& widget_role, const std::string& widget_name) const
{
    for (const AccessibleWidget& widget : widgets)
        if (widget.role == widget_role && widget.name == widget_name)
            return &widget;
    return nullptr;
}

bool a11y_connect(std::string& error)
{
    static bool connected = false;
    if (connected)
        return true;
    // atspi_init gives 0 on success and 1 when it was already initialised; only larger values are
    // errors.
    if (atspi_init() > 1) {
        error = "cannot reach the accessibility bus";
        return false;
    }
    // A program that is ending must not hold a query for the default 25 s.
    atspi_set_timeout(2000, 5000);
    connected = true;
    return true;
}

// A process that is not on the bus, or not there yet, gives an empty list and no error, so callers
// can poll.
std::vector<AccessibleWindow> a11y_windows_of(pid_t pid)
{
    // The bus announces programs and windows as signals, seen only while GLib's loop runs.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::vector<AccessibleWindow> windows;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (desktop == nullptr)
        return windows;
    int programs = atspi_accessible_get_child_count(desktop, nullptr);
    for (int p = 0; p < programs; ++p) {
        AtspiAccessible* program = atspi_accessible_get_child_at_index(desktop, p, nullptr);
        if (program == nullptr)
            continue;
        if (static_cast<pid_t>(atspi_accessible_get_process_id(program, nullptr)) == pid) {
            // The library caches what it has read. Without this, a repeated call could return
            // names and states from an earlier one.
            atspi_accessible_clear_cache(program);
            int count = atspi_accessible_get_child_count(program, nullptr);
            for (int i = 0; i < count; ++i) {
                AtspiAccessible* top = atspi_accessible_get_child_at_index(program, i, nullptr);
                if (top == nullptr)
                    continue;
                if (is_showing(top)) {
                    AccessibleWindow window;
                    window.role = take_string(atspi_accessible_get_role_name(top, nullptr));
                    window.name = take_string(atspi_accessible_get_name(top, nullptr));
                    collect_widgets(top, window.widgets, 0);
                    windows.push_back(window);
                }
                g_object_unref(top);
            }
        }
        g_object_unref(program);
    }
    g_object_unref(desktop);
    return windows;
}
