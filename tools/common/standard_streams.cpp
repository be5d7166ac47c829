/*
 * Switches stdout and stderr to binary mode on Windows and does nothing elsewhere.
 */
#include "standard_streams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

void use_plain_line_ends()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
#else
void use_plain_line_ends() {}
#endif
