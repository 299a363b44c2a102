// Writes the answers of trainer tasks on the real fraction boards with real
// writers' ink, through the scenario runner, and reports how many the game
// accepted on first writing and why the others were missed.
//
//   inksums-write [options] SIGNS.jsonl[.xz]
//
// It starts `inksums-play`, plays levels of the six fraction topic lines in the
// trainer, and for each task composes the expected answer from one writer's
// samples (no sample twice within an answer), taps the pencil of each part,
// writes the part's signs stroke by stroke as pointer events, taps the check
// button and reads `state`. A missed task is answered with `reply-right` so
// that the level goes on.
//
//   --writers FILE  only these writers (one a line), e.g. the held-out ones
//   --tasks N       tasks to play (default 300)
//   --seed N        seed of the game and of the composition (default 1)
//   --play PROGRAM  the runner (default: inksums-play beside this tool's folder)
//   --model BLOCK   the recogniser block the runner plays (default: its embedded one)
//   --misses FILE   one JSON line per missed task, ink included, to replay
//   --script FILE   the script played (replay it with inksums-play, add `shot`s)
//   --height, --gap, --size, --drift, --spacing LOW,HIGH  how the signs are written (see Writing)
//   --natural       each digit at the size its writer gave it beside their others
//   --breaks SHARE  that share of the signs has its longest stroke broken, one or two pointer events lost
//                   (a finger losing the glass for a frame)
//   --overtrace SHARE  that share of the digits has a part of a stroke gone over again as a stroke of its own
//                   (a child mending a line)
//   --shake AMP     every digit written by a shaky hand: a wave of AMP of its height, two to four across it
//   --json          end with one JSON line of the figures
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/GameCommands.h"
#include "utils/ToolArguments.h"

