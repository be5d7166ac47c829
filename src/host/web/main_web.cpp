// mo5 on a web page (index.html): the program starts as the desktop program does,
// without a snapshot, and the page then fetches the one its address names (demo.mr5
// by default). main returns to the browser, which runs everything after it.
#include "host/program_entry.h"
#include "host/web/web_shell.h"

int main()
{
    run_program();
    mo5_js_start_page();
    return 0;
}
