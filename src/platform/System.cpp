/*
 * Answers questions about the host (language, desktop size, memory in use, data folder) and
 * replaces files in a way that survives interruption. The language and screen size can each be
 * overridden, and the override is consulted before the system is asked. writeFile does the saving:
 * it writes a temporary beside the target, syncs it, optionally keeps the old file as the previous
 * generation, renames the temporary over the target and syncs the folder. That order matters,
 * since the target must never name incomplete data. A hook is told of the steps as they come up.
 */
#include "platform/System.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace pf::sys {

namespace {
// Guards the language override and the screen size below; an empty string or a size of 0 means no
// override.
std::mutex gMutex;
std::string gLanguageOverride;
int gScreenW = 0, gScreenH = 0;

// Takes up to three leading letters in lower case: "pt_BR.UTF-8" gives "pt" and "de:en" gives
// "de". "C.UTF-8" stops at "c", and "POSIX" is cut to "pos"; both give an empty string, which
// callers treat as no answer.
std::string normaliseLanguage(const char* code) {
    if (!code) return {};
    std::string out;
    for (const char* p = code; *p && std::isalpha(static_cast<unsigned char>(*p)) && out.size() < 3; ++p)
        out += char(std::tolower(static_cast<unsigned char>(*p)));
    // "C" and "POSIX" locales say nothing about the language.
    if (out.size() < 2 || out == "c" || out == "pos") return {};
    return out;
}

// write may accept only part of the data, so the rest is offered again. On false, errno still
// holds the reason.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}
}  // namespace

std::string languageCode() {
    {
        std::lock_guard lock(gMutex);
        if (!gLanguageOverride.empty()) return gLanguageOverride;
    }
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null. Entries that normalise to nothing,
        // such as "C", are passed over for the next one.
        for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = normaliseLanguage(l->language);
        SDL_free(locales);
    }
    if (code.empty()) code = normaliseLanguage(std::getenv("LANGUAGE"));
    return code.empty() ? "en" : code;
}

// A code that normalises to nothing, the empty string included, removes the override.
void setLanguageOverride(const std::string& code) {
    std::lock_guard lock(gMutex);
    gLanguageOverride = normaliseLanguage(code.c_str());
}

// Sets w and h on every path, so the callers may leave theirs uninitialised. The override counts
// only when both sides are positive.
static void desktopSize(int& w, int& h) {
    std::lock_guard lock(gMutex);
    if (gScreenW > 0 && gScreenH > 0) {
        w = gScreenW;
        h = gScreenH;
        return;
    }
    SDL_DisplayMode mode;
    // The display can be asked only once the video subsystem is up; before that the fixed size
    // below is the answer.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        w = mode.w;
        h = mode.h;
        return;
    }
    w = 1280;
    h = 800;
}

int fullScreenWidth() {
    int w, h;
    desktopSize(w, h);
    return w;
}

int fullScreenHeight() {
    int w, h;
    desktopSize(w, h);
    return h;
}

void setScreenSize(int width, int height) {
    std::lock_guard lock(gMutex);
    gScreenW = width;
    gScreenH = height;
}

bool isDebugBuild() {
#ifdef INKSUMS_DEBUGGER_BUILD
    return true;
#else
    return false;
#endif
}

size_t processMemoryBytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int n = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    // The second field of statm counts resident pages: 2500 pages of 4096 bytes make 10240000
    // bytes.
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

std::string userDataFolder() {
    static std::once_flag once;
    static std::string folder;
    // Worked out once per run, so a later change of HOME has no effect.
    std::call_once(once, [] {
        if (char* p = SDL_GetPrefPath("InkSums", "InkSums")) {
            folder = p;
            SDL_free(p);
        } else {
            const char* home = std::getenv("HOME");
            // With HOME unset or empty the folder is relative to the working directory. A failed
            // creation is not reported here; it shows when a file is written.
            folder = std::string(home && *home ? home : ".") + "/.local/share/InkSums/InkSums/";
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
        }
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    });
    return folder;
}

