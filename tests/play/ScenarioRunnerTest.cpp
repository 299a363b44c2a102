/*
 * Runs short scripts through the scenario runner in process, on the demo scene, with string
 * streams for input and output. Each test hands its script to one helper, which builds a fresh
 * runner and returns the exit code with the text of both streams. The code tells the outcomes
 * apart: 0 for a script that passes, 1 for a failed expect, 2 for a line that can't be carried
 * out.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "play/DemoScene.h"
#include "play/ScenarioRunner.h"

namespace {
struct Result { int code; std::string out, err; };
Result runScript(const std::string& script) {
    std::ostringstream out, err;
    play::ScenarioRunner r(out, err);
    r.setGameFactory([] { return std::make_unique<play::DemoScene>(); });
    std::istringstream in(script);
    int code = r.run(in);
    return {code, out.str(), err.str()};
}
}  // namespace

TEST(ScenarioRunner, BadLinesStopTheRunNamingTheLine) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"# comment\n\nfly 1 2\n", "line 3: unknown command 'fly'"},
        {"screen 100\n", "line 1: 'screen' takes a width and a height"},
        {"screen 100 abc\n", "line 1: 'screen' needs two whole numbers"},
        {"seed -4\n", "line 1: 'seed' needs a whole number"},
        {"wait 100\n", "line 1: 'wait' needs start first"},
        {"start\nscreen 640 480\n", "line 2: 'screen' must come before start"},
        {"start\ntap 1\n", "line 2: 'tap' takes X Y"},
        {"start\ntap 10 1e\n", "line 2: 'tap': not a number: '1e'"},
        {"start\nstroke 1 2 3\n", "line 2: 'stroke' takes at least two X Y points"},
        {"start\nkey hyper\n", "line 2: 'key': unknown key 'hyper'"},
        {"start\ntap @nobody\n", "line 2: 'tap': no visible object named 'nobody'"},
        {"start\nwait -5\n", "line 2: 'wait': out of range: '-5' (0 to 3.6e+06)"},
        {"start\nwait 1e12\n", "line 2: 'wait': out of range: '1e12'"},
        {"start\nwait nan\n", "line 2: 'wait': not a number: 'nan'"},
        {"start\ntap @\n", "line 2: 'tap @' needs the name of an object"},
        {"start\ntap 1e40 1\n", "line 2: 'tap': out of range: '1e40'"},
        {"start\nstroke 1 2 inf 4\n", "line 2: 'stroke': out of range: 'inf'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Result r = runScript(c.script);
        EXPECT_EQ(r.code, 2);
        // A substring search, so the 1e12 case can leave off the range that the -5 case spells
        // out.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(ScenarioRunner, DrivesTheDemoAndChecksState) {
    // Both taps must count, so 1080 565 has to stay inside the button on a 1920 by 1080 screen.
    Result r = runScript(
        "screen 1920 1080\nseed 7\nstart\nwait 100\nexpect frame 6\nexpect view demo\nexpect visible [\"demoButton\"]\n"
        "tap 1080 565\ntap @demoButton\nexpect clicks 2\nkey back\nexpect backKeys 1\nstate\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // parse throws on text after the first value, so this also checks that the run printed nothing
    // but the state.
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["screen"], nlohmann::json::array({1920, 1080}));
    // A press that leaves the button before release is no click.
    r = runScript("start\ndown 1080 565\nmove 100 100\nup 100 100\nexpect clicks 0\nexpect clicks 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 6: expect clicks: wanted 1, got 0"), std::string::npos) << r.err;
}
