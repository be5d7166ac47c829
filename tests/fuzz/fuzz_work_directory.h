// A fresh directory for the files a fuzz target writes, made on first use and removed
// with its contents when the fuzzer exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_abort.h"

inline const std::string& fuzz_work_directory(const char* target)
{
    static const std::string directory = [target] {
        std::string pattern = "/tmp/mo5-" + std::string(target) + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            fuzz_abort(target, "cannot make a temporary directory");
        return pattern;
    }();
    static const bool removed_at_exit = [] {
        return std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        }) == 0;
    }();
    (void)removed_at_exit;
    return directory;
}