namespace {

using json = nlohmann::json;
using Stroke = std::vector<double>;  // x0, y0, x1, y1, ...

struct Sample {
    std::string label;
    std::vector<Stroke> strokes;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The runner as a child process: script lines in, output lines back.
class Runner {
public:
    bool start(const std::string& program, const std::string& model) {
        int in[2], out[2];
        if (pipe(in) || pipe(out)) return false;
        mPid = fork();
        if (mPid < 0) return false;
        if (mPid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]);
            if (model.empty())
                execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            else
                execl(program.c_str(), program.c_str(), "--model", model.c_str(), static_cast<char*>(nullptr));
            std::fprintf(stderr, "cannot run %s\n", program.c_str());
            _exit(127);
        }
        close(in[0]), close(out[1]);
        mTo = fdopen(in[1], "w");
        mFrom = fdopen(out[0], "r");
        return mTo && mFrom;
    }
    // Every line sent is also written here, a script to replay.
    std::ofstream* echo = nullptr;
    void send(const std::string& line) {
        if (echo) *echo << line << "\n";
        std::fputs(line.c_str(), mTo);
        std::fputc('\n', mTo);
    }
    // The next output line; nullopt when the runner stopped (its message is on our standard error).
    std::optional<std::string> line() {
        std::fflush(mTo);
        std::string s;
        int c;
        while ((c = std::fgetc(mFrom)) != EOF && c != '\n') s += char(c);
        if (c == EOF && s.empty()) return std::nullopt;
        return s;
    }
    std::optional<json> state() {
        send("state");
        auto l = line();
        if (!l) return std::nullopt;
        json j = json::parse(*l, nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    }
    int finish() {
        if (mTo) std::fclose(mTo);
        if (mFrom) std::fclose(mFrom);
        int status = 0;
        if (mPid > 0) waitpid(mPid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

private:
    pid_t mPid = -1;
    FILE* mTo = nullptr;
    FILE* mFrom = nullptr;
};

bool readSamples(const std::string& path, const std::set<std::string>& writers,
                 std::map<std::string, std::map<std::string, std::vector<Sample>>>& out, std::string& error) {
    std::vector<std::string> lines;
    if (!tool_args::readLines(path, lines, error)) return false;
    long badLines = 0;
    for (size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        json j = json::parse(line, nullptr, false);
        auto bad = [&](const char* why) {
            std::fprintf(stderr, "%s:%zu: %s\n", path.c_str(), n, why);
            ++badLines;
        };
        if (!j.is_object() || !j.contains("label") || !j["label"].is_string() || !j.contains("writer") ||
            !j["writer"].is_string()) {
            bad("not a sign (label, writer, strokes)");
            continue;
        }
        const std::string writer = j["writer"], label = j["label"];
        if (!writers.empty() && !writers.count(writer)) continue;
        Sample s{label, {}, INFINITY, INFINITY, -INFINITY, -INFINITY};
        bool ok = j.contains("strokes") && j["strokes"].is_array() && !j["strokes"].empty();
        for (const auto& st : ok ? j["strokes"] : json::array()) {
            if (!st.is_array() || st.size() < 2 || st.size() % 2) {
                ok = false;
                break;
            }
            Stroke p;
            for (const auto& v : st) {
                if (!v.is_number() || !std::isfinite(v.get<double>())) ok = false;
                p.push_back(ok ? v.get<double>() : 0);
            }
            for (size_t i = 0; ok && i + 1 < p.size(); i += 2) {
                s.left = std::min(s.left, p[i]), s.right = std::max(s.right, p[i]);
                s.top = std::min(s.top, p[i + 1]), s.bottom = std::max(s.bottom, p[i + 1]);
            }
            s.strokes.push_back(std::move(p));
        }
        if (!ok) {
            bad("strokes missing or malformed");
            continue;
        }
        out[writer][label].push_back(std::move(s));
    }
    // A measurement on part of the data would pass for one on all of it.
    if (badLines) error = std::to_string(badLines) + " bad lines in " + path;
    return badLines == 0;
}

// Points along the stroke about `spacing` apart, as a finger's pointer events come.
Stroke resample(const Stroke& s, double spacing, std::mt19937& rng) {
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    Stroke out{s[0], s[1]};
    double carry = spacing * (1 + jitter(rng));
    for (size_t i = 2; i + 1 < s.size(); i += 2) {
        double ax = s[i - 2], ay = s[i - 1];
        const double bx = s[i], by = s[i + 1];
        double len = std::hypot(bx - ax, by - ay);
        while (len >= carry) {
            ax += (bx - ax) * carry / len, ay += (by - ay) * carry / len;
            out.push_back(ax), out.push_back(ay);
            len -= carry;
            carry = spacing * (1 + jitter(rng));
        }
        carry -= len;
    }
    if (out[out.size() - 2] != s[s.size() - 2] || out.back() != s.back()) out.push_back(s[s.size() - 2]), out.push_back(s.back());
    // A tap is a stroke of two points, as a finger that barely moved.
    if (out.size() < 4) out.push_back(out[0] + 1), out.push_back(out[1] + 1);
    for (double& v : out) v = std::round(v * 10) / 10;
    return out;
}

struct Part {
    unsigned board;
    std::string name;  // whole, numerator, denominator: the state's names of the boards
    std::string text;  // what is written
    std::vector<Stroke> strokes;  // design units, in writing order
    std::vector<int> strokesPerSign;
};

// The signs of one part written as a child would on a board that fills the
// screen: a row of signs of one height, left to right, in the free space right
// of the task and clear of the buttons at the right edge.
struct Range {
    double low, high;
};
struct Writing {
    Range height{110, 190};  // design units
    Range gap{0.12, 0.4};    // space between signs, in sign heights (below 0 they overlap)
    Range size{0.9, 1.1};    // a digit's height, in the part's sign height
    Range drift{-0.05, 0.05};  // a digit's baseline offset, in sign heights (down positive)
    Range spacing{6, 12};      // design units between pointer events: a fast finger's are far apart
    bool natural = false;      // each digit at its writer's own size: `size` times its height over their median
    double breaks = 0;         // share of signs with a stroke broken
    double shake = 0;          // a shaky hand's wave, in the digit's height
    double overtrace = 0;      // share of digits with a part of a stroke gone over again
};

struct Extent {
    double left = INFINITY, top = INFINITY, bottom = -INFINITY;
};
Extent extentOf(const std::vector<Stroke>& strokes) {
    Extent e;
    for (const Stroke& st : strokes)
        for (size_t i = 0; i + 1 < st.size(); i += 2)
            e.left = std::min(e.left, st[i]), e.top = std::min(e.top, st[i + 1]), e.bottom = std::max(e.bottom, st[i + 1]);
    return e;
}

// A part of one of the sign's strokes, a third to two thirds of its points,
// gone over again after the others, 2 % of the sign's height aside.
void overtraceStroke(std::vector<Stroke>& strokes, std::mt19937& rng) {
    std::vector<size_t> candidates;
    for (size_t k = 0; k < strokes.size(); ++k)
        if (strokes[k].size() >= 8) candidates.push_back(k);
    if (candidates.empty()) return;
    const Extent e = extentOf(strokes);
    const Stroke& st = strokes[candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(rng)]];
    const size_t points = st.size() / 2;
    const size_t n = std::max<size_t>(2, size_t(points * std::uniform_real_distribution<double>(1.0 / 3, 2.0 / 3)(rng)));
    const size_t at = std::uniform_int_distribution<size_t>(0, points - n)(rng);
    const double a = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(rng), d = 0.02 * (e.bottom - e.top);
    Stroke part;
    for (size_t i = at; i < at + n; ++i) part.push_back(st[2 * i] + d * std::cos(a)), part.push_back(st[2 * i + 1] + d * std::sin(a));
    if (std::uniform_int_distribution<int>(0, 1)(rng)) {
        Stroke back;
        for (size_t i = part.size(); i >= 2; i -= 2) back.push_back(part[i - 2]), back.push_back(part[i - 1]);
        part = std::move(back);
    }
    strokes.push_back(std::move(part));
}

// A digit as a shaky hand writes it: each point moved by a wave across the
// sign, the stroke first filled in so that the wave shows between far points.
void shakeSign(std::vector<Stroke>& strokes, double amp, std::mt19937& rng) {
    const Extent e = extentOf(strokes);
    const double left = e.left, top = e.top, h = std::max(e.bottom - e.top, 1.0), pi = std::numbers::pi;
    const double waves = std::uniform_real_distribution<double>(2, 4)(rng), phase = std::uniform_real_distribution<double>(0, 2 * pi)(rng);
    for (Stroke& st : strokes) {
        if (st.size() < 2) continue;
        Stroke out;
        auto put = [&](double x, double y) {
            out.push_back(x + amp * h * std::sin(waves * 2 * pi * (y - top) / h + phase));
            out.push_back(y + amp * h * std::cos(waves * 2 * pi * (x - left) / h + phase));
        };
        put(st[0], st[1]);
        for (size_t i = 2; i + 1 < st.size(); i += 2) {
            const double ax = st[i - 2], ay = st[i - 1], bx = st[i], by = st[i + 1];
            const int n = std::max(1, int(std::hypot(bx - ax, by - ay) / (0.01 * h)));
            for (int j = 1; j <= n; ++j) put(ax + (bx - ax) * j / n, ay + (by - ay) * j / n);
        }
        st = std::move(out);
    }
}

// The sign's longest stroke in two, one or two pointer events between lost.
void breakStroke(std::vector<Stroke>& strokes, size_t first, std::mt19937& rng) {
    size_t longest = first;
    for (size_t i = first; i < strokes.size(); ++i)
        if (strokes[i].size() > strokes[longest].size()) longest = i;
    Stroke& st = strokes[longest];
    const size_t points = st.size() / 2;
    if (points < 8) return;
    const size_t lost = std::uniform_int_distribution<size_t>(1, 2)(rng);
    // Both halves keep two points or more.
    const size_t at = std::uniform_int_distribution<size_t>(points / 4, std::min(points * 3 / 4, points - lost - 2))(rng);
    Stroke tail(st.begin() + 2 * (at + lost), st.end());
    st.resize(2 * at);
    strokes.insert(strokes.begin() + longest + 1, std::move(tail));
}

void placePart(Part& p, std::vector<const Sample*> signs, const Writing& how, double digitHeight, std::mt19937& rng) {
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const double H = uni(how.height.low, how.height.high), base = uni(380, 600), spacing = uni(how.spacing.low, how.spacing.high);
    double x = 0;
    for (size_t k = 0; k < signs.size(); ++k) {
        const Sample& s = *signs[k];
        const double w = std::max(s.right - s.left, 1e-6), h = std::max(s.bottom - s.top, 1e-6);
        double scale, top;
        if (s.label == "-") {
            scale = H * uni(0.4, 0.7) / w;
            top = base - H * uni(0.4, 0.6) - h * scale / 2;
        } else if (s.label == "," || s.label == ".") {
            scale = H * (s.label == "," ? uni(0.15, 0.3) : uni(0.05, 0.12)) / std::max(w, h);
            top = base - h * scale * uni(0.1, 0.6);
        } else {
            scale = H * uni(how.size.low, how.size.high) / (how.natural ? digitHeight : std::max(h, w * 0.25));
            top = base + H * uni(how.drift.low, how.drift.high) - h * scale;
        }
        if (k) x += H * uni(how.gap.low, how.gap.high);
        double right = x;
        std::vector<Stroke> sign;
        for (const Stroke& st : s.strokes) {
            Stroke placed;
            for (size_t i = 0; i + 1 < st.size(); i += 2)
                placed.push_back(x + (st[i] - s.left) * scale), placed.push_back(top + (st[i + 1] - s.top) * scale);
            sign.push_back(std::move(placed));
        }
        const bool digit = std::isdigit(static_cast<unsigned char>(s.label[0]));
        if (how.shake > 0 && digit) shakeSign(sign, how.shake, rng);
        if (how.overtrace > 0 && digit && std::uniform_real_distribution<double>(0, 1)(rng) < how.overtrace)
            overtraceStroke(sign, rng);
        const size_t count = sign.size();
        for (Stroke& placed : sign) {
            placed = resample(placed, spacing, rng);
            for (size_t i = 0; i < placed.size(); i += 2) right = std::max(right, placed[i]);
            p.strokes.push_back(std::move(placed));
        }
        const size_t before = p.strokes.size();
        if (how.breaks > 0 && std::uniform_real_distribution<double>(0, 1)(rng) < how.breaks)
            breakStroke(p.strokes, before - count, rng);
        p.strokesPerSign.push_back(int(count + p.strokes.size() - before));
        x = right;
    }
    const double start = std::max(150.0, std::min(uni(600, 800), uni(1100, 1140) - x));
    for (Stroke& st : p.strokes)
        for (size_t i = 0; i < st.size(); i += 2) st[i] = std::round((st[i] + start) * 10) / 10;
}

std::string boardName(unsigned board) {
    return board == 3 ? "whole" : board == 2 ? "denominator" : "numerator";
}
std::string pencilOf(unsigned board) {
    return board == 3 ? "@mBtnFracInputLeft" : board == 2 ? "@mBtnFracInputBottom" : "@mBtnFracInputTop";
}

bool shown(const json& state, const std::string& name) {
    const json& v = state["visible"];
    return std::find(v.begin(), v.end(), name) != v.end();
}

struct Tally {
    long tasks = 0, accepted = 0;
    std::map<std::string, long> board, recogniser, other;
    std::map<int, std::pair<long, long>> byLine;  // accepted, tasks
    std::map<std::string, long> confusions;        // "4>?": a 4 read as "?", in the recogniser's misses
};

}  // namespace

int main(int argc, char** argv) {
    std::string data, writersPath, program, modelPath, missesPath, scriptPath;
    long long tasks = 300, seed = 1;
    bool asJson = false;
    Writing how;
    // "LOW,HIGH": a range to draw from.
    auto range = [](const std::string& name, const std::string& v, double low, double high, Range& out) {
        char* end = nullptr;
        const double a = std::strtod(v.c_str(), &end);
        const bool comma = end != v.c_str() && *end == ',';
        const char* rest = comma ? end + 1 : end;
        const double b = comma ? std::strtod(rest, &end) : NAN;
        if (!comma || end == rest || *end || !(a >= low) || !(b <= high) || !(a <= b)) {
            std::fprintf(stderr, "%s: expected LOW,HIGH within %g to %g, got %s\n", name.c_str(), low, high, v.c_str());
            return false;
        }
        out = {a, b};
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&] { return tool_args::optionValue(argc, argv, i); };
        std::string why;
        if (a == "--writers")
            writersPath = value();
        else if (a == "--play")
            program = value();
        else if (a == "--model")
            modelPath = value();
        else if (a == "--misses")
            missesPath = value();
        else if (a == "--script")
            scriptPath = value();
        else if (a == "--json")
            asJson = true;
        else if (a == "--natural")
            how.natural = true;
        else if (a == "--breaks" || a == "--shake" || a == "--overtrace") {
            const std::string v = value();
            char* end = nullptr;
            const double share = std::strtod(v.c_str(), &end);
            const double most = a == "--shake" ? 0.2 : 1;
            if (end == v.c_str() || *end || !(share >= 0 && share <= most)) {
                std::fprintf(stderr, "%s: expected a share from 0 to %g, got %s\n", a.c_str(), most, v.c_str());
                return 2;
            }
            (a == "--breaks" ? how.breaks : a == "--shake" ? how.shake : how.overtrace) = share;
        }
        else if (a == "--height" || a == "--gap" || a == "--size" || a == "--drift" ||
                 a == "--spacing") {
            const std::string v = value();
            const bool ok = a == "--height" ? range(a, v, 20, 400, how.height)
                            : a == "--gap"  ? range(a, v, -0.5, 2, how.gap)
                            : a == "--size" ? range(a, v, 0.3, 3, how.size)
                            : a == "--spacing" ? range(a, v, 1, 100, how.spacing)
                                            : range(a, v, -1, 1, how.drift);
            if (!ok) return 2;
        }
        else if (a == "--tasks" || a == "--seed") {
            const std::string v = value();
            if (!tool_args::wholeNumber(a, v.c_str(), a == "--tasks" ? 1 : 0, a == "--tasks" ? 100000 : 4294967295LL,
                                        a == "--tasks" ? tasks : seed, why)) {
                std::fprintf(stderr, "%s\n", why.c_str());
                return 2;
            }
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        } else if (data.empty())
            data = a;
        else {
            std::fprintf(stderr, "one file of signs only\n");
            return 2;
        }
    }
    if (data.empty()) {
        std::fprintf(stderr,
                     "usage: inksums-write [--writers FILE] [--tasks N] [--seed N] [--play PROGRAM] [--model BLOCK] "
                     "[--misses FILE] [--script FILE] [--height LOW,HIGH] [--gap LOW,HIGH] [--size LOW,HIGH] [--drift LOW,HIGH] [--spacing LOW,HIGH] [--natural] [--breaks SHARE] [--overtrace SHARE] [--shake AMP] [--json] SIGNS.jsonl[.xz]\n");
        return 2;
    }
    if (!modelPath.empty() && !std::ifstream(modelPath)) {
        std::fprintf(stderr, "--model: cannot read %s\n", modelPath.c_str());
        return 2;
    }
    if (program.empty())
        program = (std::filesystem::absolute(argv[0]).parent_path().parent_path() / "inksums-play").string();

