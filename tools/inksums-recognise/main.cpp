// Measures the recogniser on handwriting files through the game's own code:
// the sign reading, the board's grouping of strokes into sign areas and the
// layout pass.
//
//   inksums-recognise [options] FILE...      (.jsonl or .jsonl.xz)
//
// Lines holding one sign ({"label", "writer", "strokes"}, the shared data's
// format): accuracy per label (comma and point count as one sign, the decimal
// separator; any other label is a sign to reject), the confusion matrix, each
// digit as the layout reads a sign in a digit's place, and the time per sign. Lines holding a sign area list (the board's request: an
// array of {"strokes", ...}, or {"request": [...]}): the answer array of each.
//
//   --answers N     also compose N answers per writer from that writer's
//                   signs (each sample used once), write them stroke by
//                   stroke on a board and read them as the game does
//   --natural       compose them with every sign at the size its writer gave
//                   it beside their digits (else minus, comma and point at
//                   their usual size among digits)
//   --writers FILE  only the writers listed (one a line)
//   --model FILE    a block (.xz) instead of the embedded one
//   --predictions FILE  one JSON line per sign read: label, predicted, writer
//   --json          end with one JSON line of the figures
//   --seed N        seed of the composed answers (default 1)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Compression.h"
#include "utils/AssetFactory.h"
#include "utils/ToolArguments.h"
#include "recogniser/Recogniser.h"
#include "utils/SignAreas.h"

namespace {

using Clock = std::chrono::steady_clock;
const std::string SIGNS = "0123456789-,";  // the readable signs; '.' reads as ','
// Serves as a prediction and as the wanted result: a label outside SIGNS is right when it was read
// as this.
constexpr char REJECT = '?';

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Merges the two separators at loading, so they share one row in the confusion matrix and one pile
// of samples.
std::string labelOf(std::string s) { return s == "." ? "," : s; }
// An empty or longer label is not a sign, so callers may use label[0] once this holds.
bool isSignLabel(const std::string& s) { return s.size() == 1 && SIGNS.find(s[0]) != std::string::npos; }

// A board that counts the strokes it took for a wipe or a cross-out.
class TestBoard : public SignAreas {
public:
    // Counts strokes, not hook calls: one stroke that sets off several resets adds 1.
    int gestures = 0;
    // Plays one finished stroke into the board in the order of a pen: start, moves, lift. The flag
    // is cleared first, so whatever a reset hook sets belongs to this stroke. The stroke needs at
    // least one point.
    void write(const SignStroke& s) {
        mCleared = false;
        startNewVector(s[0].x, s[0].y);
        for (size_t i = 1; i < s.size(); ++i) updateVector(s[i].x, s[i].y);
        saveNewArea();
        gestures += mCleared;
    }

protected:
    // Empties the board as well as noting the event, so later strokes start on a clean one.
    void resetBoard() override {
        mCleared = true;
        reset();
    }
    // Only notes the event; nothing is removed here.
    void resetPartial(const SignBox&) override { mCleared = true; }

private:
    bool mCleared = false;
};

// One labelled sign from a file. The writer is empty when the line names none.
struct Sample {
    std::string label, writer;
    SignStrokes strokes;
};

// Reads strokes given as flat number lists: [[10,20,30,40]] is one stroke through (10,20) and
// (30,40). A single bad stroke, such as one with an odd count, refuses the whole sign, since a
// sign with a stroke missing would distort the figures.
std::optional<SignStrokes> strokesOf(const nlohmann::json& flat) {
    if (!flat.is_array()) return std::nullopt;
    SignStrokes out;
    for (const auto& s : flat) {
        if (!s.is_array() || s.size() < 2 || s.size() % 2) return std::nullopt;
        SignStroke st;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            if (!s[i].is_number() || !s[i + 1].is_number()) return std::nullopt;
            st.push_back({s[i].get<double>(), s[i + 1].get<double>()});
            if (!std::isfinite(st.back().x) || !std::isfinite(st.back().y)) return std::nullopt;
        }
        out.push_back(std::move(st));
    }
    // An empty list is refused too. Every sample therefore has at least one stroke with at least
    // one point, which the code reading s[0] later relies on.
    if (out.empty()) return std::nullopt;
    return out;
}

