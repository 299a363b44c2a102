/*
 * Exercises the store that keeps one JSON object per name in a file: what flush() writes, what a
 * failed write leaves behind, and how damaged files, leftover temporaries and odd names are
 * treated. Each test gets a folder of its own. Since getLocal() hands out a cached object, tests
 * call resetCache() where they want the file to be read again, and they prepare files before the
 * getLocal() that is to find them. Reports go to stderr, which is captured around the calls that
 * should give one.
 */
#include "platform/Store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <algorithm>

using namespace pf;
namespace fs = std::filesystem;

namespace {
// Binary mode and a raw byte copy, so comparisons see exactly what is on disk. A missing file
// gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Sorted, since a directory is walked in no fixed order and the tests compare whole lists.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StoreTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("inksums-store-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        LocalStore::setDirectory(dir.string());
        // An object cached by an earlier test would otherwise be handed out again under the same
        // name, with that test's data.
        LocalStore::resetCache();
    }
    void TearDown() override {
        LocalStore::resetCache();
        LocalStore::setDirectory("");
        // A test that stops at a failed assertion may leave the folder read-only, and then its
        // files could not be removed.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
};
}  // namespace

TEST_F(StoreTest, SameObjectPerNameAndNothingWrittenBeforeFlush) {
    auto a = LocalStore::getLocal("appData_49");
    EXPECT_EQ(a, LocalStore::getLocal("appData_49"));
    EXPECT_NE(a, LocalStore::getLocal("appData_50"));
    a->data["x"] = 1;
    EXPECT_TRUE(listing(dir).empty());
    EXPECT_TRUE(a->data.is_object());
}

TEST_F(StoreTest, BooleansIntegersAndFloatsSurviveARoundTrip) {
    auto s = LocalStore::getLocal("appData_49");
    s->data["flags"] = {true, false, 0, 1};
    s->data["grid"] = {{1, 2.5, true}, {false, -3, 1e-7}, nlohmann::json::array()};
    s->data["n"] = 0;
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(s->flushCount(), 1);
    const nlohmann::json written = s->data;

    LocalStore::resetCache();
    auto r = LocalStore::getLocal("appData_49");
    // s is still held, so its address cannot have been reused: the pointers differ only if the
    // object was made anew.
    EXPECT_NE(r, s);
    EXPECT_EQ(r->data, written);
    EXPECT_TRUE(r->data["flags"][0].is_boolean());
    EXPECT_TRUE(r->data["flags"][1].is_boolean());
    EXPECT_TRUE(r->data["flags"][2].is_number_integer());
    EXPECT_TRUE(r->data["flags"][3].is_number_integer());
    EXPECT_NE(r->data["flags"][1], r->data["flags"][2]);  // false is not 0
    EXPECT_TRUE(r->data["grid"][0][1].is_number_float());
    EXPECT_TRUE(r->data["n"].is_number_integer());
}

TEST_F(StoreTest, FlushLeavesTheStoreFileAndItsPreviousGenerationOnly) {
    auto s = LocalStore::getLocal("appData_1");
    s->data["v"] = 0;
    ASSERT_TRUE(s->flush());
    // The first flush replaces nothing, so there is no previous generation yet. After the two in
    // the loop the file holds 2 and the previous one 1; 0 is gone.
    EXPECT_EQ(listing(dir), std::vector<std::string>{"appData_1.json"});
    for (int i = 1; i < 3; ++i) {
        s->data["v"] = i;
        ASSERT_TRUE(s->flush());
    }
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"appData_1.json", "appData_1.json.previous"}));
    EXPECT_EQ(nlohmann::json::parse(readAll(dir / "appData_1.json"))["v"], 2);
    EXPECT_EQ(nlohmann::json::parse(readAll(dir / "appData_1.json.previous"))["v"], 1);
}

TEST_F(StoreTest, FailedWriteKeepsOldContentAndLeavesNoTemporaryFile) {
    auto s = LocalStore::getLocal("appData_2");
    s->data["v"] = "old";
    ASSERT_TRUE(s->flush());
    const std::string before = readAll(s->filePath());

    // A write that fails half-way: the file size limit cuts it short.
    s->data["v"] = std::string(100000, 'n');
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
    // error that flush() can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // Only the soft limit goes down, so it can be raised again without special rights.
    tight.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    ::testing::internal::CaptureStderr();
    bool ok = s->flush();
    std::string err = ::testing::internal::GetCapturedStderr();
    // Lifted before the first expectation, since the limit holds for every file this process
    // writes, a test report included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_NE(err.find("appData_2"), std::string::npos) << err;
    EXPECT_EQ(s->flushCount(), 1);
    EXPECT_EQ(readAll(s->filePath()), before);
    EXPECT_EQ(listing(dir), std::vector<std::string>{"appData_2.json"});
}

