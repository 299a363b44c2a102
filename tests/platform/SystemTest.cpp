/*
 * Exercises the process-level helpers: language lookup, screen size, memory use, the data folder
 * and file writing. The language and screen tests set state that stays in force between calls,
 * namely environment variables, an override and a stored size, so the order of steps inside each
 * test matters. The file test works in a temporary folder named after the process id.
 */
#include "platform/System.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace pf;

TEST(System, LanguageFallsBackToEnglishAndCanBeOverridden) {
    unsetenv("SDL_PREFERRED_LOCALES");
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    EXPECT_EQ(sys::languageCode(), "en");
    // Only the part before the underscore is returned, and this variable wins over LANG.
    setenv("SDL_PREFERRED_LOCALES", "de_DE", 1);
    EXPECT_EQ(sys::languageCode(), "de");
    unsetenv("SDL_PREFERRED_LOCALES");
    sys::setLanguageOverride("RU");
    EXPECT_EQ(sys::languageCode(), "ru");
    sys::setLanguageOverride("");
    EXPECT_EQ(sys::languageCode(), "en");
}

TEST(System, ScreenSizeMemoryAndDataFolder) {
    EXPECT_GT(sys::fullScreenWidth(), 0);
    EXPECT_GT(sys::fullScreenHeight(), 0);
    sys::setScreenSize(1024, 600);
    EXPECT_EQ(sys::fullScreenWidth(), 1024);
    EXPECT_EQ(sys::fullScreenHeight(), 600);
    sys::setScreenSize(0, 0);
    EXPECT_GT(sys::processMemoryBytes(), 1u << 20);
    auto folder = sys::userDataFolder();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
#ifdef INKSUMS_DEBUGGER_BUILD
    EXPECT_TRUE(sys::isDebugBuild());
#else
    EXPECT_FALSE(sys::isDebugBuild());
#endif
}

TEST(System, WriteFileReplacesWholeFiles) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("inksums-sys-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string path = (dir / "sub" / "f.bin").string();
    // The second write is much shorter than the first, so appending or overwriting without
    // truncating would leave more than "b" behind.
    std::vector<uint8_t> a(5000, 'a'), b = {'b'};
    EXPECT_TRUE(sys::writeFile(path, a));
    EXPECT_TRUE(sys::writeFile(path, b));
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "b");
    // A single entry means no helper file is left beside f.bin.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
    ::testing::internal::CaptureStderr();
    // f.bin is a regular file, so no folder of that name can be made to hold x.
    EXPECT_FALSE(sys::writeFile((dir / "sub" / "f.bin" / "x").string(), b));
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    fs::remove_all(dir);
}