// The sign as the network reads it alone: a sign, or REJECT.
char readSign(const RecogniserModel& m, const RecogniserModel::Probabilities& p) {
    // Finds the strongest output; on a tie the lower class number stays.
    int best = 0;
    for (int k = 1; k < RecogniserModel::NUM_CLASSES; ++k)
        if (p[k] > p[best]) best = k;
    // Outputs 0 to 9 are the digits. Winning is not enough for them: digitCode also applies the
    // model's minimum confidence and can still turn the sign down.
    if (best < 10) {
        const int code = SignLayout::digitCode(p, m.minConfidence());
        return code == SignLayout::UNREADABLE ? REJECT : char('0' + code);
    }
    if (best == RecogniserModel::CLASS_MINUS) return '-';
    if (best == RecogniserModel::CLASS_COMMA || best == RecogniserModel::CLASS_POINT) return ',';
    return REJECT;
}

// A digit as the layout reads a sign its size and place make a digit, among
// others: the best of the ten digit outputs, unless unsure or not a sign.
char readDigit(const RecogniserModel& m, const RecogniserModel::Probabilities& p) {
    const int code = SignLayout::digitCode(p, m.minConfidence(), SignLayout::REJECT_AMONG);
    return code == SignLayout::UNREADABLE ? REJECT : char('0' + code);
}

// Builds the reply a perfect reading of the text would give. Slot 0 is the status, 1 to 6 the
// digits with -1 for unused, 7 the minus flag and 8 the number of digits before the separator, or
// -1 without one. "-3,5" becomes {0, 3, 5, -1, -1, -1, -1, 1, 1}. More than six digits would run
// into the minus slot; composed answers have four at most.
RecogniserReply expectedReply(const std::string& text) {
    RecogniserReply a = {0, -1, -1, -1, -1, -1, -1, 0, -1};
    size_t i = 0, digits = 0;
    if (!text.empty() && text[0] == '-') {
        a[7] = 1;
        i = 1;
    }
    for (; i < text.size(); ++i) {
        if (text[i] == ',' || text[i] == '.')
            a[8] = int(digits);
        else
            a[1 + digits++] = text[i] - '0';
    }
    return a;
}

// Takes the nearest measured value and does not interpolate. For 200 times and q = 0.99 the index
// is 0.99 * 199 + 0.5 = 197.51, cut to 197. The vector comes by value because it gets sorted, and
// an empty one gives 0.
double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * (v.size() - 1) + 0.5))];
}

// Divides inside the loop, so an empty vector gives 0 and there is no division by zero.
double meanOf(const std::vector<double>& v) {
    double mean = 0;
    for (double t : v) mean += t / v.size();
    return mean;
}

// Turns a stroke into points such as a pen might deliver: walks along the line in steps of the
// spacing, give or take 30 percent, keeps both ends and rounds to tenths. Steps stay above zero as
// long as the spacing does, so the walk ends. The stroke must not be empty.
std::vector<SignPoint> resample(const SignStroke& s, double spacing, std::mt19937& rng) {
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    // Holds the length of the path from the start up to each point.
    std::vector<double> cum{0};
    for (size_t i = 1; i < s.size(); ++i) cum.push_back(cum.back() + std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y));
    // A single point, or points all in one place, has no path to walk. It becomes a tiny two-point
    // stroke, which gives a dot some extent.
    if (s.size() < 2 || cum.back() <= 0) return {s[0], {s[0].x + 2, s[0].y + 1}};
    std::vector<SignPoint> out{s[0]};
    size_t j = 1;
    // As pos stays below the full length, the search for the segment inside stops before the end
    // of cum. For (0,0), (10,0), (10,10) the lengths are 0, 10, 20; pos 15 lies in the second
    // segment with t = 0.5 and gives (10,5).
    for (double pos = spacing * (1 + jitter(rng)); pos < cum.back(); pos += spacing * (1 + jitter(rng))) {
        while (cum[j] < pos) ++j;
        const double t = (pos - cum[j - 1]) / std::max(cum[j] - cum[j - 1], 1e-12);
        out.push_back({s[j - 1].x + t * (s[j].x - s[j - 1].x), s[j - 1].y + t * (s[j].y - s[j - 1].y)});
    }
    out.push_back(s.back());
    for (SignPoint& p : out) p = {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10};
    return out;
}

