#include "platform/Store.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <iterator>

#include "platform/System.h"

namespace pf {

namespace {
constexpr int kMaxSetAside = 1000;  // damaged copies kept per store
std::recursive_mutex gMutex;  // getLocal constructs stores, which read the directory
std::string gDirectory;  // empty: the user's data folder
std::map<std::string, std::shared_ptr<LocalStore>>& cache() {
    static std::map<std::string, std::shared_ptr<LocalStore>> stores;
    return stores;
}
}  // namespace

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    std::lock_guard lock(gMutex);
    auto& slot = cache()[name];
    if (!slot) slot = std::make_shared<LocalStore>(name);
    return slot;
}

void LocalStore::setDirectory(const std::string& dir) {
    std::lock_guard lock(gMutex);
    gDirectory = dir;
}

std::string LocalStore::directory() {
    {
        std::lock_guard lock(gMutex);
        if (!gDirectory.empty()) return gDirectory;
    }
    return sys::userDataFolder();
}

void LocalStore::resetCache() {
    std::lock_guard lock(gMutex);
    cache().clear();
}

std::string LocalStore::fileNameFor(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    if (name.empty()) return "%.json";  // cannot collide: every other '%' is followed by two digits
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || (c == '.' && i > 0);
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + ".json";
}

LocalStore::LocalStore(std::string name) : mName(std::move(name)), mDir(directory()) { load(); }

std::string LocalStore::filePath() const { return mDir + "/" + fileNameFor(mName); }

void LocalStore::load() {
    namespace fs = std::filesystem;
    const std::string path = filePath();
    std::error_code ec;
    if (!fs::exists(path, ec) && !ec) return;  // first run: defaults

    std::string problem, text;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        problem = "cannot be read";
    } else {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) problem = "cannot be read";
    }
    if (problem.empty()) {
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded()) problem = "is not valid JSON";
        else if (!parsed.is_object()) problem = "does not hold an object";
        else {
            data = std::move(parsed);
            return;
        }
    }
    in.close();

    // Keep the damaged file for inspection and start from defaults.
    std::string aside;
    for (int n = 1; n <= kMaxSetAside; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) {
            aside = candidate;
            break;
        }
    }
    fs::rename(path, aside, ec);
    if (aside.empty() || ec) {
        // Never overwrite what could not be moved away: this run's changes stay unsaved instead.
        mKeepOff = true;
        std::fprintf(stderr,
                     "InkSums: store %s %s and could not be set aside (%s); starting from defaults, not saving\n",
                     path.c_str(), problem.c_str(), ec.message().c_str());
    } else {
        mSetAside = aside;
        std::fprintf(stderr, "InkSums: store %s %s; moved to %s, starting from defaults\n", path.c_str(),
                     problem.c_str(), aside.c_str());
    }
    data = nlohmann::json::object();
}

bool LocalStore::flush() {
    if (mKeepOff) {
        std::fprintf(stderr, "InkSums: store \"%s\" was not saved: its unreadable file is still in place\n",
                     mName.c_str());
        return false;
    }
    const std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (!sys::writeFile(filePath(), std::span<const uint8_t>(bytes, text.size()))) {
        std::fprintf(stderr, "InkSums: store \"%s\" was not saved\n", mName.c_str());
        return false;
    }
    ++mFlushCount;
    return true;
}

}  // namespace pf
