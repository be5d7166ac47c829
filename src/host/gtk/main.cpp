// mo5, the desktop program: mo5 [SNAPSHOT.mr5]
#include <cstdio>
#include <cstring>
#include <string>

#include "host/gtk/gtk_shell.h"
#include "host/program_entry.h"

namespace {

const char usage[] =
    "usage: mo5 [SNAPSHOT.mr5]\n"
    "Runs an MO5 restored from the snapshot, or waits for one chosen with File.\n";

// The program enters its own directory before the load: a relative name is taken
// from the directory it was started in.
std::string absolute_path(const char* path)
{
    gchar* absolute = g_canonicalize_filename(path, nullptr);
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

    const char* snapshot = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argument, "--") == 0 && i + 1 < argc)
            argument = argv[++i];
        else if (argument[0] == '-') {
            std::fprintf(stderr, "mo5: unknown option %s\n%s", argument, usage);
            return 2;
        }
        if (snapshot != nullptr || i + 1 < argc) {
            std::fprintf(stderr, "mo5: one snapshot at most\n%s", usage);
            return 2;
        }
        snapshot = argument;
    }

    int exit_code = run_program(snapshot != nullptr ? absolute_path(snapshot) : std::string());
    stop_sdl();
    return exit_code;
}
