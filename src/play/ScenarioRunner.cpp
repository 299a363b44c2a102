/*
 * Drives the game from a text script, one command per line: main sets up signals and input, run
 * reads the lines and execute carries them out. Settings such as the screen size and the seed are
 * taken only before `start`, which opens the headless application on a virtual clock and builds
 * the game; input and queries are taken only after it. Input commands inject events and then run
 * frames, so the game can react before the next line. The first failing line ends the run through
 * fail, with exit code 2 for a line that cannot be carried out and 1 for a check that does not
 * hold.
 */
#include "play/ScenarioRunner.h"

#include "BundleConfig.h"
#include "Main.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <signal.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/System.h"
#include "platform/Time.h"

namespace play {

// Takes the smaller of the two ratios so the whole design fits, and splits the space left over
// evenly. A screen of twice the design width and exactly the design height gives scale 1, ox of
// half the design width and oy 0.
pf::Matrix letterbox(float w, float h) {
    float scale = std::min(w / kDesignWidth, h / kDesignHeight);
    float ox = 0, oy = 0;
    // Height limits: centre horizontally; otherwise (ties included) vertically.
    if (w / kDesignWidth > h / kDesignHeight) ox = (w - kDesignWidth * scale) / 2;
    else oy = (h - kDesignHeight * scale) / 2;
    return {scale, 0, 0, scale, ox, oy};
}

// Reads the stage size on each call rather than keeping a matrix, so pointer commands after a
// `resize` land in the right place.
pf::Matrix ScenarioGame::designToScreen() {
    pf::Stage& st = pf::Stage::instance();
    return letterbox(float(st.stageWidth), float(st.stageHeight));
}

// An object counts as shown only if it is on the stage and neither it nor an ancestor is hidden;
// its own flag alone would miss a closed parent.
bool isShown(const pf::DisplayObject* o) {
    if (!o || !o->stage()) return false;
    for (; o; o = o->parent())
        if (!o->visible) return false;
    return true;
}

namespace {
// Depth first, with a parent matched before its children. A hidden object cuts off its whole
// subtree, so when names repeat, a hidden copy does not get in the way of a shown one.
pf::DisplayObject* findShown(pf::DisplayObject* o, const std::string& name) {
    if (!o->visible) return nullptr;
    if (o->name == name) return o;
    if (auto* c = dynamic_cast<pf::DisplayObjectContainer*>(o)) {
        // Top-most first, as the pointer would find it.
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
            if (auto* f = findShown(it->get(), name)) return f;
    }
    return nullptr;
}

// Collects the names of buttons that can be pressed. It does not look inside a button, and it
// skips the children of a container whose mouseChildren is off, since the pointer cannot reach
// them.
void collectButtons(pf::DisplayObject* o, std::vector<std::string>& out) {
    if (!o->visible) return;
    if (auto* b = dynamic_cast<pf::SimpleButton*>(o)) {
        if (b->enabled && b->mouseEnabled && !b->name.empty()) out.push_back(b->name);
        return;
    }
    if (auto* c = dynamic_cast<pf::DisplayObjectContainer*>(o)) {
        if (!c->mouseChildren) return;
        for (auto& k : c->children()) collectButtons(k.get(), out);
    }
}

// Splits at white space only; quotes have no meaning, so a file or folder name with a space cannot
// be given as one argument.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> t;
    std::istringstream is(line);
    std::string w;
    while (is >> w) t.push_back(w);
    return t;
}

enum class Parsed { OK, NOT_A_NUMBER, OUT_OF_RANGE };

// A decimal number within [low, high]; "inf" and numbers too large for a double are out of range.
Parsed parseNumber(const std::string& s, double low, double high, double& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    // The whole word must be used up: "12abc" stops at the a and is not a number. An out-of-range
    // result is let through here to get its own message below.
    if (r.ptr != e || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) return Parsed::NOT_A_NUMBER;
    // from_chars accepts "nan", and NaN compares false with both limits, so without this test it
    // would pass as in range.
    if (std::isnan(v)) return Parsed::NOT_A_NUMBER;
    if (r.ec == std::errc::result_out_of_range || v < low || v > high) return Parsed::OUT_OF_RANGE;
    return Parsed::OK;
}

// Design coordinates far off the screen still map to finite screen pixels.
constexpr double kMaxCoordinate = 100000;
// A wait longer than an hour of game time is a mistake in the script.
constexpr double kMaxWaitMs = 3'600'000;

// The default stream precision of six digits shortens large limits: 3600000 appears in a message
// as 3.6e+06.
std::string numberText(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Accepts a word only if all of it is a whole number that fits; "12x", "1.5" and "+5" are refused.
bool parseInt(const std::string& s, long long& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e;
}

// The key code of a `key` argument, or 0.
int keyCode(const std::string& name) {
    // Lower-cased first, so "Escape" and "escape" name the same key.
    std::string n;
    for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
    if (n == "back" || n == "escape") return pf::Keys::BACK;
    if (n == "menu") return pf::Keys::MENU;
    if (n == "enter") return pf::Keys::ENTER;
    if (n == "space") return pf::Keys::SPACE;
    // Letters map to the code of their capital, so both "q" and "Q" give 'Q'.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return n[0] - 'a' + 'A';
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return n[0];
    return 0;
}

// Looks up "a.b.c" in nested objects ("list.2" for a place in a list); null when absent.
const nlohmann::json* lookup(const nlohmann::json& j, const std::string& key) {
    // The full key is tried first, so a top-level key that itself contains a dot can still be
    // found.
    if (j.contains(key)) return &j[key];
    const nlohmann::json* cur = &j;
    size_t start = 0;
    // Takes one part per round and returns after the part that has no dot behind it. For
    // "screen.1" the first round enters the list under `screen`, and the second takes place 1, the
    // height.
    while (true) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->is_array()) {
            // A list takes a place number from 0.
            long long index;
            // A part that is not a number, is negative or lies past the end makes the key absent,
            // which `expect` then reports as "nothing".
            if (!parseInt(part, index) || index < 0 || size_t(index) >= cur->size()) return nullptr;
            cur = &(*cur)[size_t(index)];
        } else {
            if (!cur->is_object() || !cur->contains(part)) return nullptr;
            cur = &(*cur)[part];
        }
        if (dot == std::string::npos) return cur;
        start = dot + 1;
    }
}

