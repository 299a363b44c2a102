// Prints generated tasks as JSON lines, one task a line:
//   inksums-tasks --mode M --type T --range R --count N [--seed S]
// The keys of a line are described in src/games/TaskLines.h.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "games/TaskLines.h"
#include "platform/Random.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr,
                 "inksums-tasks: %s\nusage: inksums-tasks --mode M --type T --range R --count N [--seed S]\n", why);
    return 2;
}

bool parseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    long long mode = -1, type = 0, range = 0, count = 1, seed = -1;
    bool haveMode = false;
    for (int i = 1; i < argc; ++i) {
        const char* opt = argv[i];
        if (i + 1 >= argc) return usage("missing value");
        long long v;
        if (!parseInt(argv[++i], v)) return usage("not a whole number");
        if (!std::strcmp(opt, "--mode")) mode = v, haveMode = true;
        else if (!std::strcmp(opt, "--type")) type = v;
        else if (!std::strcmp(opt, "--range")) range = v;
        else if (!std::strcmp(opt, "--count")) count = v;
        else if (!std::strcmp(opt, "--seed")) seed = v;
        else return usage("unknown option");
    }
    if (!haveMode) return usage("--mode is required");
    if (type < 0 || type > 3) return usage("--type must be 0 to 3");
    if (range < 0 || range > 5) return usage("--range must be 0 to 5");
    if (count < 0) return usage("--count must not be negative");
    if (seed >= 0) pf::seedRandom(static_cast<uint32_t>(seed));

    const bool known = mode >= 0 && mode <= 1000 &&
                       TaskLines::generate(static_cast<int>(mode), static_cast<int>(type), static_cast<int>(range),
                                           count, [](std::string_view lines) {
                                               std::fwrite(lines.data(), 1, lines.size(), stdout);
                                           });
    if (!known) {
        std::fprintf(stderr, "inksums-tasks: no task generator for mode %lld\n", mode);
        return 1;
    }
    return 0;
}
