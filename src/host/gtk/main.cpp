// mo5, the desktop program: mo5 [SNAPSHOT.mr5]
#include <cstdio>
#include <string>

#include "host/desktop_command_line.h"
#include "host/gtk/gtk_shell.h"
#include "host/program_entry.h"

namespace {

// The program enters its own directory before the load: a relative name is taken
// from the directory it was started in.
std::string absolute_path(const std::string& path)
{
    gchar* absolute = g_canonicalize_filename(path.c_str(), nullptr);
    std::string result = absolute;
    g_free(absolute);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    g_set_prgname("mo5");
    // Without a display the window cannot be created, which the program reports.
    start_gtk(&argc, &argv);
    gdk_set_program_class("MO5");  // the window class, once GTK has set its own

    DesktopCommandLine command_line = read_desktop_command_line(argc, argv);
    switch (command_line.action) {
    case DesktopAction::show_usage:
        std::fputs(desktop_usage_text().c_str(), stdout);
        return 0;
    case DesktopAction::refuse:
        std::fprintf(stderr, "%s\n%s", command_line.message.c_str(),
                     command_line.with_usage ? desktop_usage_text().c_str() : "");
        return refused_command_line_status;
    case DesktopAction::run:
        break;
    }

    std::string snapshot = command_line.snapshot_path;
    int exit_code = run_program(snapshot.empty() ? snapshot : absolute_path(snapshot), command_line.options);
    stop_sdl();
    return exit_code;
}