constexpr double kFrameMs = 1000.0 / 60.0;

// The handler does no more than store the signal number, since little else is allowed inside one;
// the loops in run and `wait` poll it.
volatile std::sig_atomic_t gStopSignal = 0;
void onStopSignal(int sig) { gStopSignal = sig; }
}  // namespace

int stopRequested() { return gStopSignal; }

pf::DisplayObject* ScenarioGame::find(const std::string& name) { return findShown(&pf::Stage::instance(), name); }

bool freshStoreFolder(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path work = fs::weakly_canonical(fs::current_path(ec), ec);
    // Resolves links and ".." in the part of the path that exists, so the comparison below sees
    // the real place. The folder itself need not exist yet.
    fs::path target = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (ec || dir.empty()) {
        error = "'fresh-store': cannot resolve '" + dir + "'";
        return false;
    }
    // Only a folder strictly below the working folder is ever emptied.
    auto [w, t] = std::mismatch(work.begin(), work.end(), target.begin(), target.end());
    // The paths are compared part by part, not as text. With /a/run as the working folder,
    // /a/run/store passes; /a/run itself leaves t at its end and is refused, and so is /a/run2,
    // because its second part differs.
    if (w != work.end() || t == target.end()) {
        error = "'fresh-store': '" + dir + "' is not inside the working folder " + work.string();
        return false;
    }
    // The target above is already resolved, so a link to another folder inside the working folder
    // would pass that test and have the linked folder emptied. This looks at the path as it was
    // given.
    if (fs::is_symlink(fs::symlink_status(fs::absolute(dir), ec))) {
        error = "'fresh-store': '" + dir + "' is a link";
        return false;
    }
    // A folder that does not exist is no error for remove_all. The create step runs only after a
    // clean removal, so ec still holds the first failure for the message.
    fs::remove_all(target, ec);
    if (!ec) fs::create_directories(target, ec);
    if (ec) {
        error = "'fresh-store': cannot empty '" + dir + "': " + ec.message();
        return false;
    }
    return true;
}

std::vector<std::string> visibleButtonNames() {
    std::vector<std::string> out;
    collectButtons(&pf::Stage::instance(), out);
    return out;
}