// One writer's signs by label, each drawn once.
struct Pool {
    // Points into the list of samples, which must neither grow nor move while a pool is in use.
    std::map<std::string, std::vector<const Sample*>> byLabel;
    double digitHeight = 0;  // the writer's median digit height, in the source's units
    // Hands out a sample and drops it from the pile, or returns null when none is left. It takes
    // from the back because that is cheap; the randomness comes from the shuffle done beforehand.
    const Sample* take(const std::string& label) {
        auto it = byLabel.find(label);
        if (it == byLabel.end() || it->second.empty()) return nullptr;
        const Sample* s = it->second.back();
        it->second.pop_back();
        return s;
    }
    // Looks without taking, so that a sign can be planned before one is used up.
    bool has(const std::string& label) const {
        auto it = byLabel.find(label);
        return it != byLabel.end() && !it->second.empty();
    }
};

// The text holds the labels of the samples used and is what the reading is compared with.
struct Answer {
    std::string text, writer;
    std::vector<SignStroke> strokes;  // board units, in writing order
};

// One to four signs: digits with perhaps a leading minus and a decimal
// separator, at a random size and place, the sign's usual size among digits.
std::optional<Answer> compose(Pool& pool, std::mt19937& rng, bool natural) {
    // All random choices draw on the one generator, so adding, removing or reordering a call
    // changes every later answer of the same seed.
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<std::string> text;
    const int signs = 1 + int(rng() % 4);
    // A minus needs at least two signs, which leaves room for a digit after it.
    const bool minus = signs >= 2 && pool.has("-") && uni(0, 1) < 0.25;
    // Asks for three signs besides the minus, so a separator comes with two digits or more.
    const bool comma = signs - minus >= 3 && uni(0, 1) < 0.5 && (pool.has(",") || pool.has("."));
    const int digits = signs - minus - comma;
    if (digits < 1) return std::nullopt;
    for (int i = 0; i < digits; ++i) text.push_back(std::string(1, char('0' + rng() % 10)));
    // The place runs from 1 to digits - 1, so a digit stands on both sides: with three digits it
    // is 1 or 2. max keeps the divisor of the remainder at 1 or more.
    if (comma) text.insert(text.begin() + 1 + rng() % std::max(digits - 1, 1), pool.has(",") && (!pool.has(".") || rng() % 2) ? "," : ".");
    // Goes in last. Put in earlier, it would shift the place worked out for the separator.
    if (minus) text.insert(text.begin(), "-");
    Answer a;
    // H is the height digits aim for, base the line they stand on and spacing the distance between
    // pen points, all in board units. y grows downwards, so subtracting from base moves a sign up.
    const double H = uni(60, 200), base = uni(300, 600), spacing = uni(4, 10);
    double x = uni(150, 400);
    for (const std::string& ch : text) {
        // When the writer has run out of a sign, the whole answer is given up. Samples already
        // taken for it stay used.
        const Sample* s = pool.take(ch);
        if (!s) return std::nullopt;
        a.text += ch;
        a.writer = s->writer;
        SignLayout::Box b = SignLayout::Box::of(s->strokes);
        // A level minus has no height and a dot may have no size at all; the small floor keeps the
        // divisions below finite.
        const double w = std::max(b.width(), 1e-6), h = std::max(b.height(), 1e-6);
        // scale turns the source's units into board units, and yoff is where the top edge of the
        // sign lands.
        double scale, yoff;
        if (natural && pool.digitHeight > 0) {
            // every sign at the size the writer gave it beside their digits
            scale = H / pool.digitHeight;
            if (ch == "-") yoff = base - H * uni(0.35, 0.6) - h * scale / 2;
            else if (ch == ",") yoff = base - h * scale * uni(0.1, 0.6);
            else if (ch == ".") yoff = base - h * scale * uni(0.6, 1.2);
            else yoff = base + H * uni(-0.05, 0.05) - h * scale;
        } else if (ch == "-") {
            // Sized by width, as the height of a minus says little. Its middle sits 0.35 to 0.6 of
            // a digit's height above the base line.
            scale = H * uni(0.35, 0.7) / w;
            yoff = base - H * uni(0.35, 0.6) - h * scale / 2;
        } else if (ch == ",") {
            // Sized by its longer side and set so that 0.1 to 0.6 of its height is above the base
            // line and the rest hangs below.
            scale = H * uni(0.15, 0.3) / std::max(w, h);
            yoff = base - h * scale * uni(0.1, 0.6);
        } else if (ch == ".") {
            // Smaller than a comma. With a factor above 1 the dot floats just over the base line,
            // below 1 it dips under it.
            scale = H * uni(0.05, 0.12) / std::max(w, h);
            yoff = base - h * scale * uni(0.6, 1.2);
        } else {
            // Sized by height, but a very flat sign counts as at least a quarter of its width
            // high. With H = 100 and a factor of 1, a shape 100 wide and 10 high is scaled by 100
            // / 25 = 4 instead of 10.
            scale = H * uni(0.85, 1.12) / std::max(h, w * 0.25);
            yoff = base + H * uni(-0.05, 0.05) - h * scale;
        }
        // The gap to the sign before it, 26 units plus up to 0.3 of a digit's height. The first
        // sign gets none.
        if (!a.strokes.empty()) x += 26 + H * uni(0, 0.3);
        double right = x;
        for (const SignStroke& st : s->strokes) {
            SignStroke placed;
            // Moves the corner of the sign's box to zero before scaling, so its place in the
            // source does not matter and strokes of one sign keep their places to each other.
            for (const SignPoint& p : st) placed.push_back({x + (p.x - b.left) * scale, yoff + (p.y - b.top) * scale});
            // Comes after the scaling because the spacing is in board units. Done before, large
            // and small signs would get different point distances.
            placed = resample(placed, spacing, rng);
            // Measured on the resampled points, so the extra point given to a dot counts for the
            // next gap.
            for (const SignPoint& p : placed) right = std::max(right, p.x);
            a.strokes.push_back(std::move(placed));
        }
        x = right;
    }
    return a;
}

}  // namespace