TEST_F(StoreTest, UnwritableFolderFailsTheFlush) {
    // A folder that cannot exist: its parent is a file.
    writeAll(dir / "file", "x");
    LocalStore::setDirectory((dir / "file" / "sub").string());
    auto s = LocalStore::getLocal("appData_3");
    s->data["v"] = 1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());

    if (geteuid() != 0) {  // root ignores permissions
        LocalStore::setDirectory(dir.string());
        // appData_3 is in the cache from the part above; without this the object made for the
        // impossible folder would come back.
        LocalStore::resetCache();
        auto t = LocalStore::getLocal("appData_3");
        t->data["v"] = 1;
        ASSERT_TRUE(t->flush());
        const std::string before = readAll(t->filePath());
        // Without write permission on the folder no file in it can be created, renamed or removed,
        // though the existing ones can still be read.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        t->data["v"] = 2;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(t->flush());
        ::testing::internal::GetCapturedStderr();
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(readAll(t->filePath()), before);
    }
}

TEST_F(StoreTest, DamagedFileIsSetAsideReportedAndDefaultsUsed) {
    // The binary case passes its length, 4, because its first byte is zero and would otherwise end
    // the string at once.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"a\": [1, 2"},
        {"empty file", ""},
        {"not an object", "[1, 2, 3]"},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        LocalStore::resetCache();
        // An empty folder for each case, so the copy set aside is number 1 each time.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeAll(dir / "appData_4.json", content);

        ::testing::internal::CaptureStderr();
        auto s = LocalStore::getLocal("appData_4");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(s->data.is_object());
        EXPECT_TRUE(s->data.empty());
        EXPECT_EQ(s->setAsidePath(), (dir / "appData_4.json.damaged-1").string());
        EXPECT_EQ(readAll(dir / "appData_4.json.damaged-1"), content);
        EXPECT_FALSE(fs::exists(dir / "appData_4.json"));
        EXPECT_NE(err.find("appData_4.json"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

        // Reported once: the same object is handed out again silently.
        ::testing::internal::CaptureStderr();
        LocalStore::getLocal("appData_4");
        EXPECT_TRUE(::testing::internal::GetCapturedStderr().empty());

        s->data["fresh"] = true;
        EXPECT_TRUE(s->flush());
        LocalStore::resetCache();
        EXPECT_EQ(LocalStore::getLocal("appData_4")->data["fresh"], true);
    }
}

TEST_F(StoreTest, SecondDamagedFileDoesNotOverwriteTheFirst) {
    writeAll(dir / "s.json", "first");
    ::testing::internal::CaptureStderr();
    LocalStore::getLocal("s");
    // Drops the cached object; the next getLocal() would otherwise return it without looking at
    // the second file.
    LocalStore::resetCache();
    writeAll(dir / "s.json", "second");
    auto s = LocalStore::getLocal("s");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readAll(dir / "s.json.damaged-1"), "first");
    EXPECT_EQ(readAll(dir / "s.json.damaged-2"), "second");
}

TEST_F(StoreTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores the folder's permissions";
    writeAll(dir / "s.json", "{broken");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    ::testing::internal::CaptureStderr();
    auto s = LocalStore::getLocal("s");
    EXPECT_TRUE(s->data.empty());
    s->data["v"] = 1;
    EXPECT_FALSE(s->flush());
    fs::permissions(dir, fs::perms::owner_all);
    // The refusal lasts for this object even with the folder writable again: the damaged file
    // still lies at its path, and saving would destroy the only copy.
    EXPECT_FALSE(s->flush());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not be set aside"), std::string::npos) << err;
    EXPECT_EQ(readAll(dir / "s.json"), "{broken");
}

// Every kind of damage at the store's path: the start neither crashes nor waits, the
// damage is set aside and told once, the previous generation stands in, and saving goes on.
TEST_F(StoreTest, DamagedStoresAreSetAsideAndThePreviousGenerationIsUsed) {
    // Well-formed JSON, so only its depth can get it refused.
    std::string nested = "{\"junk\":";
    nested += std::string(70000, '[') + std::string(70000, ']') + "}";
    // Opening the pipe for reading would wait for a writer that never comes, and the device never
    // ends, so a plain read of the path would hang on these two. The oversized file is {} filled
    // up with zero bytes to one byte past the bound.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
        {"nested 70000 deep", [&](const fs::path& f) { writeAll(f, nested); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"larger than the bound", [](const fs::path& f) {
             writeAll(f, "{}");
             fs::resize_file(f, LocalStore::kMaxFileBytes + 1);
         }},
        {"a trailing byte", [](const fs::path& f) { writeAll(f, "{\"v\":2}x"); }},
        {"a number out of range", [](const fs::path& f) { writeAll(f, "{\"v\":1e999}"); }},
        {"NaN", [](const fs::path& f) { writeAll(f, "{\"v\":NaN}"); }},
        {"cut short", [](const fs::path& f) { writeAll(f, "{\"v\":[1,"); }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        LocalStore::resetCache();
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto good = LocalStore::getLocal("appData_5");
        good->data["v"] = 1;
        ASSERT_TRUE(good->flush());
        good->data["v"] = 2;
        ASSERT_TRUE(good->flush());  // the first generation is now the previous one
        LocalStore::resetCache();
        const fs::path file = dir / "appData_5.json";
        // The path has to be free, as mkfifo, create_directory and create_symlink fail where a
        // file exists.
        fs::remove(file);
        damage(file);

        ::testing::internal::CaptureStderr();
        auto s = LocalStore::getLocal("appData_5");
        std::string err = ::testing::internal::GetCapturedStderr();
        // Not 2: that was in the file now damaged, and the generation before it held 1.
        EXPECT_EQ(s->data["v"], 1);
        EXPECT_TRUE(s->recoveredFromPrevious());
        EXPECT_EQ(s->setAsidePath(), (dir / "appData_5.json.damaged-1").string());
        // Looks at the path without following links, so a link left behind would be seen even if
        // its target were missing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("previous"), std::string::npos) << err;

        s->data["v"] = 3;
        ASSERT_TRUE(s->flush());
        LocalStore::resetCache();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LocalStore::getLocal("appData_5")->data["v"], 3);
        EXPECT_TRUE(::testing::internal::GetCapturedStderr().empty());
    }
}