namespace {
// Null by default. Apart from "done", a step's name is passed just before the step runs, so a hook
// can act between two steps.
void (*gWriteStepHook)(const char*) = nullptr;
void writeStep(const char* name) {
    if (gWriteStepHook) gWriteStepHook(name);
}

// Makes `previous` a copy of what stands at `path` now, without ever leaving `path` changed
// or `previous` half-written: a hard link (or a synced copy) under a temporary name, renamed over it.
bool keepPreviousGeneration(const std::string& path, const std::string& previous) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;  // nothing to keep
    // LocalStore recognises leftovers by this ending and process number, so a change here must be
    // matched in isStaleTemporary.
    const std::string tmp = previous + ".tmp-" + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    writeStep("link previous");
    // The link shares the old file's data. It stays the old generation because writeFile later
    // renames a new file over path and does not write into the existing one.
    bool ok = ::link(path.c_str(), tmp.c_str()) == 0;
    if (!ok) {
        // Folders without hard links: copy the bytes.
        int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        int out = in >= 0 ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
        ok = out >= 0;
        uint8_t buf[65536];
        while (ok) {
            ssize_t n = ::read(in, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Zero is the end of the file, a negative count a read error.
                ok = n == 0;
                break;
            }
            ok = writeAll(out, buf, size_t(n));
        }
        // Synced before the rename, so that the previous name does not come to stand for data not
        // yet on disk.
        if (ok) ok = ::fsync(out) == 0;
        if (out >= 0 && ::close(out) != 0) ok = false;
        if (in >= 0) ::close(in);
    }
    if (ok) writeStep("rename previous");
    if (ok) ok = ::rename(tmp.c_str(), previous.c_str()) == 0;
    if (!ok) {
        // Saved first, because unlink may change errno.
        int err = errno;
        ::unlink(tmp.c_str());
        std::fprintf(stderr, "InkSums: could not keep the previous copy %s (%s)\n", previous.c_str(),
                     std::strerror(err));
    }
    return ok;
}
}  // namespace

bool writeFile(const std::string& path, std::span<const uint8_t> bytes, const std::string& previous) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    // A bare name such as "a.json" has no parent path, and the folder is opened again at the end,
    // so it needs a name.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // The error is not checked: if the folder is missing, the open below fails and is reported.
    fs::create_directories(dir, ec);
    // In the same folder as the target, because rename is atomic only within one file system.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    // Holds the name of the step that failed, for the message at the end.
    const char* step = "open";
    writeStep("open");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        // Two parts let the hook run with the file half written: 7 bytes go as 3 and 4, and an
        // empty file as 0 and 0.
        const size_t half = bytes.size() / 2;
        writeStep("write");
        bool written = writeAll(fd, bytes.data(), half);
        writeStep("write second half");
        written = written && writeAll(fd, bytes.data() + half, bytes.size() - half);
        if (written) writeStep("fsync");
        if (!written) {
            step = "write";
            ok = false;
        } else if (::fsync(fd) != 0) {
            step = "fsync";
            ok = false;
        }
        // The hook and close may change errno. The saved value is put back unless close is itself
        // the first failure, so the message gives the reason for the step it names.
        int err = errno;
        writeStep("close");
        if (::close(fd) != 0 && ok) {
            step = "close";
            ok = false;
        } else {
            errno = err;
        }
    }
    // The old generation is kept even when that fails: the new one matters more.
    if (ok && !previous.empty()) keepPreviousGeneration(path, previous);
    if (ok) writeStep("rename");
    // Reached only with the data synced and closed. Whoever opens path finds the whole old file or
    // the whole new one.
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        step = "rename";
        ok = false;
    }
    if (!ok) {
        int err = errno;
        ::unlink(tmp.c_str());
        std::fprintf(stderr, "InkSums: could not write %s (%s: %s)\n", path.c_str(), step, std::strerror(err));
        return false;
    }
    // Makes the rename itself durable.
    writeStep("fsync folder");
    // A failure here does not change the result, since the new file already stands at path.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    writeStep("done");
    return true;
}

void setWriteStepHook(void (*hook)(const char* step)) { gWriteStepHook = hook; }

}  // namespace pf::sys
