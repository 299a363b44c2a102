// The progress and settings stores read from any bytes: the file is read, set aside or
// mended, the game's opening of both stores and of a topic line runs on it, and a level
// completed afterwards is written and reads back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppSettings.h"
#include "platform/Store.h"
#include "utils/GameEngine.h"

namespace fs = std::filesystem;

namespace {
fs::path folder() {
    // A memory file system keeps the fsyncs of each run cheap.
    static const fs::path dir = fs::path(fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                                ("inksums-fuzz-store-" + std::to_string(::getpid()));
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
    // The first byte picks the file: progress store, settings store or the previous generation.
    const uint8_t which = size > 0 ? data[0] % 3 : 0;
    const std::string file = which == 1 ? "appConfig_fuzz.json" : which == 2 ? "appData_fuzz.json.previous"
                                                                            : "appData_fuzz.json";
    {
        std::ofstream out(folder() / file, std::ios::binary);
        if (size > 1) out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    if (which == 2) std::ofstream(folder() / "appData_fuzz.json") << "{damaged";
    AppSettings::SHARED_OBJECT_NAME = "appData";
    AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX = "_fuzz";
    pf::LocalStore::setDirectory(folder().string());
    pf::LocalStore::resetCache();
    {
        AppSettings::GAME_STORAGE_SUFFIX = 5;
        GameEngine engine(nullptr);
        engine.inializeForBundle();
        engine.levelCompleted(0);
        const int stars = engine.getTotalNumberOfStarsBundle(5);
        if (stars < 1) std::abort();
        pf::LocalStore::resetCache();
        GameEngine again(nullptr);
        if (again.getTotalNumberOfStarsBundle(5) != stars) std::abort();  // the write reads back
    }
    pf::LocalStore::resetCache();
    return 0;
}