// Both streams are kept by reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(std::ostream& out, std::ostream& err) : mOut(out), mErr(err) {}
ScenarioRunner::~ScenarioRunner() = default;

// Always returns false, so a command can report and leave with a single `return fail(...)`. The
// code given becomes the result of run.
bool ScenarioRunner::fail(int code, const std::string& message) {
    mErr << "line " << mLine << ": " << message << std::endl;
    mExitCode = code;
    return false;
}

// Advances the game by n steps of a sixtieth of a second, about 16.7 ms each.
void ScenarioRunner::frames(int n) { pf::Application::instance().runFor(kFrameMs * n); }

// Takes design units, so a script works unchanged at any screen size. The phase is the int value
// of a pf::PointerPhase. No frame runs here; the caller does that.
void ScenarioRunner::pointerAt(int phase, float dx, float dy, int pointerId) {
    pf::Point p = mGame->designToScreen().apply({dx, dy});
    pf::Application::instance().injectPointer(static_cast<pf::PointerPhase>(phase), p.x, p.y, pointerId);
}

// Frame and time count from `start`, not from the launch of the application. The game's keys are
// merged last and replace any of the same name set here.
nlohmann::json ScenarioRunner::state() {
    nlohmann::json j = nlohmann::json::object();
    auto& app = pf::Application::instance();
    pf::Stage& st = pf::Stage::instance();
    j["frame"] = app.frameCount() - mStartFrame;
    j["timeMs"] = std::round(pf::Clock::instance().nowMs() - mStartMs);
    j["renderer"] = app.rendererName();
    j["screen"] = {st.stageWidth, st.stageHeight};
    j["visible"] = visibleButtonNames();
    if (mGame) j.update(mGame->state());
    return j;
}

