/*
 * Reads a source file and the files it includes into one flat Program. load_file and load_line
 * call each other, so the lines and statements of an included file land at the point of its
 * INCLUDE, in the order in which the assembler should see them. Each line is split, its mnemonic
 * looked up and, for an instruction, its operand parsed; errors are collected while loading goes
 * on, so one run can report several. Statements and errors refer to a line by its index in
 * Program::lines, which line_location turns back into a file and a line number.
 */
#include "program.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "source_line.h"

namespace {

// One Loader is shared by all levels of inclusion, so what one file changes in it holds for the
// files around it.
struct Loader {
    Program& program;
    std::vector<AsmError>& errors;
    const std::vector<std::string>& search_path;
    std::vector<std::string> open_files;  // real paths of the files being read, outermost first
    // Set by END and tested by the loop of every open file, so an END in an included file also
    // ends the files that include it.
    bool ended = false;
};

bool read_lines(const std::string& path, std::vector<std::string>& lines, std::string& error)
{
    // A device or a FIFO would be read without end (/dev/zero) or wait for a writer.
    // Windows' C runtime finds no file for a device name (NUL, CON), which then
    // counts as missing rather than being opened and read.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    // Binary mode leaves line ends alone on every platform; the '\r' of a CRLF file is removed
    // below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error counts. Copying an empty file sets the fail bit of text, which is not
    // looked at, so an empty file loads as no lines.
    if (in.bad()) {
        error = std::strerror(errno);
        return false;
    }
    std::string all = text.str();
    size_t start = 0;
    // A newline at the end of the file starts no further line: "A\nB\n" gives two lines, and so
    // does "A\nB".
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return true;
}

#ifdef _WIN32
constexpr const char* path_separators = "/\\";
#else
constexpr const char* path_separators = "/";
#endif

// Gives files one spelling, so that load_file can compare them. The resolved name is allocated by
// the C library and has to be freed here; if it cannot be resolved, the path is used as given.
std::string real_path(const std::string& path)
{
#ifdef _WIN32
    char* resolved = ::_fullpath(nullptr, path.c_str(), 0);
#else
    char* resolved = ::realpath(path.c_str(), nullptr);
#endif
    if (resolved == nullptr)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

// Keeps the separator, so a name can be appended directly: src/main.s gives src/, and a path
// without a directory gives an empty string.
std::string directory_of(const std::string& path)
{
    size_t slash = path.find_last_of(path_separators);
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The size test keeps a lone quote from counting as both ends. A quoted empty name comes out empty
// and is refused by load_line.
std::string include_name(const std::string& operand)
{
    if (operand.size() >= 2 && (operand[0] == '"' || operand[0] == '\'') && operand.back() == operand[0])
        return operand.substr(1, operand.size() - 2);
    return operand;
}

// Declared ahead because load_line calls it for INCLUDE and it calls load_line for each line.
bool load_file(Loader& loader, const std::string& path, int including_line);

bool file_exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool is_absolute(const std::string& name)
{
#ifdef _WIN32
    return name.find_first_of(path_separators) == 0 || (name.size() > 1 && name[1] == ':');
#else
    return name[0] == '/';
#endif
}

// Adds a separator only where the directory lacks one; an empty directory leaves the name as it
// is.
std::string joined(const std::string& directory, const std::string& name)
{
    if (directory.empty() || directory.find_last_of(path_separators) == directory.size() - 1)
        return directory + name;
    return directory + "/" + name;
}

// The including file's directory first, then the search path; where none holds the
// file, the first place, whose error the message then gives.
std::string find_include(const Loader& loader, const std::string& including_path, const std::string& name)
{
    std::string beside = directory_of(including_path) + name;
    if (is_absolute(name) || file_exists(beside))
        return is_absolute(name) ? name : beside;
    for (const std::string& directory : loader.search_path) {
        std::string candidate = joined(directory, name);
        if (file_exists(candidate))
            return candidate;
    }
    return beside;
}

void add_error(Loader& loader, int line, const std::string& message) { loader.errors.push_back({line, message}); }

// Turns one stored line into at most one statement. After an error the line yields no statement,
// and load_file goes on with the next one.
void load_line(Loader& loader, const std::string& path, int line_index)
{
    // This reference points into program.lines, which grows while an included file is loaded and
    // may move its elements, so text must not be used after the call of load_file below.
    const std::string& text = loader.program.lines[line_index].text;
    SourceFields fields;
    std::string error;
    if (!split_source_line(text, fields, error)) {
        add_error(loader, line_index, error);
        return;
    }
    // The line itself stays in program.lines, though no statement refers to it.
    if (fields.label.empty() && fields.mnemonic.empty())
        return;
    Statement statement;
    statement.line = line_index;
    statement.label = fields.label;
    statement.mnemonic = fields.mnemonic;
    statement.operand = fields.operand;
    if (!statement.label.empty() && !is_valid_symbol(statement.label)) {
        add_error(loader, line_index, "bad label '" + statement.label + "'");
        return;
    }
    if (!statement.mnemonic.empty()) {
        // Directives are looked up first, and a name found there is never tried as an instruction.
        // Their operand stays plain text here; only that of an instruction is parsed.
        statement.directive = find_directive(statement.mnemonic);
        if (statement.directive == Directive::none) {
            statement.instruction = find_instruction(statement.mnemonic);
            if (statement.instruction == nullptr) {
                add_error(loader, line_index, "unknown mnemonic '" + fields.mnemonic + "'");
                return;
            }
            if (!parse_operand(*statement.instruction, statement.operand, statement.parsed, error)) {
                add_error(loader, line_index, error);
                return;
            }
        }
    }
    if (statement.directive == Directive::INCLUDE) {
        std::string name = include_name(statement.operand);
        if (name.empty()) {
            add_error(loader, line_index, "INCLUDE needs a file name");
            return;
        }
        std::string target = find_include(loader, path, name);
        // Pushed before the file is loaded, so the label comes ahead of the included statements.
        // An INCLUDE without a label leaves no statement at all.
        if (!statement.label.empty())
            loader.program.statements.push_back(statement);  // the label takes the address here
        // The result can be ignored, as a failure is already in the error list and the including
        // file is read on regardless.
        load_file(loader, target, line_index);
        return;
    }
    // END is stored like other statements before loading stops, so its operand still reaches the
    // passes.
    loader.program.statements.push_back(statement);
    if (statement.directive == Directive::END)
        loader.ended = true;
}

// Reads one file and loads its lines in order. A negative including_line marks the file named on
// the command line, for which there is no line to blame.
bool load_file(Loader& loader, const std::string& path, int including_line)
{
    std::vector<std::string> lines;
    std::string error;
    if (!read_lines(path, lines, error)) {
        if (including_line < 0)
            add_error(loader, -1, "cannot read " + path + ": " + error);
        else
            add_error(loader, including_line, "cannot read include file " + path + ": " + error);
        return false;
    }
    // Only files still open are compared, so a file may be included twice in a row, but not from
    // within itself: a.s including b.s including a.s stops here. Resolved paths catch the same
    // file under another spelling.
    std::string real = real_path(path);
    for (const std::string& open : loader.open_files) {
        if (open == real) {
            add_error(loader, including_line, path + " includes itself");
            return false;
        }
    }
    loader.open_files.push_back(real);
    // Taken before the push, so it is the index of this path. A file included twice gets two
    // entries.
    int file = static_cast<int>(loader.program.files.size());
    loader.program.files.push_back(path);
    for (size_t i = 0; i < lines.size() && !loader.ended; ++i) {
        int line_index = static_cast<int>(loader.program.lines.size());
        loader.program.lines.push_back({file, static_cast<int>(i + 1), std::move(lines[i])});
        load_line(loader, path, line_index);
    }
    loader.open_files.pop_back();
    return true;
}

}  // namespace

// Compares exactly, so the mnemonic has to arrive in upper case to match.
Directive find_directive(const std::string& mnemonic)
{
    static const std::pair<const char*, Directive> directives[] = {
        {"ORG", Directive::ORG},     {"EQU", Directive::EQU},     {"SET", Directive::SET},
        {"FCB", Directive::FCB},     {"FDB", Directive::FDB},     {"FCC", Directive::FCC},
        {"RMB", Directive::RMB},     {"FILL", Directive::FILL},   {"SETDP", Directive::SETDP},
        {"INCLUDE", Directive::INCLUDE}, {"END", Directive::END}, {"SECTION", Directive::SECTION},
    };
    for (const auto& [name, directive] : directives) {
        if (mnemonic == name)
            return directive;
    }
    return Directive::none;
}

// The result reflects the whole error list, so it should be empty on entry. The root file is
// loaded with -1 as its including line.
bool load_program(const std::string& path, Program& program, std::vector<AsmError>& errors,
                  const std::vector<std::string>& search_path)
{
    Loader loader{program, errors, search_path, {}};
    load_file(loader, path, -1);
    return errors.empty();
}

// An index outside the lines, such as the -1 of an unreadable source, falls back to the first
// file. That list is still empty when the source itself could not be read, and the program's name
// is used then.
std::string line_location(const Program& program, int line)
{
    if (line < 0 || line >= static_cast<int>(program.lines.size()))
        return program.files.empty() ? "mo5-asm" : program.files[0];
    const SourceLine& source = program.lines[line];
    return program.files[source.file] + ":" + std::to_string(source.number);
}

std::string format_error(const Program& program, const AsmError& error)
{
    return line_location(program, error.line) + ": " + error.message;
}
