/*
 * Checks the tables and rules that BundleConfig uses to offer many game modes as a set of apps
 * with lines. The first tests compare the static app table with the list of game modes and with
 * the fraction build. The next ones ask which lines can run, replacing a manager factory to
 * simulate a manager that becomes available. The last ones create the whole configuration, check
 * what it writes into AppSettings and what its destruction clears, and test the button layout.
 * Tests that change global state declare a saver object first, which restores it when they end.
 */
#include "BundleConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "AppConfig.h"
#include "AppSettings.h"
#include "AppSettingsSnapshot.h"
#include "Main.h"
#include "games/ITaskManager.h"
#include "utils/GameManagerLoader.h"
#include "utils/GameModes.h"
#include "views/GameView.h"

namespace {

using Line = BundleConfig::Line;

// Searches the apps in order and returns the first line with this mode, or null. The pointer leads
// into the table behind BundleConfig::apps(), so callers check it and must not free it.
const Line* findLine(int mode) {
    for (const auto& app : BundleConfig::apps())
        for (const auto& l : app.lines)
            if (l.mode == mode) return &l;
    return nullptr;
}

// The multi-app settings the bundle writes, put back afterwards.
struct SavedBundleSettings : SavedBuildSettings {
    // The member initialisers take the current values when the object is created, so it has to be
    // declared before anything that changes the settings.
    bool bundle = AppSettings::MULTI_APP_BUNDLE, scrolling = AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING;
    bool dnd = AppSettings::WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP, dndMode = AppSettings::ENABLE_DRAG_N_DROP_MODE;
    double width = AppSettings::MULTI_APP_BUTTON_WIDTH, height = AppSettings::MULTI_APP_BUTTON_HEIGHT;
    double margin = AppSettings::MULTI_APP_BUTTON_MARGIN;
    int language = AppSettings::DRAG_N_DROP_LANGUAGE;
    // Runs on leaving the test, even when an ASSERT ends it early. The base class puts back its
    // own settings after this body.
    ~SavedBundleSettings() {
        AppSettings::DRAG_N_DROP_LANGUAGE = language;
        AppSettings::MULTI_APP_BUNDLE = bundle;
        AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING = scrolling;
        AppSettings::WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP = dnd;
        AppSettings::ENABLE_DRAG_N_DROP_MODE = dndMode;
        AppSettings::MULTI_APP_BUTTON_WIDTH = width;
        AppSettings::MULTI_APP_BUTTON_HEIGHT = height;
        AppSettings::MULTI_APP_BUTTON_MARGIN = margin;
        for (int n = 2; n <= 21; ++n) {
            // Starts with null pointers; the lookup fills them with the addresses of the settings
            // for app n, so writing through enabled changes the real flag.
            AppSettings::AppButtonSettings s{};
            if (AppSettings::appButtonSettings(n, s) && s.enabled) *s.enabled = false;
        }
        // Removes factories that a test has replaced, in case it stopped before its own reset.
        GameManagerLoader::resetForTests();
    }
};

}  // namespace

TEST(BundleConfigApps, EveryModeIdOnExactlyOneLineWithinTheLimits) {
    const auto& apps = BundleConfig::apps();
    ASSERT_LE(apps.size(), size_t(BundleConfig::MAX_APPS));
    // Counts how often each mode id is used in all apps together, so a mode listed in two apps is
    // found as well.
    std::map<int, int> seen;
    for (size_t a = 0; a < apps.size(); ++a) {
        const auto& app = apps[a];
        EXPECT_LE(app.lines.size(), size_t(BundleConfig::MAX_LINES)) << "app " << a + 1;
        EXPECT_FALSE(app.lines.empty()) << "app " << a + 1;
        for (int lang = 0; lang < 3; ++lang) {
            EXPECT_FALSE(app.title[lang].empty()) << "app " << a + 1;
            // A fresh set for each app and language: a title may come back in another app, but not
            // twice in the same list.
            std::set<std::string> titles;
            for (const auto& l : app.lines) {
                EXPECT_FALSE(l.title[lang].empty()) << "mode " << l.mode;
                EXPECT_TRUE(titles.insert(l.title[lang]).second)
                    << "app " << a + 1 << " repeats the title '" << l.title[lang] << "'";
            }
        }
        for (const auto& l : app.lines) {
            ++seen[l.mode];
            // The type stored on the line must agree with the one looked up from the mode, because
            // both are kept in the table.
            EXPECT_EQ(l.gameType, gameTypeOfMode(l.mode)) << "mode " << l.mode;
        }
    }
    // A mode without a line is created here with a count of 0 and fails the comparison.
    for (const auto& m : allGameModes()) EXPECT_EQ(seen[m.id], 1) << "mode " << m.id << " " << m.name;
    // The loop above looks only at known modes; an id in the table that is not a known mode shows
    // up as a larger size.
    EXPECT_EQ(seen.size(), allGameModes().size());
}