// Returns true when the line was carried out or holds nothing to do, and false after fail has set
// the exit code. Most branches test their place relative to `start` and the argument count first,
// so that nothing is changed by a line refused for either.
bool ScenarioRunner::execute(const std::string& rawLine, int lineNumber) {
    mLine = lineNumber;
    std::string line = rawLine;
    // Scripts saved with Windows line ends leave a carriage return, which would otherwise end up
    // in the value of `expect`.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> t = tokens(line);
    if (t.empty() || t[0][0] == '#') return true;
    const std::string& cmd = t[0];
    size_t n = t.size() - 1;
    auto needArgs = [&](size_t k, const char* usage) {
        if (n != k) return fail(2, "'" + cmd + "' takes " + usage);
        return true;
    };
    auto number = [&](const std::string& word, double low, double high, double& v) {
        switch (parseNumber(word, low, high, v)) {
            case Parsed::OK: return true;
            case Parsed::NOT_A_NUMBER: return fail(2, "'" + cmd + "': not a number: '" + word + "'");
            case Parsed::OUT_OF_RANGE: break;
        }
        return fail(2, "'" + cmd + "': out of range: '" + word + "' (" + numberText(low) + " to " +
                           numberText(high) + ")");
    };
    // Reads the words from `from` onwards as coordinates. It also reads the finger number of
    // `down`, `move` and `up`, which gets its narrower check there.
    auto floats = [&](std::vector<float>& v, size_t from) {
        for (size_t i = from; i < t.size(); ++i) {
            double d;
            if (!number(t[i], -kMaxCoordinate, kMaxCoordinate, d)) return false;
            v.push_back(float(d));
        }
        return true;
    };
    auto beforeStart = [&]() {
        if (started()) return fail(2, "'" + cmd + "' must come before start");
        return true;
    };
    auto afterStart = [&]() {
        if (!started()) return fail(2, "'" + cmd + "' needs start first");
        return true;
    };

    if (cmd == "screen") {
        if (!beforeStart() || !needArgs(2, "a width and a height")) return false;
        long long w, h;
        if (!parseInt(t[1], w) || !parseInt(t[2], h) || w < 16 || h < 16 || w > 8192 || h > 8192)
            return fail(2, "'screen' needs two whole numbers from 16 to 8192");
        mScreenW = int(w);
        mScreenH = int(h);
    } else if (cmd == "lang") {
        if (!beforeStart() || !needArgs(1, "a language code")) return false;
        pf::sys::setLanguageOverride(t[1]);
    } else if (cmd == "sound") {
        if (!beforeStart() || !needArgs(1, "on or off")) return false;
        if (t[1] != "on" && t[1] != "off") return fail(2, "'sound' takes on or off");
        mSound = t[1] == "on";
    } else if (cmd == "app") {
        if (!beforeStart() || !needArgs(1, "bundle or single")) return false;
        if (t[1] == "bundle")
            Main::setConfigFactory(&BundleConfig::create);
        else if (t[1] == "single")
            Main::setConfigFactory(nullptr);
        else
            return fail(2, "'app' takes bundle or single");
    } else if (cmd == "seed") {
        if (!beforeStart() || !needArgs(1, "a whole number")) return false;
        long long s;
        if (!parseInt(t[1], s) || s < 0) return fail(2, "'seed' needs a whole number >= 0");
        // Seeds both the platform's generator and the C library's, so that code drawing from
        // either repeats. Only the low 32 bits count: 4294967296 gives the same run as 0.
        pf::seedRandom(uint32_t(s));
        std::srand(unsigned(s));
    } else if (cmd == "store") {
        if (!beforeStart() || !needArgs(1, "a folder")) return false;
        pf::LocalStore::setDirectory(t[1]);
    } else if (cmd == "fresh-store") {
        if (!beforeStart() || !needArgs(1, "a folder")) return false;
        std::string error;
        // The folder is emptied before the store is pointed at it, and a refusal leaves the store
        // directory as it was.
        if (!freshStoreFolder(t[1], error)) return fail(2, error);
        pf::LocalStore::setDirectory(t[1]);
    } else if (cmd == "start") {
        if (!beforeStart() || !needArgs(0, "no arguments")) return false;
        if (!mFactory) return fail(2, "no game to start");
        pf::AppOptions o;
        o.headless = true;
        // Game time moves only as far as runFor takes it, so a script gives the same timing on a
        // slow or a fast machine.
        o.virtualClock = true;
        o.audio = mSound;
        o.screenWidth = mScreenW;
        o.screenHeight = mScreenH;
        o.drawFrames = mRedrawCheck;
        if (!pf::Application::instance().init(o)) return fail(2, "the application did not start");
        pf::Stage::instance().removeChildren();
        // The zero points are taken before the game is built, so whatever time and frames its
        // start uses are counted in `timeMs` and `frame`.
        mStartMs = pf::Clock::instance().nowMs();
        mStartFrame = pf::Application::instance().frameCount();
        mGame = mFactory();
        mGame->start();
    } else if (cmd == "wait") {
        if (!afterStart() || !needArgs(1, "milliseconds")) return false;
        double ms;
        if (!number(t[1], 0, kMaxWaitMs, ms)) return false;
        // In slices, so that a stop request ends a long wait promptly.
        while (ms > 0 && !stopRequested()) {
            const double slice = std::min(ms, 1000.0);
            pf::Application::instance().runFor(slice);
            ms -= slice;
        }
    } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
        if (!afterStart()) return false;
        if (cmd == "tap" && n == 1 && t[1][0] == '@') {
            std::string name = t[1].substr(1);
            if (name.empty()) return fail(2, "'tap @' needs the name of an object");
            pf::DisplayObject* o = mGame->find(name);
            if (!o || !isShown(o)) return fail(2, "'tap': no visible object named '" + name + "'");
            // Bounds relative to the stage are already in screen pixels, so the point is injected
            // directly; pointerAt would scale it a second time.
            pf::Rectangle b = o->getBounds(&pf::Stage::instance());
            float x = b.x + b.width / 2, y = b.y + b.height / 2;
            auto& app = pf::Application::instance();
            app.injectPointer(pf::PointerPhase::Down, x, y, 0);
            // Press and release fall in separate frames, so the game sees the button held before
            // it is let go.
            frames(1);
            app.injectPointer(pf::PointerPhase::Up, x, y, 0);
            frames(1);
            return true;
        }
        // down, move and up take the finger as a third number (0 the first finger).
        if (!(n == 2 || (n == 3 && cmd != "tap"))) return fail(2, "'" + cmd + "' takes X Y (or @NAME for tap)");
        std::vector<float> v;
        if (!floats(v, 1)) return false;
        int finger = n == 3 ? int(v[2]) : 0;
        // The cast drops any fraction, so comparing it with the original refuses 1.5, which would
        // otherwise act as finger 1.
        if (n == 3 && (v[2] < 0 || v[2] > 9 || v[2] != float(finger))) return fail(2, "'" + cmd + "': the finger is 0 to 9");
        if (cmd == "tap") {
            pointerAt(int(pf::PointerPhase::Down), v[0], v[1]);
            frames(1);
            pointerAt(int(pf::PointerPhase::Up), v[0], v[1]);
        } else {
            pf::PointerPhase ph = cmd == "down" ? pf::PointerPhase::Down
                                  : cmd == "up" ? pf::PointerPhase::Up
                                                : pf::PointerPhase::Move;
            pointerAt(int(ph), v[0], v[1], finger);
        }
        // Shared by the four commands: it gives `down`, `move` and `up` their frame, and `tap` the
        // frame after its release.
        frames(1);
    } else if (cmd == "stroke") {
        if (!afterStart()) return false;
        if (n < 4 || n % 2 != 0) return fail(2, "'stroke' takes at least two X Y points");
        std::vector<float> v;
        if (!floats(v, 1)) return false;
        // The first point is pressed, each further one is a move in a frame of its own, and the
        // release repeats the last. `stroke 0 0 10 10 20 10` gives a press at 0 0, moves to 10 10
        // and 20 10 and a release at 20 10, four frames in all.
        pointerAt(int(pf::PointerPhase::Down), v[0], v[1]);
        frames(1);
        for (size_t i = 2; i < v.size(); i += 2) {
            pointerAt(int(pf::PointerPhase::Move), v[i], v[i + 1]);
            frames(1);
        }
        pointerAt(int(pf::PointerPhase::Up), v[v.size() - 2], v[v.size() - 1]);
        frames(1);
    } else if (cmd == "key") {
        if (!afterStart() || !needArgs(1, "a key name")) return false;
        int code = keyCode(t[1]);
        if (!code) return fail(2, "'key': unknown key '" + t[1] + "'");
        pf::Application::instance().injectKey(code);
        frames(1);
    } else if (cmd == "focus-lost") {
        if (!afterStart() || !needArgs(0, "no arguments")) return false;
        pf::Application::instance().injectFocusLost();
        frames(1);
    } else if (cmd == "resize") {
        if (!afterStart() || !needArgs(2, "a width and a height")) return false;
        long long w, h;
        if (!parseInt(t[1], w) || !parseInt(t[2], h) || w < 16 || h < 16 || w > 8192 || h > 8192)
            return fail(2, "'resize' needs two whole numbers from 16 to 8192");
        pf::Application::instance().injectResize(int(w), int(h));
        frames(1);
    } else if (cmd == "shot") {
        if (!afterStart() || !needArgs(1, "a file name")) return false;
        auto bmp = pf::Application::instance().screenshot();
        if (!bmp || !pf::writePng(*bmp, t[1])) return fail(2, "'shot': cannot write '" + t[1] + "'");
    } else if (cmd == "where") {
        // The middle of a visible object in design units, for tools that drive the real game.
        if (!afterStart() || !needArgs(1, "@NAME") || t[1][0] != '@') return fail(2, "'where' needs @NAME");
        std::string name = t[1].substr(1);
        pf::DisplayObject* o = mGame->find(name);
        if (!o || !isShown(o)) return fail(2, "'where': no visible object named '" + name + "'");
        pf::Rectangle b = o->getBounds(&pf::Stage::instance());
        // Goes from screen pixels back to design units, so the printed x and y can be used as the
        // arguments of `tap` or `down`.
        pf::Point mid = mGame->designToScreen().inverted().apply({b.x + b.width / 2, b.y + b.height / 2});
        mOut << nlohmann::json{{"name", name}, {"x", mid.x}, {"y", mid.y}}.dump() << "\n";
    } else if (cmd == "state") {
        if (!afterStart() || !needArgs(0, "no arguments")) return false;
        mOut << state().dump() << "\n";
    } else if (cmd == "expect") {
        if (!afterStart()) return false;
        if (n < 2) return fail(2, "'expect' takes a key and a value");
        // The value is the rest of the line after the key.
        size_t keyPos = line.find(t[1], line.find(cmd) + cmd.size());
        // Cut from the line rather than joined from the words, so spaces inside the value keep
        // their number. The search for the key starts behind the command word, so a key whose text
        // also occurs in "expect" is not found there.
        std::string value = line.substr(keyPos + t[1].size());
        size_t a = value.find_first_not_of(" \t"), b = value.find_last_not_of(" \t");
        // At least two arguments were required above, so the rest of the line holds something
        // other than blanks and both positions exist.
        value = value.substr(a, b - a + 1);
        nlohmann::json s = state();
        const nlohmann::json* got = lookup(s, t[1]);
        // With exceptions off, text that is not JSON gives a discarded value instead of a throw,
        // and is then compared as plain text.
        nlohmann::json want = nlohmann::json::parse(value, nullptr, false);
        bool same;
        // Bare text and JSON both work as the wanted value. If the state holds the string "12",
        // `expect KEY 12` parses to the number 12, which differs from it, but the raw text matches
        // and the check holds.
        if (!got) same = false;
        else if (want.is_discarded()) same = got->is_string() && got->get<std::string>() == value;
        else same = *got == want || (got->is_string() && got->get<std::string>() == value);
        if (!same)
            return fail(1, "expect " + t[1] + ": wanted " + value + ", got " + (got ? got->dump() : std::string("nothing")));
    } else {
        std::string error;
        // Words the runner does not know go to the game. It returns false for a command it does
        // not know either, and true with error set for one it knows but could not carry out.
        // Before `start` there is no game to ask.
        if (started() && mGame->command(t, error)) {
            if (!error.empty()) return fail(2, error);
            frames(1);
        } else {
            return fail(2, "unknown command '" + cmd + "'");
        }
    }
    // Compares after a command, so a difference is reported with the line that caused it. It is a
    // failed check, hence code 1.
    if (mRedrawCheck && started()) {
        long differ = pf::Application::instance().redrawDifference();
        if (differ) return fail(1, "drawing only what changed left " + std::to_string(differ) +
                                       " pixels unlike a whole redraw");
    }
    // Flushed after each command, so a program that feeds lines through a pipe can read the answer
    // before it sends the next one.
    mOut.flush();
    return true;
}