    std::set<std::string> writers;
    std::string error;
    if (!writersPath.empty() && !tool_args::readWriters(writersPath, writers, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::map<std::string, std::map<std::string, std::vector<Sample>>> pools;
    if (!readSamples(data, writers, pools, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> order;
    for (const auto& [w, p] : pools) order.push_back(w);
    std::map<std::string, double> digitHeights;  // each writer's median
    for (const auto& [w, byLabel] : pools) {
        std::vector<double> h;
        for (const auto& [label, v] : byLabel)
            if (label.size() == 1 && label[0] >= '0' && label[0] <= '9')
                for (const Sample& s : v) h.push_back(std::max(s.bottom - s.top, 1e-6));
        std::nth_element(h.begin(), h.begin() + h.size() / 2, h.end());
        digitHeights[w] = h.empty() ? 1.0 : h[h.size() / 2];
    }
    if (order.empty()) {
        std::fprintf(stderr, "no writer's signs in %s\n", data.c_str());
        return 1;
    }
    std::mt19937 rng{uint32_t(seed)};
    std::shuffle(order.begin(), order.end(), rng);
    std::ofstream misses, script;
    for (auto [path, file] : {std::pair{&missesPath, &misses}, {&scriptPath, &script}}) {
        if (path->empty()) continue;
        file->open(*path);
        if (!*file) {
            std::fprintf(stderr, "cannot write %s\n", path->c_str());
            return 1;
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    Runner play;
    if (script) play.echo = &script;
    if (!play.start(program, modelPath)) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return 1;
    }
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "inksums-write: %s\n", why.c_str());
        play.finish();
        return 1;
    };
    play.send("seed " + std::to_string(seed));
    play.send("fresh-store inksums-write-store");
    play.send("start");
    play.send("wait 300");

    Tally tally;
    size_t nextWriter = 0;
    int line = 0;
    while (tally.tasks < tasks) {
        // A level of the next topic line, at a range and task type drawn from those offered.
        line = line % 6 + 1;
        play.send("tap @mBtn" + std::to_string(line));
        play.send("tap @mBtn0Trainer");
        auto st = play.state();
        if (!st || (*st)["view"] != 0) return fail("the level list of topic line " + std::to_string(line) + " did not open");
        for (const char* kind : {"mBtnRange", "mBtnTaskType"}) {
            std::vector<std::string> offered;
            for (const auto& v : (*st)["visible"])
                if (v.get<std::string>().rfind(kind, 0) == 0) offered.push_back(v);
            if (!offered.empty()) play.send("tap @" + offered[rng() % offered.size()]);
        }
        play.send("tap @mBtn_1");
        play.send("wait 300");
        while (tally.tasks < tasks) {
            st = play.state();
            if (!st) return fail("the runner stopped");
            if ((*st)["panel"] != "none" || (*st)["view"] != 2) break;
            const json& task = (*st)["task"];
            if (!task.contains("numerator") || !task.contains("denominator"))
                return fail("a task without a fraction answer: " + task.dump());
            const std::vector<play::PartToWrite> plan =
                play::fractionPlan(task.value("whole", 0.0), task["numerator"].get<double>(),
                                   task["denominator"].get<double>(), shown(*st, "mBtnFracInputLeft"));
            if (plan.empty()) return fail("no way to write the answer of " + task.dump());
            // One writer who has every sign of the answer, each sample used once.
            std::vector<Part> parts;
            std::string writer;
            for (size_t tries = 0; tries < order.size() && parts.empty(); ++tries) {
                writer = order[nextWriter++ % order.size()];
                std::map<std::string, std::vector<const Sample*>> left;
                for (const auto& [label, v] : pools[writer])
                    for (const Sample& s : v) left[label].push_back(&s);
                for (auto& [label, v] : left) std::shuffle(v.begin(), v.end(), rng);
                bool ok = true;
                for (const play::PartToWrite& pw : plan) {
                    Part p{pw.board, boardName(pw.board), std::to_string(pw.value), {}, {}};
                    std::vector<const Sample*> signs;
                    for (char c : p.text) {
                        auto& v = left[std::string(1, c)];
                        if (v.empty()) {
                            ok = false;
                            break;
                        }
                        signs.push_back(v.back());
                        v.pop_back();
                    }
                    if (!ok) break;
                    placePart(p, signs, how, digitHeights[writer], rng);
                    parts.push_back(std::move(p));
                }
                if (!ok) parts.clear();
            }
            if (parts.empty()) return fail("no writer has the signs of " + task.dump());

            // Write each part on its board as a child does, then hand them in.
            json record = {{"line", line}, {"task", task}, {"writer", writer}, {"parts", json::array()}};
            std::string cause, detail;
            for (const Part& p : parts) {
                // The check button closes the open board first.
                st = play.state();
                if (!st) return fail("the runner stopped");
                if ((*st)["accepted"] == true) break;
                if (shown(*st, "mBtnCloseFracBoard")) {
                    play.send("tap @mBtnCloseFracBoard");
                    st = play.state();
                    if (!st) return fail("the runner stopped");
                    if ((*st)["accepted"] == true) break;
                }
                play.send("tap " + pencilOf(p.board));
                std::vector<std::string> events;
                for (const Stroke& s : p.strokes) {
                    std::ostringstream cmd;
                    cmd << "stroke";
                    for (double v : s) cmd << ' ' << v;
                    play.send(cmd.str());
                    play.send("wait-replies");
                    st = play.state();
                    if (!st) return fail("the runner stopped");
                    const json& last = (*st)["lastStroke"];
                    events.push_back(last.is_object() ? last.value("event", "none") : "none");
                    if ((*st)["accepted"] == true) break;
                }
                const json& b = (*st)["boards"][p.name];
                const json read = b.is_object() ? b["read"] : json();
                const std::string readText = read.is_object() ? read["text"].get<std::string>() : "";
                record["parts"].push_back({{"board", p.name},
                                           {"text", p.text},
                                           {"read", read.is_object() ? json(readText) : json()},
                                           {"areas", b.is_object() ? b["strokes"] : json()},
                                           {"strokesPerSign", p.strokesPerSign},
                                           {"events", events},
                                           {"strokes", p.strokes}});
                if (!cause.empty() || (*st)["accepted"] == true || readText == p.text) continue;
                // The first part read wrong names the cause of the miss.
                const bool gesture = std::any_of(events.begin(), events.end(),
                                                 [](const std::string& e) { return e == "wiped" || e == "crossed-out"; });
                const size_t areas = b.is_object() ? b["areas"].get<size_t>() : 0;
                if (gesture) {
                    cause = "board";
                    detail = std::count(events.begin(), events.end(), "wiped") ? "wiped" : "crossed-out";
                } else if (areas > p.strokesPerSign.size()) {
                    // A sign's parts that do not touch (a detached bar) are separate areas on the
                    // board by design: joining them is the layout pass's.
                    cause = "recogniser";
                    detail = "parts not joined";
                } else if (areas < p.strokesPerSign.size() || (b.is_object() && b["strokes"] != json(p.strokesPerSign))) {
                    // Strokes of different signs went into one area.
                    cause = "board";
                    detail = areas < p.strokesPerSign.size() ? "merged" : "regrouped";
                } else {
                    cause = "recogniser";
                    detail = readText.find('?') != std::string::npos || readText.empty() ? "unreadable" : "misread";
                    if (readText.size() == p.text.size())
                        for (size_t k = 0; k < p.text.size(); ++k)
                            if (readText[k] != p.text[k]) tally.confusions[std::string{p.text[k], '>', readText[k]}]++;
                }
            }
            st = play.state();
            if (!st) return fail("the runner stopped");
            if ((*st)["accepted"] != true && shown(*st, "mBtnCloseFracBoard")) {
                play.send("tap @mBtnCloseFracBoard");
                st = play.state();
                if (!st) return fail("the runner stopped");
            }
            const bool accepted = (*st)["accepted"] == true;
            ++tally.tasks;
            ++tally.byLine[line].second;
            if (accepted) {
                ++tally.accepted;
                ++tally.byLine[line].first;
            } else {
                if (cause.empty()) cause = "game", detail = "read right, not accepted";
                (cause == "board" ? tally.board : cause == "recogniser" ? tally.recogniser : tally.other)[detail]++;
                record["cause"] = cause;
                record["detail"] = detail;
                if (misses) misses << record.dump() << "\n";
                play.send("reply-right");
            }
            play.send("wait 2100");
        }
        // Back to the topic list for the next line.
        st = play.state();
        if (!st) return fail("the runner stopped");
        if (shown(*st, "mBtnBackToMenu")) play.send("tap @mBtnBackToMenu");
        play.send("key back");
        st = play.state();
        if (!st || (*st)["view"] != 3) return fail("the topic list did not come back");
    }
    play.send("# done");
    const int code = play.finish();
    if (code != 0) {
        std::fprintf(stderr, "inksums-write: the runner ended with exit %d\n", code);
        return 1;
    }

    auto sum = [](const std::map<std::string, long>& m) {
        long n = 0;
        for (const auto& [k, v] : m) n += v;
        return n;
    };
    const double share = tally.tasks ? double(tally.accepted) / tally.tasks : 0.0;
    std::printf("tasks %ld, accepted on first writing %ld (%.2f%%), %zu writers\n", tally.tasks, tally.accepted,
                100 * share, order.size());
    for (const auto& [l, c] : tally.byLine) std::printf("  topic line %d: %ld of %ld\n", l, c.first, c.second);
    for (const auto& [name, m] : {std::pair{"board", &tally.board}, {"recogniser", &tally.recogniser}, {"game", &tally.other}}) {
        std::printf("missed by the %s: %ld", name, sum(*m));
        for (const auto& [k, v] : *m) std::printf(", %s %ld", k.c_str(), v);
        std::printf("\n");
    }
    if (!tally.confusions.empty()) {
        std::printf("signs read wrong in those (written>read):");
        for (const auto& [k, v] : tally.confusions) std::printf(" %s %ld", k.c_str(), v);
        std::printf("\n");
    }
    if (asJson) {
        json byLine = json::object();
        for (const auto& [l, c] : tally.byLine) byLine[std::to_string(l)] = {{"accepted", c.first}, {"tasks", c.second}};
        json out = {{"tasks", tally.tasks},
                    {"accepted", tally.accepted},
                    {"share", share},
                    {"writers", order.size()},
                    {"seed", seed},
                    {"by_line", byLine},
                    {"misses",
                     {{"board", {{"count", sum(tally.board)}, {"by", tally.board}}},
                      {"recogniser", {{"count", sum(tally.recogniser)}, {"by", tally.recogniser}}},
                      {"game", {{"count", sum(tally.other)}, {"by", tally.other}}}}},
                    {"confusions", tally.confusions}};
        std::printf("%s\n", out.dump().c_str());
    }
    return 0;
}
