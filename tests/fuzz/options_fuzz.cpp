// mo5-run's command line: the input, split at NUL bytes, is the argument list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_abort.h"
#include "options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first word takes the place of the program's name in argv[0]; the search for empty
    // arguments below starts after it.
    std::vector<std::string> words = {"mo5-run"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    // The last word has no NUL behind it, so it is added here: the input "a", NUL gives "a" and an
    // empty argument, while an empty input gives no argument at all.
    if (size > 0)
        words.push_back(word);
    // These pointers lead into the strings of words, which must not grow or change from here on.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // As for main, a null pointer ends the list and is not part of the count.
    argv.push_back(nullptr);

    RunOptions options;
    std::string error;
    bool ok = parse_options(static_cast<int>(words.size()), argv.data(), options, error);
    if (!ok) {
        if (error.empty())
            fuzz_abort("options_fuzz", "a refused command line has no message");
        return 0;
    }
    // An empty argument may name the snapshot: the file check refuses it later.
    bool empty_argument = std::find(words.begin() + 1, words.end(), "") != words.end();
    if (!options.help && options.snapshot_path.empty() && !empty_argument)
        fuzz_abort("options_fuzz", "accepted without a snapshot");
    // The end may touch 0x10000: address 0xFFFF with length 1 passes, with length 2 it does not.
    for (const PeekRange& peek : options.peeks)
        if (peek.length == 0 || peek.length > 0x10000 || peek.address + peek.length > 0x10000)
            fuzz_abort("options_fuzz", "a peek range runs outside the address space");
    return 0;
}
