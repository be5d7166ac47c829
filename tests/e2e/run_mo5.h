// Runs the built mo5-run binary with arguments and collects what it printed.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mr5_fixture.h"

struct RunResult {
    int exit_code = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
};

inline std::string read_text_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

#ifdef _WIN32

// One argument as the C runtime splits the command line again: in quotes, with the
// backslashes before a quote doubled and the quote escaped.
inline std::string quoted_argument(const std::string& word)
{
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

inline HANDLE inheritable_output(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

inline HANDLE inheritable_input(const std::string& path)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
}

// stdout and stderr go to files of their own, so neither pipe can fill and block;
// stdin comes from stdin_path when one is given.
inline RunResult run_executable(const std::string& program, const std::vector<std::string>& args,
                                const std::string& stdin_path = "")
{
    TempDir capture;
    std::string out_path = capture.file("stdout");
    std::string err_path = capture.file("stderr");
    std::string command_line = quoted_argument(program);
    for (const std::string& arg : args) {
        command_line += ' ';
        command_line += quoted_argument(arg);
    }

    RunResult result;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = stdin_path.empty() ? GetStdHandle(STD_INPUT_HANDLE) : inheritable_input(stdin_path);
    startup.hStdOutput = inheritable_output(out_path);
    startup.hStdError = inheritable_output(err_path);
    PROCESS_INFORMATION process{};
    if (CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        DWORD code = 0;
        WaitForSingleObject(process.hProcess, INFINITE);
        if (GetExitCodeProcess(process.hProcess, &code))
            result.exit_code = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!stdin_path.empty())
        CloseHandle(startup.hStdInput);
    result.out = read_text_file(out_path);
    result.err = read_text_file(err_path);
    return result;
}

#else

// stdout and stderr go to files of their own, so neither pipe can fill and block;
// stdin comes from stdin_path when one is given.
inline RunResult run_executable(const std::string& program, const std::vector<std::string>& args,
                                const std::string& stdin_path = "")
{
    TempDir capture;
    std::string out_path = capture.file("stdout");
    std::string err_path = capture.file("stderr");
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    RunResult result;
    pid_t child = fork();
    if (child == 0) {
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        if (!stdin_path.empty()) {
            int in = open(stdin_path.c_str(), O_RDONLY);
            dup2(in, 0);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    result.out = read_text_file(out_path);
    result.err = read_text_file(err_path);
    return result;
}

#endif

inline RunResult run_mo5(const std::vector<std::string>& args) { return run_executable(MO5_RUN_PATH, args); }
