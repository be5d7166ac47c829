/*
 * Each call yields one line, or nullopt once the input has ended. A terminal in a build with a
 * line editor goes through readline and its history; everything else goes through plain_line,
 * which reads stdin a character at a time.
 */
#include "line_input.h"

#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#if defined(MO5_LIBEDIT)
#include <editline/readline.h>
#elif defined(MO5_READLINE)
#include <readline/history.h>
#include <readline/readline.h>
#endif

namespace {

std::optional<std::string> plain_line(const char* prompt, FILE* out, bool terminal)
{
    if (terminal) {
        std::fputs(prompt, out);
        std::fflush(out);
    }
    std::string line;
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line += static_cast<char>(c);
    // Input that ends without a newline still yields its last line; an empty line comes back as an
    // empty string, not nullopt.
    if (c == EOF && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (!terminal)
        std::fprintf(out, "%s%s\n", prompt, line.c_str());
    return line;
}

}  // namespace

std::optional<std::string> read_command_line(const char* prompt, FILE* out)
{
    bool terminal = isatty(fileno(stdin)) != 0;
#if defined(MO5_LIBEDIT) || defined(MO5_READLINE)
    if (terminal) {
        std::fflush(out);
        // readline returns a malloc buffer, hence the copy and the free.
        char* read = readline(prompt);
        if (read == nullptr)
            return std::nullopt;
        std::string line = read;
        std::free(read);
        if (!line.empty())
            add_history(line.c_str());
        return line;
    }
#endif
    return plain_line(prompt, out, terminal);
}
