/*
 * Finds entries by name among the embedded files and turns their bytes into pictures, sounds,
 * fonts or the recogniser block. Pictures go through a cache of masters from which clones are
 * handed out, while sounds are built anew on each request. Failed lookups end in reportOnce() and
 * a fallback value instead of an exception. The picture cache, the set of reported messages and
 * the replacement block each have a mutex, as requests may come from several threads.
 */
#include "utils/AssetFactory.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/Assets.h"
#include "platform/Image.h"

namespace {

// Each missing entry is reported once, so a screen built many times does not flood the log.
void reportOnce(const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    // insert() yields true only for a message not seen before.
    if (reported.insert(what).second) std::fprintf(stderr, "InkSums: %s\n", what.c_str());
}

// The SVG wins when both formats exist; an empty span means neither does.
std::span<const uint8_t> imageBytes(std::string_view name) {
    std::string base = "images/" + std::string(name);
    auto bytes = pf::embeddedFile(base + ".svg");
    if (bytes.empty()) bytes = pf::embeddedFile(base + ".png");
    return bytes;
}

}  // namespace

std::shared_ptr<pf::BitmapData> AssetFactory::getImageData(std::string_view name) {
    // Each picture is decoded once; every request gets its own picture, sharing the
    // pixels until one of them is written (tinted, drawn into).
    static std::mutex mutex;
    // The transparent comparator lets find() take a string_view without building a string.
    static std::map<std::string, std::shared_ptr<pf::BitmapData>, std::less<>> decoded;
    std::shared_ptr<pf::BitmapData> master;
    {
        std::lock_guard lock(mutex);
        auto it = decoded.find(name);
        if (it != decoded.end()) master = it->second;
    }
    if (!master) {
        // This runs outside the lock, so two threads may both create a master for one name;
        // emplace() then keeps the first, and the other still serves its own caller.
        auto bytes = imageBytes(name);
        // Decoded when first drawn (or by the start-up worker): a screen not shown yet costs no decoding.
        if (!bytes.empty()) master = pf::decodeImageLater(bytes);
        if (!master) {
            reportOnce("image \"" + std::string(name) + "\" is " + (bytes.empty() ? "not embedded" : "not decodable") +
                       "; drawing a placeholder");
            // The placeholder is not cached, so a missing name is looked up again on each request.
            return std::make_shared<pf::BitmapData>(8, 8, true, 0x00000000);
        }
        std::lock_guard lock(mutex);
        decoded.emplace(std::string(name), master);
    }
    // The master itself is never handed out, or one caller's tint would show in later pictures.
    return master->clone();
}

pf::BitmapPtr AssetFactory::getImage(std::string_view name) {
    return std::make_shared<pf::Bitmap>(getImageData(name));
}

bool AssetFactory::hasImage(std::string_view name) { return !imageBytes(name).empty(); }

std::shared_ptr<pf::Sound> AssetFactory::getSound(std::string_view name) {
    std::string base = "sounds/" + std::string(name);
    auto bytes = pf::embeddedFile(base + ".wav");
    if (bytes.empty()) bytes = pf::embeddedFile(base + ".ogg");
    std::shared_ptr<pf::Sound> sound;
    if (!bytes.empty()) sound = pf::Sound::fromMemory(bytes);
    if (!sound)
        reportOnce("sound \"" + std::string(name) + "\" is " + (bytes.empty() ? "not embedded" : "not decodable"));
    return sound;
}

const std::vector<std::string>& AssetFactory::imageNames() {
    static const std::vector<std::string> names = {
#define INKSUMS_X(name) #name,
        INKSUMS_ASSET_IMAGES(INKSUMS_X)
#undef INKSUMS_X
    };
    return names;
}

const std::vector<std::string>& AssetFactory::soundNames() {
    static const std::vector<std::string> names = {
#define INKSUMS_X(name) #name,
        INKSUMS_ASSET_SOUNDS(INKSUMS_X)
#undef INKSUMS_X
    };
    return names;
}

bool AssetFactory::registerFonts() {
    // The static initialiser runs once even with several threads, and a failure is remembered too.
    static const bool registered = [] {
        auto bytes = pf::embeddedFile("fonts/Andika-Regular.ttf");
        if (bytes.empty()) {
            reportOnce("font \"fonts/Andika-Regular.ttf\" is not embedded");
            return false;
        }
        // Embedded bytes live for the whole program, as the text system needs.
        pf::registerFont(ZelkorDigitFont, bytes.data(), bytes.size());
        pf::registerFont(ZelkorDigitFontRu, bytes.data(), bytes.size());
        return true;
    }();
    return registered;
}

namespace {
// An optional keeps "no replacement" apart from a replacement that is an empty block.
std::mutex blockMutex;
std::optional<std::vector<uint8_t>> blockInUse;
}  // namespace

std::vector<uint8_t> AssetFactory::VectorCollector() {
    {
        std::lock_guard lock(blockMutex);
        // The copy is made while the lock is held, so useVectorCollector() cannot swap the block
        // halfway.
        if (blockInUse) return *blockInUse;
    }
    auto bytes = pf::embeddedFile(VECTOR_COLLECTOR_PATH);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void AssetFactory::useVectorCollector(std::vector<uint8_t> block) {
    std::lock_guard lock(blockMutex);
    blockInUse = std::move(block);
}