// Returns 0 when the input ends without a failure, the code from fail at the first bad line, or a
// code built from the signal after a stop request.
int ScenarioRunner::run(std::istream& in) {
    std::string line;
    int number = 0;
    while (!stopRequested() && std::getline(in, line)) {
        ++number;
        if (!execute(line, number)) return mExitCode;
        if (stopRequested()) break;
    }
    mOut.flush();
    // Reached both at the end of the input and when a signal broke off the read, which getline
    // reports in the same way; only the stored signal tells them apart.
    if (int sig = stopRequested()) {
        mErr << "inksums-play: stopped by " << (sig == SIGINT ? "SIGINT" : "SIGTERM") << " after line " << number
             << std::endl;
        // The usual shell convention: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143.
        mExitCode = 128 + sig;
        return mExitCode;
    }
    return 0;
}

// Does not return once a script has run; only the usage and file errors come back to the caller,
// both as 2.
int ScenarioRunner::main(int argc, char** argv, GameFactory factory) {
    ScenarioRunner runner(std::cout, std::cerr);
    // Recognised only as the first argument. Shifting argc and argv then lets the code below find
    // the script at argv[1] either way.
    if (argc > 1 && std::string(argv[1]) == "--check-redraw") {
        runner.setRedrawCheck(true);
        --argc;
        ++argv;
    }
    if (argc > 2) {
        std::cerr << "usage: inksums-play [--check-redraw] [SCRIPT]   (reads standard input without a script)\n";
        return 2;
    }
    // SIGTERM and SIGINT end the run between commands (and a long wait within it), with
    // the output flushed; without SA_RESTART a read of standard input returns at once.
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    runner.setGameFactory(std::move(factory));
    int code;
    // A lone "-" means standard input, the same as giving no script.
    if (argc == 2 && std::string(argv[1]) != "-") {
        std::ifstream f(argv[1]);
        if (!f) {
            std::cerr << "cannot read " << argv[1] << "\n";
            return 2;
        }
        code = runner.run(f);
    } else {
        code = runner.run(std::cin);
    }
    // Leave at once: the platform's singletons need no teardown.
    std::cout.flush();
    // _Exit runs no destructors or exit handlers and need not flush streams, so output still
    // buffered in std::cout would be lost without the flush before it.
    std::_Exit(code);
}

}  // namespace play
