/*
 * Loads and saves named JSON stores, one file per name, and recovers when a file turns out
 * damaged. getLocal hands out one shared object per name; its constructor fixes the folder and
 * runs load, which reads the file once, and after that callers work on the public data member in
 * memory until flush writes it out. A damaged file is moved aside and the previous generation,
 * left by the last successful replacement, takes its place. If the move fails, mKeepOff blocks
 * every flush of that object. The directory setting and the cache share gMutex, so setDirectory
 * matters only for stores constructed after it.
 */
#include "platform/Store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/System.h"

namespace pf {

namespace {
constexpr int kMaxSetAside = 1000;  // damaged copies kept per store
constexpr const char* kPreviousSuffix = ".previous";
std::recursive_mutex gMutex;  // getLocal constructs stores, which read the directory
std::string gDirectory;  // empty: the user's data folder
// Function-local, so the map is built on first use and can be reached from another file's static
// initialiser.
std::map<std::string, std::shared_ptr<LocalStore>>& cache() {
    static std::map<std::string, std::shared_ptr<LocalStore>> stores;
    return stores;
}
}  // namespace

std::shared_ptr<LocalStore> LocalStore::getLocal(const std::string& name) {
    std::lock_guard lock(gMutex);
    // A new name inserts a null slot. If the constructor throws, the slot stays null and the next
    // call tries again.
    auto& slot = cache()[name];
    if (!slot) slot = std::make_shared<LocalStore>(name);
    return slot;
}

// Stores already constructed keep the folder they copied into mDir.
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

// Callers that still hold a store keep their old object. A later getLocal for that name then makes
// a second one on the same file, and the two no longer share data.
void LocalStore::resetCache() {
    std::lock_guard lock(gMutex);
    cache().clear();
}

// Different names get different files because '%' itself is encoded: "a b" gives "a%20b.json",
// "a%20b" gives "a%2520b.json" and ".x" gives "%2Ex.json".
std::string LocalStore::fileNameFor(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    if (name.empty()) return "%.json";  // cannot collide: every other '%' is followed by two digits
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // Unsigned, so that bytes above 127 index hex within 0 to 15: the UTF-8 bytes C3 A9 become
        // "%C3%A9".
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

// load needs mName and mDir, and runs in the body, after the default member values are set, so
// what it stores in the flags is kept.
LocalStore::LocalStore(std::string name) : mName(std::move(name)), mDir(directory()) { load(); }

std::string LocalStore::filePath() const { return mDir + "/" + fileNameFor(mName); }

std::string LocalStore::previousPath() const { return filePath() + kPreviousSuffix; }

namespace {

// value is filled only for READ. problem is worded to follow "store <path>" in the messages of
// load.
struct StoreFile {
    enum Kind { MISSING, READ, DAMAGED } kind = MISSING;
    nlohmann::json value;
    std::string problem;  // for DAMAGED
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Reads only a regular file of bounded size, never waiting on a pipe or a device,
// and parses it with a bounded nesting depth.
StoreFile readStoreFile(const std::string& path) {
    StoreFile f;
    // O_NONBLOCK lets the open of a pipe without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The type and size checks then use this
    // descriptor, so they concern the same file that is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return f;  // a dangling link counts as no file: the next write replaces it
        f.kind = StoreFile::DAMAGED;
        f.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return f;
    }
    // Counts as damaged until the parse succeeds, so each early return below carries the right
    // kind.
    f.kind = StoreFile::DAMAGED;
    struct stat st;
    std::string text;
    if (::fstat(fd, &st) != 0) {
        f.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        f.problem = std::string("is ") + kindOf(st.st_mode) + ", not a store file";
    } else if (st.st_size > LocalStore::kMaxFileBytes) {
        f.problem = "is larger than " + std::to_string(LocalStore::kMaxFileBytes >> 20) + " MiB";
    } else {
        text.resize(size_t(st.st_size));
        size_t got = 0;
        // A read may return fewer bytes than asked. A file that shrank since fstat ends the loop
        // early and is reported as not whole; bytes appended since then are not read.
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        if (got != text.size()) f.problem = "cannot be read whole";
    }
    ::close(fd);
    if (!f.problem.empty()) return f;

    bool tooDeep = false;
    // Once the limit is passed the flag stays set, so every later event is rejected too and no
    // further values are kept.
    nlohmann::json::parser_callback_t depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                              nlohmann::json&) {
        if (depth > LocalStore::kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // The false turns exceptions off: bad input, an empty file included, comes back as a discarded
    // value.
    nlohmann::json parsed = nlohmann::json::parse(text, depthLimit, false);
    // Tested first, because the rejecting callback can itself leave a discarded value, which would
    // be reported as invalid JSON.
    if (tooDeep)
        f.problem = "nests deeper than " + std::to_string(LocalStore::kMaxDepth) + " levels";
    else if (parsed.is_discarded())
        f.problem = "is not valid JSON";
    else if (!parsed.is_object())
        f.problem = "does not hold an object";
    else {
        f.kind = StoreFile::READ;
        f.value = std::move(parsed);
    }
    return f;
}

// "<file>.tmp-<pid>" of a writer that no longer runs.
bool isStaleTemporary(const std::string& name) {
    // For "a.json.tmp-4242" the base is "a.json" and the process number 4242. The pattern must
    // match the temporary names built in System.cpp.
    size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at + 5 >= name.size()) return false;
    const std::string base = name.substr(0, at);
    const bool storeFile = base.ends_with(".json") || base.ends_with(std::string(".json") + kPreviousSuffix);
    if (!storeFile) return false;
    long long pid = 0;
    for (size_t i = at + 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return false;
        pid = pid * 10 + (name[i] - '0');
    }
    // This process may be writing its own temporary right now.
    if (pid <= 0 || pid == ::getpid()) return false;
    // Signal 0 only tests whether the process exists. Any error but ESRCH, such as EPERM for
    // another user's process, means it may be running, and the file stays.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void removeStaleTemporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Cleaning is best effort: a folder that cannot be listed just ends the loop. The scan covers
    // temporaries of all stores in the folder.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isStaleTemporary(name)) continue;
        // A separate code, so that one failed removal does not end the loop through ec.
        // symlink_status does not follow links, so a link with such a name is left alone.
        std::error_code rec;
        if (fs::symlink_status(it->path(), rec).type() == fs::file_type::regular) fs::remove(it->path(), rec);
    }
}

}  // namespace

void LocalStore::load() {
    namespace fs = std::filesystem;
    const std::string path = filePath();
    removeStaleTemporaries(mDir);
    StoreFile current = readStoreFile(path);
    if (current.kind == StoreFile::READ) {
        data = std::move(current.value);
        return;
    }
    if (current.kind == StoreFile::MISSING) return;  // first run: defaults

    // Keep the damaged file for inspection; when every slot is taken the oldest copy makes room.
    std::error_code ec;
    std::string aside, oldest, slotNote;
    struct timespec oldestTime {};
    // The first free number wins: with -1 and -2 present the file goes to -3. lstat makes a
    // dangling link count as taken.
    for (int n = 1; n <= kMaxSetAside; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        struct stat st;
        if (::lstat(candidate.c_str(), &st) != 0) {
            aside = candidate;
            break;
        }
        // Strictly earlier, down to the nanosecond, so on equal times the lower number is
        // replaced.
        if (oldest.empty() || st.st_mtim.tv_sec < oldestTime.tv_sec ||
            (st.st_mtim.tv_sec == oldestTime.tv_sec && st.st_mtim.tv_nsec < oldestTime.tv_nsec)) {
            oldest = candidate;
            oldestTime = st.st_mtim;
        }
    }
    if (aside.empty()) {
        // remove_all, since a folder standing at the store's path is set aside like a file, and a
        // rename cannot put a file over a folder.
        fs::remove_all(oldest, ec);
        aside = oldest;
        slotNote = " (all " + std::to_string(kMaxSetAside) + " set-aside copies were taken: the oldest was replaced)";
    }
    // Only the rename decides whether the file was set aside; an error from the removal does not
    // count by itself.
    ec.clear();
    fs::rename(path, aside, ec);
    if (!ec) {
        // The copy's time says when it was set aside, so the oldest slot is found again.
        struct timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
        ::utimensat(AT_FDCWD, aside.c_str(), now, AT_SYMLINK_NOFOLLOW);
    }

    // The previous generation, kept by the last write, stands in for the damaged one.
    StoreFile previous = readStoreFile(previousPath());
    std::string recovery = ", starting from defaults";
    data = nlohmann::json::object();
    if (previous.kind == StoreFile::READ) {
        // After a successful move nothing stands at path, so the next flush has no old generation
        // to keep and leaves this previous copy as it is. The flush after that replaces it.
        data = std::move(previous.value);
        mRecovered = true;
        recovery = ", recovered from the previous copy " + previousPath();
    }
    if (ec) {
        // Never overwrite what could not be moved away: this run's changes stay unsaved instead.
        mKeepOff = true;
        std::fprintf(stderr, "InkSums: store %s %s and could not be set aside to %s (%s)%s; not saving\n",
                     path.c_str(), current.problem.c_str(), aside.c_str(), ec.message().c_str(), recovery.c_str());
    } else {
        mSetAside = aside;
        std::fprintf(stderr, "InkSums: store %s %s; moved to %s%s%s\n", path.c_str(), current.problem.c_str(),
                     aside.c_str(), slotNote.c_str(), recovery.c_str());
    }
}

bool LocalStore::flush() {
    // Never cleared once load has set it, so this object does not save again.
    if (mKeepOff) {
        std::fprintf(stderr, "InkSums: store \"%s\" was not saved: its unreadable file is still in place\n",
                     mName.c_str());
        return false;
    }
    // The replace handler substitutes invalid UTF-8 in strings, where the default handler would
    // throw and lose the whole save. Indent -1 gives compact text on one line.
    const std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // On failure data stays in memory, so a later flush can try again.
    if (!sys::writeFile(filePath(), std::span<const uint8_t>(bytes, text.size()), previousPath())) {
        std::fprintf(stderr, "InkSums: store \"%s\" was not saved\n", mName.c_str());
        return false;
    }
    ++mFlushCount;
    return true;
}

}  // namespace pf
