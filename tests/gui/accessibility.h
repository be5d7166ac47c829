// What the accessibility bus tells of a program's windows: the texts of its dialogs
// and where its widgets are, which the X server cannot tell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "x_client.h"

struct AccessibleWidget {
    std::string role;  // the bus's role name: "label", "push button", "text", "menu item" ...
    std::string name;
    std::string text;  // the contents of an editable text
    bool checked = false;  // a toggle button that is down
    ScreenRect extents;
};

struct AccessibleWindow {
    std::string role;  // "frame", "alert", "dialog", "file chooser" ...
    std::string name;
    std::vector<AccessibleWidget> widgets;  // the showing ones, in tree order

    std::vector<std::string> names_of(const std::string& widget_role) const;
    const AccessibleWidget* find(const std::string& widget_role, const std::string& widget_name) const;
};

// Connects to the accessibility bus of $DBUS_SESSION_BUS_ADDRESS.
bool a11y_connect(std::string& error);
// The showing top-level windows of the program with that process id.
std::vector<AccessibleWindow> a11y_windows_of(pid_t pid);
