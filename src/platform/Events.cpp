/*
 * Keeps the two-way links between dispatchers and listeners and delivers events through them. A
 * dispatcher's entries hold raw listener pointers and each listener records its dispatchers, so
 * whichever side dies first removes itself from the other. Adding and removing must therefore
 * always change both lists together.
 */
#include "platform/Events.h"

#include <algorithm>
#include <atomic>

namespace pf {

namespace {
// Grows when an ENTER_FRAME listener is added, not when one is removed.
uint64_t gEnterFrameEpoch = 0;
std::atomic<uint64_t> gListenerCalls{0};  // a worker's own dispatchers count too
}  // namespace

uint64_t enterFrameListenerEpoch() { return gEnterFrameEpoch; }
uint64_t listenerCallCount() { return gListenerCalls.load(std::memory_order_relaxed); }

// Only the callable moves; existing registrations still point at o.
Listener::Listener(Listener&& o) noexcept : mFn(std::move(o.mFn)) {}

Listener::~Listener() {
    // Copy: forget() edits mDispatchers.
    auto ds = mDispatchers;
    for (EventDispatcher* d : ds) d->forget(this);
}

EventDispatcher::~EventDispatcher() {
    if (mAlive) *mAlive = false;
    for (auto& e : mEntries) {
        auto& v = e.listener->mDispatchers;
        auto it = std::find(v.begin(), v.end(), this);
        if (it != v.end()) v.erase(it);
    }
}

void EventDispatcher::addEventListener(const std::string& type, Listener& listener) {
    for (auto& e : mEntries)
        if (e.listener == &listener && e.type == type) return;
    mEntries.push_back({type, &listener});
    // One record per registration, duplicates included: a listener added here for two types holds
    // this dispatcher twice, and removing one type leaves one record.
    listener.mDispatchers.push_back(this);
    if (type == Event::ENTER_FRAME) ++gEnterFrameEpoch;
}

void EventDispatcher::removeEventListener(const std::string& type, Listener& listener) {
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
        if (it->listener == &listener && it->type == type) {
            mEntries.erase(it);
            auto& v = listener.mDispatchers;
            auto d = std::find(v.begin(), v.end(), this);
            if (d != v.end()) v.erase(d);
            return;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (auto& e : mEntries)
        if (e.type == type) return true;
    return false;
}

void EventDispatcher::removeAllEventListeners() {
    while (!mEntries.empty()) {
        // A copy, because removeEventListener erases the entry that a reference would point into.
        Entry e = mEntries.back();
        removeEventListener(e.type, *e.listener);
    }
}

void EventDispatcher::forget(Listener* l) {
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), [l](const Entry& e) { return e.listener == l; }),
                   mEntries.end());
    auto& v = l->mDispatchers;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool EventDispatcher::isListening(const std::string& type, const Listener* l) const {
    for (auto& e : mEntries)
        if (e.listener == l && e.type == type) return true;
    return false;
}

void EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    invokeListeners(e);
}

void EventDispatcher::invokeListeners(Event& e) {
    if (mEntries.empty()) return;
    // Snapshot: listeners added now wait for the next event; removed ones are skipped below.
    std::vector<Listener*> snapshot;
    for (auto& en : mEntries)
        if (en.type == e.type) snapshot.push_back(en.listener);
    if (snapshot.empty()) return;
    // Made on first delivery; the destructor sets it to false, and the local copy keeps the flag
    // readable after this object is gone.
    if (!mAlive) mAlive = std::make_shared<bool>(true);
    std::shared_ptr<bool> alive = mAlive;  // a listener may destroy this dispatcher
    for (Listener* l : snapshot) {
        // Must come before isListening, which reads members of this dispatcher.
        if (!*alive) return;
        // Compares pointers without dereferencing l, so a listener destroyed by an earlier
        // callback is skipped too.
        if (!isListening(e.type, l)) continue;
        e.currentTarget = this;
        gListenerCalls.fetch_add(1, std::memory_order_relaxed);
        (*l)(e);
        if (e.immediatePropagationStopped()) break;
    }
}

}  // namespace pf
