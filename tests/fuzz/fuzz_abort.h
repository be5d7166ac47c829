// A broken expectation in a fuzz target: said on stderr, then abort() so that libFuzzer
// keeps the input that did it.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzz_abort(const char* target, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}
