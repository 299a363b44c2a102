#pragma once
// Named local key-value stores (nested arrays of numbers and Booleans in a JSON
// object), written only on flush(). A flush is atomic: temporary file, fsync,
// rename; the file it replaces stays beside it as <name>.json.previous. Only a
// regular file of bounded size and nesting is read. A store that cannot be read
// or parsed is renamed aside (<name>.json.damaged-<n>, the oldest of the copies
// giving way when all slots are taken), reported once on stderr, and starts from
// the previous generation when that reads, else empty; if it cannot even be
// moved, the store is never written over it during this run. Temporaries left
// by writers that were killed are removed when a store is opened.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace pf {

class LocalStore {
public:
    // One object per name for the whole run.
    static std::shared_ptr<LocalStore> getLocal(const std::string& name);
    // Folder of the store files; defaults to SDL_GetPrefPath. Call before getLocal.
    static void setDirectory(const std::string& dir);
    static std::string directory();
    // Forgets cached stores (tests that reopen from disk).
    static void resetCache();
    // File name for a store name: anything outside [A-Za-z0-9_.-] (and a leading dot) is %XX-encoded.
    static std::string fileNameFor(const std::string& name);

    nlohmann::json data = nlohmann::json::object();
    bool flush();               // false (and a line on stderr) when the write failed
    int flushCount() const { return mFlushCount; }
    const std::string& name() const { return mName; }
    std::string filePath() const;
    // Where a damaged file was moved at load (empty when none).
    const std::string& setAsidePath() const { return mSetAside; }
    // The data came from the previous generation, the current file being damaged.
    bool recoveredFromPrevious() const { return mRecovered; }
    std::string previousPath() const;

    static constexpr long long kMaxFileBytes = 16LL << 20;
    static constexpr int kMaxDepth = 64;  // the game's values nest four deep

    explicit LocalStore(std::string name);
private:
    std::string mName;
    std::string mDir;
    std::string mSetAside;
    int mFlushCount = 0;
    bool mRecovered = false;
    bool mKeepOff = false;  // an unreadable file could not be set aside: flushing would destroy it
    void load();
};

}  // namespace pf