TEST(BundleConfigApps, TheFractionAppIsTheSingleTopicBuildsLines) {
    // App numbers start at 1 and the table at 0, hence the subtraction.
    const auto& app = BundleConfig::apps()[size_t(BundleConfig::FRACTION_APP - 1)];
    ASSERT_EQ(app.lines.size(), 6u);
    auto english = AppConfig::bundleSteps(AppConfig::TitleLanguage::English);
    std::vector<std::string> titles;
    // The steps also contain kinds other than lines, so only the titles of real lines are
    // collected, in their order.
    for (const auto& s : english)
        if (s.kind == AppConfig::BundleStep::Kind::Line) titles.push_back(s.title);
    for (int k = 1; k <= 6; ++k) {
        // Topic k must sit at place k, so both the selection and the order of the six lines are
        // compared.
        EXPECT_EQ(app.lines[size_t(k - 1)].mode, AppConfig::topicLine(k).gameMode);
        EXPECT_EQ(app.lines[size_t(k - 1)].title[0], titles[size_t(k - 1)]);
    }
    // The drag-and-drop topics are the first app's.
    const auto& first = BundleConfig::apps()[0].lines;
    for (int mode = 215; mode <= 220; ++mode)
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [mode](const Line& l) { return l.mode == mode; }));
}

TEST(BundleConfigModes, OnlyModesThisProgramRunsAreOffered) {
    SavedBundleSettings saved;
    GameManagerLoader::resetForTests();
    const Line* kindergarten = findLine(7);
    const Line* dnd = findLine(215);
    ASSERT_TRUE(kindergarten && dnd);
    // Asked before the factory is replaced, so the test holds whether or not this program contains
    // the manager.
    bool kindergartenBuilt = GameManagerLoader::canLoad(17, 7);
    EXPECT_EQ(BundleConfig::playModeRuns(*kindergarten, 0), kindergartenBuilt);
    // A manager that arrives (here a replaced factory) brings its lines in.
    GameManagerLoader::setFactory(GameManagerLoader::KINDERGARTEN_MANAGER, [] { return GameManagerLoader::Family{}; });
    // An empty family is enough, since the check asks only whether the mode can be loaded and does
    // not start it.
    EXPECT_TRUE(BundleConfig::playModeRuns(*kindergarten, 0));
    EXPECT_TRUE(BundleConfig::lineRuns(*kindergarten));
    BundleConfig app1(1);
    auto shown = app1.shownLines();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const BundleConfig::Shown& s) { return s.line->mode == 7; }));
    // Physics games only with their host; drag-and-drop only for its six modes, with its screen.
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(BundleConfig::playModeRuns(*kindergarten, slot), GameView::playModeHosted(slot)) << slot;
    // Mode 7 is not one of the drag-and-drop modes, so slot 6 is refused whether or not that
    // screen exists.
    EXPECT_FALSE(BundleConfig::playModeRuns(*kindergarten, 6));
    // Mode 215 is one of the six, so here the answer depends only on the screen.
    EXPECT_EQ(BundleConfig::playModeRuns(*dnd, 6), Main::dragAndDropScreenBuilt());
    // Storage suffixes follow the line's place in its app, whichever lines are shown.
    for (const auto& s : shown) EXPECT_EQ(s.line, &BundleConfig::apps()[0].lines[size_t(s.place - 1)]);
    // Puts the original factories back.
    GameManagerLoader::resetForTests();
}

