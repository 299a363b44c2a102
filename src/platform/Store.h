#pragma once
// Named local key-value stores (nested arrays of numbers and Booleans in a JSON
// object), written only on flush(). A flush is atomic: temporary file, fsync,
// rename. A store that cannot be read or parsed is renamed aside
// (<name>.json.damaged-<n>), reported once on stderr, and starts empty; if it
// cannot even be moved, the store is never written over it during this run.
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

    explicit LocalStore(std::string name);
private:
    std::string mName;
    std::string mDir;
    std::string mSetAside;
    int mFlushCount = 0;
    bool mKeepOff = false;  // an unreadable file could not be set aside: flushing would destroy it
    void load();
};

}  // namespace pf
