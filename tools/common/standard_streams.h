// The tools' standard output and error as plain byte streams.
#pragma once

// Scripts read the tools' fixed output formats: lines end in \n on every platform, where
// Windows' C runtime would turn each into \r\n. Call first in main.
void use_plain_line_ends();
