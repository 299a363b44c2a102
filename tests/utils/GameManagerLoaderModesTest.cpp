#include "utils/GameManagerLoader.h"

#include <gtest/gtest.h>

#include "AppSettings.h"
#include "games/ITaskManager.h"
#include "platform/Time.h"
#include "utils/GameEngine.h"
#include "views/GameView.h"

namespace {

using L = GameManagerLoader;

// A mode id that the family of its game type cannot generate installs nothing:
// the practice screen keeps the pair it had, and no manager is created for it.
TEST(GameManagerLoaderModes, AModeWithoutAGeneratorInstallsNothing) {
    L::resetForTests();
    pf::Clock::instance().useVirtual(true);
    {
        GameView view(nullptr);
        const struct {
            int gameType, mode;
        } unknown[] = {{38, 999}, {41, 185}, {35, 131}, {39, 178}, {38, 166}};
        for (const auto& u : unknown) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(L::familyFor(u.gameType, u.mode), nullptr);
            L::load(u.gameType, u.mode, view);
            EXPECT_NE(testing::internal::GetCapturedStderr().find("no task generator for mode"), std::string::npos);
            EXPECT_EQ(view.mTaskManager, nullptr);
            EXPECT_EQ(view.mTaskRenderer, nullptr);
        }
        EXPECT_EQ(L::slot(L::THREE_FRACTIONS_MANAGER), nullptr);
        // A served mode installs its family; an unknown one afterwards leaves it installed.
        L::load(38, 160, view);
        ITaskManager* installed = view.mTaskManager;
        ASSERT_NE(installed, nullptr);
        testing::internal::CaptureStderr();
        L::load(38, 999, view);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(view.mTaskManager, installed);
        L::resetForTests();
    }
    pf::Clock::instance().useVirtual(false);
}

}  // namespace