TEST_F(StoreTest, WithEverySetAsideSlotTakenTheOldestCopyMakesRoom) {
    writeAll(dir / "s.json", "{broken");
    for (int n = 1; n <= 1000; ++n) writeAll(dir / ("s.json.damaged-" + std::to_string(n)), "old");
    const auto now = fs::file_time_type::clock::now();
    // Ages are set by hand because the files were written almost together: 700 is 9 hours old, the
    // others 1 hour. A number from the middle shows that age decides, not position.
    for (int n = 1; n <= 1000; ++n)
        fs::last_write_time(dir / ("s.json.damaged-" + std::to_string(n)), now - std::chrono::hours(n == 700 ? 9 : 1));
    ::testing::internal::CaptureStderr();
    auto s = LocalStore::getLocal("s");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("all 1000 set-aside copies were taken"), std::string::npos) << err;
    EXPECT_EQ(s->setAsidePath(), (dir / "s.json.damaged-700").string());
    EXPECT_EQ(readAll(dir / "s.json.damaged-700"), "{broken");
    s->data["v"] = 1;
    EXPECT_TRUE(s->flush());
    // The 1000 copies and s.json. There is no previous generation, as the damaged file was moved
    // away before the flush.
    EXPECT_EQ(listing(dir).size(), 1001u);

    // The copy just made counts as the newest: the next damage replaces another one.
    LocalStore::resetCache();
    writeAll(dir / "s.json", "{again");
    ::testing::internal::CaptureStderr();
    auto t = LocalStore::getLocal("s");
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(t->setAsidePath(), (dir / "s.json.damaged-700").string());
    EXPECT_EQ(readAll(dir / "s.json.damaged-700"), "{broken");
}

TEST_F(StoreTest, TemporariesOfWritersThatNoLongerRunAreRemovedAtStart) {
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    // Waiting also reaps the child; until then its id would still name a process.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    // The parent of this test is still running, so its id stands for a live writer.
    const std::string d = std::to_string(dead), live = std::to_string(::getppid());
    const std::vector<std::string> stale = {"appData_6.json.tmp-" + d, "appConfig.json.tmp-" + d,
                                            "appData_6.json.previous.tmp-" + d};
    // Each stays for its own reason: a running writer, a name that is no store file, an ending
    // that is no process id, and a copy set aside.
    const std::vector<std::string> kept = {"appData_6.json.tmp-" + live, "notes.txt.tmp-" + d,
                                           "appData_6.json.tmp-x" + d, "appData_6.json.damaged-1"};
    for (const auto& n : stale) writeAll(dir / n, "{");
    for (const auto& n : kept) writeAll(dir / n, "{");
    // One getLocal() clears the whole folder, appConfig's temporary included, and creates no file
    // of its own.
    LocalStore::getLocal("appData_6");
    std::vector<std::string> want = kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(listing(dir), want);
}

TEST_F(StoreTest, NamesCannotEscapeTheFolder) {
    const std::vector<std::string> names = {"../evil", "a/b", "/etc/passwd", "..", ".", ".hidden", "", "x\\y",
                                            "ä", "a b", "appData_49"};
    std::set<std::string> files;
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        std::string file = LocalStore::fileNameFor(n);
        EXPECT_EQ(file.find('/'), std::string::npos);
        EXPECT_NE(file[0], '.');
        // insert() gives false when the file name was there already: two names sharing a file
        // would overwrite each other's data.
        EXPECT_TRUE(files.insert(file).second) << "collision: " << file;
        auto s = LocalStore::getLocal(n);
        EXPECT_EQ(fs::path(s->filePath()).parent_path(), dir);
        s->data["v"] = n;
        EXPECT_TRUE(s->flush());
    }
    EXPECT_EQ(LocalStore::fileNameFor("appData_49"), "appData_49.json");
    // One flush for each name, so there are as many files as names and no previous generations
    // among them.
    EXPECT_EQ(listing(dir).size(), names.size());
    LocalStore::resetCache();
    for (const auto& n : names) EXPECT_EQ(LocalStore::getLocal(n)->data["v"], n);
}
