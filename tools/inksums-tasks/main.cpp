// Prints generated tasks as JSON lines, one task a line:
//   inksums-tasks --mode M --type T --range R --count N [--seed S]
// The keys of a line are described in src/games/TaskLines.h.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "games/TaskLines.h"
#include "platform/Random.h"
#include "utils/ToolArguments.h"

namespace {

// The text goes to stderr, so stdout carries task lines alone, and the returned 2 lets main end
// with `return usage(...)`.
int usage(const char* why) {
    std::fprintf(stderr,
                 "inksums-tasks: %s\nusage: inksums-tasks --mode M --type T --range R --count N [--seed S]\n", why);
    return 2;
}


}  // namespace

int main(int argc, char** argv) {
    // -1 is below the lowest seed the table admits, so it can stand for "no --seed given".
    long long mode = -1, type = 0, range = 0, count = 1, seed = -1;
    bool haveMode = false;
    struct Option {
        const char* name;
        long long low, high;
        long long* value;
    };
    // The bounds make the later narrowing casts lossless: 4294967295 is the largest uint32_t.
    const Option options[] = {{"--mode", 0, 1000, &mode},
                              {"--type", 0, 3, &type},
                              {"--range", 0, 5, &range},
                              {"--count", 0, 10'000'000, &count},
                              {"--seed", 0, 4294967295LL, &seed}};
    for (int i = 1; i < argc; ++i) {
        const Option* o = nullptr;
        // Names must match whole, so `--seed=5` is an unknown option.
        for (const Option& c : options)
            if (!std::strcmp(argv[i], c.name)) o = &c;
        if (!o) return usage((std::string("unknown option '") + argv[i] + "'").c_str());
        if (i + 1 >= argc) return usage((std::string(o->name) + " needs a value").c_str());
        std::string error;
        // Taking the value advances i: for `--mode 7`, from 1 to 2, and the loop's own step then
        // reaches the next option at 3.
        if (!tool_args::wholeNumber(o->name, argv[++i], o->low, o->high, *o->value, error))
            return usage(error.c_str());
        // Compares addresses, not numbers.
        if (o->value == &mode) haveMode = true;
    }
    if (!haveMode) return usage("--mode is required");
    // Must precede generate, or the seed could not affect its tasks.
    if (seed >= 0) pf::seedRandom(static_cast<uint32_t>(seed));

    const bool known = TaskLines::generate(static_cast<int>(mode), static_cast<int>(type), static_cast<int>(range),
                                           count, [](std::string_view lines) {
                                               // A string_view need not end in a null, hence fwrite
                                               // with its size.
                                               std::fwrite(lines.data(), 1, lines.size(), stdout);
                                           });
    // Exit 1 tells a mode without generator from bad arguments, which give 2.
    if (!known) {
        std::fprintf(stderr, "inksums-tasks: no task generator for mode %lld\n", mode);
        return 1;
    }
    return 0;
}
