/*
 * Starts programs with fork and exec, polls for their end and stops them. start_child fills in the
 * pid; wait_child reaps the process and records its exit code, and from then on neither wait_child
 * nor stop_child uses the pid, which the system may give to another process. run_command joins
 * these steps for a short command and collects its output through a temporary file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Cuts at the first equals sign, so "A=1=2" gives "A"; an entry without one is its own name.
std::string variable_name(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This process's environment with the extra entries over it; of two extra entries
// with the same name, the later one holds.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra_env)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry)
        env.push_back(*entry);
    for (const std::string& extra : extra_env) {
        // Earlier extra entries are removed too: A=1 in the environment with extras A=2 and A=3
        // leaves only A=3.
        std::erase_if(env, [&](const std::string& entry) { return variable_name(entry) == variable_name(extra); });
        env.push_back(extra);
    }
    return env;
}

// The pointers lead into words, which must stay alive and unchanged until exec has used them. The
// null at the end is how exec finds the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess start_child(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
                         const std::string& out_path, const std::string& err_path)
{
    // The strings and pointer lists are built before the fork, so that the child need not allocate
    // memory between fork and exec.
    std::vector<std::string> words = argv;
    std::vector<std::string> env = merged_environment(extra_env);
    std::vector<char*> c_argv = c_strings(words);
    std::vector<char*> c_env = c_strings(env);
    ChildProcess child;
    child.pid = fork();
    if (child.pid == 0) {
        // A test that is killed (ctest's timeout) takes its program with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execvpe(c_argv[0], c_argv.data(), c_env.data());
        // Reached only when exec fails; 127 is also what a shell returns for a command it cannot
        // find. _exit leaves out the exit handlers and buffered output inherited from the test
        // process.
        _exit(127);
    }
    return child;
}

bool wait_child(ChildProcess& child, std::chrono::milliseconds timeout)
{
    // A failed fork leaves pid at -1, which waitpid would take as any child.
    if (child.pid <= 0 || child.exited)
        return child.exited;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // WNOHANG returns at once, so the deadline can be checked between polls. A timeout of 0
        // therefore asks exactly once.
        pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) {
            child.exited = true;
            child.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void stop_child(ChildProcess& child)
{
    // With a pid of -1, kill would signal every process this user may signal.
    if (child.pid <= 0 || child.exited)
        return;
    kill(child.pid, SIGTERM);
    if (!wait_child(child, std::chrono::seconds(3))) {
        kill(child.pid, SIGKILL);
        // A killed process still has to be reaped, or it stays behind as a zombie.
        wait_child(child, std::chrono::seconds(3));
    }
}

std::string read_whole_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CommandResult run_command(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    char pattern[] = "/tmp/mo5-gui-command-XXXXXX";
    // mkstemp creates the file and so reserves its name. Its descriptor is not needed, as the
    // child opens the path itself.
    int fd = mkstemp(pattern);
    if (fd >= 0)
        close(fd);
    std::string out_path = pattern;
    ChildProcess child = start_child(argv, {}, out_path, "/dev/null");
    CommandResult result;
    // After a timeout the exit code stays -1, but whatever was printed until then is still
    // returned.
    if (wait_child(child, timeout))
        result.exit_code = child.exit_code;
    else
        stop_child(child);
    result.out = read_whole_file(out_path);
    std::filesystem::remove(out_path);
    return result;
}