TEST(BundleConfigModes, NotationSwitchesAndBoardsByTopic) {
    struct Case {
        // Type and mode are both needed: within type 26, mode 74 uses division and mode 204 does
        // not, and within type 27 only mode 89 of those listed uses several boards.
        int type, mode;
        bool math, division, decimal, multiBoard;
    } cases[] = {
        {17, 7, false, false, false, false},   {1, 2, true, false, false, false},     {1, 3, true, true, false, false},
        {1, 5, true, false, false, false},     {26, 74, true, true, false, false},    {26, 204, true, false, false, false},
        {27, 86, false, false, true, false},   {27, 89, false, false, true, true},    {27, 124, false, false, true, false},
        {38, 160, false, false, false, true},  {39, 176, true, true, false, true},    {40, 178, false, false, true, true},
        {42, 199, true, true, false, false},   {43, 215, false, false, false, false}, {43, 260, true, true, false, false},
    };
    for (const auto& c : cases) {
        auto n = BundleConfig::notationOf(c.type, c.mode);
        EXPECT_EQ(n.math, c.math) << c.mode;
        EXPECT_EQ(n.division, c.division) << c.mode;
        EXPECT_EQ(n.decimal, c.decimal) << c.mode;
        EXPECT_EQ(n.multiBoard, c.multiBoard) << c.mode;
    }
}

TEST(BundleConfigBuild, SettingsAndAppsOfThisProgram) {
    SavedBundleSettings saved;
    GameManagerLoader::resetForTests();
    {
        // Kept in an inner block so that its destruction can be checked afterwards.
        auto config = BundleConfig::create();
        EXPECT_TRUE(AppSettings::MULTI_APP_BUNDLE);
        EXPECT_TRUE(AppSettings::ENABLE_MULTI_APP_BUNDLE_SCROLLING);
        EXPECT_EQ(AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX, "_bundle");
        EXPECT_EQ(AppSettings::WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP, Main::dragAndDropScreenBuilt());
        // The fraction topics of this program are always there; an app is offered
        // exactly when some line of it runs.
        for (int n = 2; n <= int(BundleConfig::apps().size()); ++n) {
            const auto& lines = BundleConfig::apps()[size_t(n - 1)].lines;
            bool runs = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return BundleConfig::lineRuns(l); });
            // appConfig returns the address of a slot, so the slot is read first and then compared
            // with null; the slot must be filled exactly when at least one line of the app runs.
            EXPECT_EQ(*AppSettings::appConfig(n) != nullptr, runs) << "app " << n;
        }
        EXPECT_NE(*AppSettings::appConfig(BundleConfig::FRACTION_APP), nullptr);
    }
    // Destroying the configuration must clear every slot from 2 to 21, including those beyond the
    // apps in the table, so that no pointer to it remains.
    for (int n = 2; n <= 21; ++n) EXPECT_EQ(*AppSettings::appConfig(n), nullptr) << "app " << n;
}

TEST(BundleConfigBuild, TwentyLinesFitTheCanvas) {
    // Covers a single line, counts around the middle and the maximum of 20.
    for (int n : {1, 6, 12, 13, 20}) {
        auto g = BundleConfig::geometryFor(n);
        // Each button takes its height plus 4, with one gap fewer than there are buttons. With 20
        // lines the height can be at most 35 even without gaps, while a single line is limited by
        // the cap of 70 below.
        EXPECT_LE(n * (g.height + 4) + (n - 1) * g.vSpace, 780) << n;  // with the outlines
        EXPECT_LE(g.height, 70);
        // The title must not shrink below 16 however many lines there are, and must still be
        // smaller than its button.
        EXPECT_GE(g.titleFont, 16) << n;
        EXPECT_LT(g.titleFont, g.height);
    }
}