// Checks the options, loads the model, then reads all files before measuring. Sign area lists are
// answered while reading; single signs are collected, scored one by one and then, if asked for,
// used again to compose answers. Returns 2 for a bad command line and 1 for a model, list or file
// that cannot be used.
int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string modelPath, writersPath, predictionsPath;
    bool json = false, natural = false;
    int answersPerWriter = 0;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&] { return tool_args::optionValue(argc, argv, i); };
        if (a == "--model")
            modelPath = value();
        else if (a == "--writers")
            writersPath = value();
        else if (a == "--predictions")
            predictionsPath = value();
        else if (a == "--json")
            json = true;
        else if (a == "--natural")
            natural = true;
        else if (a == "--answers" || a == "--seed") {
            long long v = 0;
            std::string why;
            const std::string text = value();
            // The highest seed is the largest 32-bit unsigned number, so the cast below loses
            // nothing; v is wider than both targets for that reason.
            if (!tool_args::wholeNumber(a, text.c_str(), 0, a == "--seed" ? 4294967295LL : 1000000, v, why)) {
                std::fprintf(stderr, "%s\n", why.c_str());
                return 2;
            }
            if (a == "--seed") seed = unsigned(v);
            else answersPerWriter = int(v);
        }
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        } else
            files.push_back(a);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: inksums-recognise [--answers N] [--natural] [--writers FILE] [--model FILE] [--predictions FILE] [--json] FILE...\n");
        return 2;
    }
    std::vector<uint8_t> packed;
    // Stands for the case where unpacking gives nothing: load is then not called and cannot set a
    // reason of its own.
    std::string error = "cannot unpack";
    if (modelPath.empty()) {
        packed = AssetFactory::VectorCollector();
    } else if (!tool_args::readBytes(modelPath, packed, error)) {
        std::fprintf(stderr, "bad recogniser block: %s\n", error.c_str());
        return 1;
    }
    // An embedded block and one from --model take the same way from here, so both have to be
    // compressed.
    auto raw = pf::decompressLzma(packed);
    auto model = raw ? RecogniserModel::load(*raw, &error) : std::nullopt;
    if (!model) {
        std::fprintf(stderr, "bad recogniser block: %s\n", error.c_str());
        return 1;
    }
    // Left empty without --writers, and an empty set lets every writer through.
    std::set<std::string> writers;
    std::string why;
    if (!writersPath.empty() && !tool_args::readWriters(writersPath, writers, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::ofstream predictions;
    if (!predictionsPath.empty()) {
        // Opened before any sign is read, so a path that cannot be written ends the run early
        // instead of after the measuring.
        predictions.open(predictionsPath);
        if (!predictions) {
            std::fprintf(stderr, "cannot write %s\n", predictionsPath.c_str());
            return 1;
        }
    }

    std::vector<Sample> samples;
    // Bad lines are reported and counted but neither stop the run nor change the exit code.
    long badLines = 0;
    for (const std::string& path : files) {
        std::vector<std::string> lines;
        if (!tool_args::readLines(path, lines, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        for (size_t n = 0; n < lines.size(); ++n) {
            // Blank lines are passed over without counting as bad.
            if (lines[n].find_first_not_of(" \t\r") == std::string::npos) continue;
            auto bad = [&](const char* why) {
                std::fprintf(stderr, "%s:%zu: %s\n", path.c_str(), n + 1, why);
                ++badLines;
            };
            // The last argument turns exceptions off; a broken line comes back as a discarded
            // value and is tested for below.
            nlohmann::json j = nlohmann::json::parse(lines[n], nullptr, false);
            if (j.is_discarded()) {
                bad("not JSON");
                continue;
            }
            // Points either at the whole line or at its "request" member, without copying. An
            // object with such a member is treated as a request even if it has a label too.
            const nlohmann::json* request = j.is_array() ? &j : nullptr;
            if (j.is_object() && j.contains("request")) request = &j["request"];
            if (request) {
                if (!request->is_array()) {
                    bad("request is not a list of sign areas");
                    continue;
                }
                // The clock covers the recognition alone, not the parsing or the printing. These
                // answers go straight out and do not enter the statistics.
                const auto t0 = Clock::now();
                const RecogniserReply r = recogniseSignAreas(*model, *request);
                const double t = ms(Clock::now() - t0);
                std::printf("%s:%zu:", path.c_str(), n + 1);
                for (int v : r) std::printf(" %d", v);
                std::printf("  (%.2f ms)\n", t);
                continue;
            }
            if (!j.is_object() || !j.contains("label") || !j["label"].is_string()) {
                bad("neither a sign (label, strokes) nor a sign area list");
                continue;
            }
            // A line without strokes yields null here, which strokesOf refuses like any other
            // value that is not a list.
            auto strokes = strokesOf(j.value("strokes", nlohmann::json()));
            if (!strokes) {
                bad("strokes missing or malformed");
                continue;
            }
            // Signs without a writer get an empty name. They share one entry in the figures per
            // writer, and a writers list leaves them out unless it holds an empty name.
            const bool named = j.contains("writer") && j["writer"].is_string();
            Sample s{labelOf(j["label"].get<std::string>()), named ? j["writer"].get<std::string>() : std::string(),
                     std::move(*strokes)};
            // Comes after the checks, so broken lines by writers who are not listed are still
            // reported.
            if (!writers.empty() && !writers.count(s.writer)) continue;
            samples.push_back(std::move(s));
        }
    }

    // Signs one at a time: the network alone, a digit in a digit's place, and the
    // lone sign as the game reads it.
    std::map<std::string, std::map<char, long>> conf;
    std::map<std::string, std::pair<long, long>> perWriter;  // digits read right, digits
    std::vector<double> times;
    // The names follow the three ways of reading: "network" is the strongest output alone, "lone"
    // the complete reply to a board with just this sign, and the digits per writer are read as in
    // a digit's place.
    long signs = 0, right = 0, loneDigits = 0, loneRight = 0, others = 0, othersRejected = 0, othersScored = 0,
         othersScoredRejected = 0, networkDigitsRight = 0;
    for (const Sample& s : samples) {
        const auto t0 = Clock::now();
        const RecogniserModel::Probabilities p = model->classify(s.strokes);
        // Only the network run is timed; the complete reading two lines on is not part of it.
        times.push_back(ms(Clock::now() - t0));
        const char got = readSign(*model, p);
        const RecogniserReply lone = recogniseAreas(*model, {s.strokes});
        conf[s.label][got]++;
        const bool sign = isSignLabel(s.label);
        if (predictions)
            predictions << nlohmann::json{{"label", s.label}, {"predicted", std::string(1, got)}, {"writer", s.writer}}.dump()
                        << "\n";
        if (sign) {
            ++signs;
            // A true comparison adds 1. label[0] is the whole label here, since sign is true only
            // for one character.
            right += got == s.label[0];
            if (std::isdigit(static_cast<unsigned char>(s.label[0]))) {
                ++loneDigits;
                // Compares the complete reply, so the right digit with an added minus or separator
                // counts as wrong.
                loneRight += lone == expectedReply(s.label);
                networkDigitsRight += got == s.label[0];
                auto& w = perWriter[s.writer];
                w.first += readDigit(*model, p) == s.label[0];
                ++w.second;
            }
        } else {
            ++others;
            // Judged by the status of the complete reply, while the matrix uses the network alone.
            // The share rejected here can therefore differ from the share of '?' in the rows
            // above.
            const bool rejected = lone[0] == SignLayout::UNREADABLE;
            othersRejected += rejected;
            // Many hands write these like a 1.
            if (s.label != "/" && s.label != "(" && s.label != ")") {
                ++othersScored;
                othersScoredRejected += rejected;
            }
        }
    }
    long digits = 0, digitsRight = 0;
    double writerSum = 0;
    int writerCount = 0;
    for (const auto& [w, c] : perWriter) {
        digitsRight += c.first;
        digits += c.second;
        // Writers with few digits would swing the average: one miss in two digits is already 50
        // percent. They are left out of this average only and still count in the overall figure.
        if (c.second >= 20) {
            writerSum += double(c.first) / c.second;
            ++writerCount;
        }
    }
    // Created outside the block, so the JSON line holds an empty object, not null, when no single
    // signs were read.
    nlohmann::json perLabel = nlohmann::json::object();
    if (!samples.empty()) {
        std::printf("signs read alone: %ld of the recogniser's signs, %ld others\n", signs, others);
        std::printf("%-4s %6s %7s   read as (? = not a sign)\n", "sign", "count", "right");
        for (const auto& [label, row] : conf) {
            long n = 0;
            for (const auto& [k, v] : row) n += v;
            // For a sign to reject, the share of '?' is its accuracy.
            const char want = isSignLabel(label) ? label[0] : REJECT;
            // The count check is needed because at() throws when the sign was not once read as
            // wanted.
            const double acc = row.count(want) ? double(row.at(want)) / n : 0.0;
            perLabel[label] = acc;
            std::printf("%-4s %6ld %6.2f%%  ", label.c_str(), n, 100 * acc);
            for (const auto& [k, v] : row) std::printf(" %c:%ld", k, v);
            std::printf("\n");
        }
        if (signs) std::printf("accuracy %.2f%% of %ld signs\n", 100.0 * right / signs, signs);
        if (digits)
            std::printf("digits read in a digit's place %.2f%% of %ld; averaged over %d writers with 20 or more digits %.2f%%; "
                        "a lone digit read as the answer %.2f%%; the network alone (best of all outputs) %.2f%%\n",
                        100.0 * digitsRight / digits, digits, writerCount, writerCount ? 100 * writerSum / writerCount : 0.0,
                        100.0 * loneRight / std::max(loneDigits, 1L), 100.0 * networkDigitsRight / digits);
        if (others)
            std::printf("other signs rejected: %.2f%% of %ld (%.2f%% of %ld without / ( ))\n", 100.0 * othersRejected / others,
                        others, 100.0 * othersScoredRejected / std::max(othersScored, 1L), othersScored);
        double mean = 0;
        for (double t : times) mean += t / times.size();
        std::printf("time per sign: mean %.3f ms, p99 %.3f ms\n", mean, percentile(times, 0.99));
    }

    // Composed answers written on a board stroke by stroke.
    long answers = 0, exact = 0, unsure = 0, wrong = 0, touched = 0;
    // Both lists time the same requests, once without and once with the cache, so they can be
    // compared pair by pair.
    std::vector<double> requestTimes, cachedTimes;
    SignCache cache;  // as the worker keeps it, across answers
    if (answersPerWriter > 0) {
        // One generator serves the shuffling and all writers in turn. The maps are walked in
        // sorted order, so the same files, options and seed give the same answers.
        std::mt19937 rng(seed);
        std::map<std::string, Pool> pools;
        // Stores pointers to the samples; the list is complete by now, so they stay valid.
        for (const Sample& s : samples)
            if (isSignLabel(s.label) || s.label == ".") pools[s.writer].byLabel[s.label].push_back(&s);
        for (auto& [w, pool] : pools) {
            std::vector<double> heights;
            for (auto& [l, v] : pool.byLabel) {
                // take hands out samples from the back, so mixing the pile here makes each draw
                // random.
                std::shuffle(v.begin(), v.end(), rng);
                if (l.size() == 1 && l[0] >= '0' && l[0] <= '9')
                    for (const Sample* s : v) heights.push_back(SignLayout::Box::of(s->strokes).height());
            }
            if (!heights.empty()) {
                // Finds the middle value without a full sort; of four heights it takes index 2,
                // the larger of the two middle ones. A writer without digits keeps 0, and compose
                // then uses the usual sizes.
                std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
                pool.digitHeight = heights[heights.size() / 2];
            }
            // Runs the asked number of times, but attempts for which the samples no longer suffice
            // are skipped. A writer with few signs thus gives fewer answers than asked for.
            for (int k = 0; k < answersPerWriter; ++k) {
                auto a = compose(pool, rng, natural);
                if (!a) continue;
                // A fresh board for each answer, so no stroke is left over from the one before.
                TestBoard board;
                RecogniserReply got = SignLayout::NOT_RECOGNISED;
                // Asks for a reading after each stroke, and each one replaces the last. What
                // remains at the end is the reading of the finished answer; the earlier ones
                // matter for the timing.
                for (const SignStroke& st : a->strokes) {
                    board.write(st);
                    if (board.mAreas.empty()) continue;
                    const nlohmann::json request = board.toMessage();
                    auto t0 = Clock::now();
                    got = recogniseSignAreas(*model, request);
                    requestTimes.push_back(ms(Clock::now() - t0));
                    // The same request again with the cache, for its time alone; the reply is not
                    // used.
                    t0 = Clock::now();
                    recogniseSignAreas(*model, request, &cache);
                    cachedTimes.push_back(ms(Clock::now() - t0));
                }
                // If a stroke emptied the board at the end, got would still hold the reading from
                // before it.
                if (board.mAreas.empty()) got = SignLayout::NOT_RECOGNISED;
                ++answers;
                // Counts answers, not strokes. No composed stroke is meant as a gesture, so each
                // of these is a sign mistaken for one.
                touched += board.gestures > 0;
                // The order sorts each answer into one group: fully right, then declined, and what
                // is left is a confident but wrong number, the costly kind for a player.
                if (got == expectedReply(a->text))
                    ++exact;
                else if (got[0] == SignLayout::UNREADABLE)
                    ++unsure;
                else
                    ++wrong;
            }
        }
        std::printf("composed answers: %ld, read exactly %.2f%%, not recognised or unsure %.2f%%, wrong number %.2f%%; "
                    "a sign's own stroke taken for a wipe or cross-out in %ld\n",
                    answers, 100.0 * exact / std::max(answers, 1L), 100.0 * unsure / std::max(answers, 1L),
                    100.0 * wrong / std::max(answers, 1L), touched);
        std::printf("time per request (the board's list after each stroke): mean %.3f ms, p99 %.3f ms; "
                    "with the worker's cache of areas read: mean %.3f ms, p99 %.3f ms\n",
                    meanOf(requestTimes), percentile(requestTimes, 0.99), meanOf(cachedTimes), percentile(cachedTimes, 0.99));
    }
    if (badLines) std::printf("bad lines skipped: %ld\n", badLines);
    // Printed last, so a script can take the final line of the output. Shares here run from 0 to
    // 1, while the text above shows percentages.
    if (json) {
        double mean = 0;
        for (double t : times) mean += t / times.size();
        nlohmann::json out = {{"signs", signs},
                              {"accuracy", signs ? double(right) / signs : 0.0},
                              {"per_label", perLabel},
                              {"latency_ms_mean", mean},
                              {"latency_ms_p99", percentile(times, 0.99)},
                              {"digits", digits ? double(digitsRight) / digits : 0.0},
                              {"digits_per_writer", writerCount ? writerSum / writerCount : 0.0},
                              {"digits_network", digits ? double(networkDigitsRight) / digits : 0.0},
                              {"lone_digits", loneDigits ? double(loneRight) / loneDigits : 0.0},
                              {"rejected", othersScored ? double(othersScoredRejected) / othersScored : 0.0},
                              {"bad_lines", badLines}};
        // These keys appear only when answers were asked for, so their absence is not to be read
        // as zero.
        if (answersPerWriter > 0) {
            out["answers"] = answers;
            out["exact"] = answers ? double(exact) / answers : 0.0;
            out["request_ms_mean"] = meanOf(requestTimes);
            out["request_ms_p99"] = percentile(requestTimes, 0.99);
            out["cached_request_ms_mean"] = meanOf(cachedTimes);
            out["cached_request_ms_p99"] = percentile(cachedTimes, 0.99);
        }
        std::printf("%s\n", out.dump().c_str());
    }
    // Low accuracy and skipped lines still end in 0; a caller that wants a limit has to check the
    // figures.
    return 0;
}
