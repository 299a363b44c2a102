#pragma once
// Events and listeners. A Listener is an object with an identity: adding the
// same Listener twice to one dispatcher for one type has no further effect,
// and a Listener removes itself from every dispatcher when destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf {

class EventDispatcher;

struct Event {
    std::string type;
    bool bubbles = false;
    EventDispatcher* target = nullptr;         // where the event was dispatched
    EventDispatcher* currentTarget = nullptr;  // whose listener runs now
    explicit Event(std::string t, bool b = false) : type(std::move(t)), bubbles(b) {}
    virtual ~Event() = default;
    void stopPropagation() { mStopped = true; }
    void stopImmediatePropagation() { mStopped = mStoppedNow = true; }
    void preventDefault() { mDefaultPrevented = true; }
    bool isDefaultPrevented() const { return mDefaultPrevented; }
    bool propagationStopped() const { return mStopped; }
    bool immediatePropagationStopped() const { return mStoppedNow; }

    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* DEACTIVATE = "deactivate";  // application lost focus (stage)
    static constexpr const char* ACTIVATE = "activate";      // application got focus back (stage)
    static constexpr const char* RESIZE = "resize";          // stage size changed
    static constexpr const char* POINTER_LEAVE = "pointerLeave";  // the mouse left the window (stage)
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* CHANNEL_MESSAGE = "channelMessage";

private:
    bool mStopped = false, mStoppedNow = false, mDefaultPrevented = false;
};

struct MouseEvent : Event {
    float stageX = 0, stageY = 0;  // stage (screen pixel) coordinates
    float localX = 0, localY = 0;  // in currentTarget's coordinates, set per listener
    int pointerId = 0;             // 0 the primary pointer (mouse or first finger)
    using Event::Event;

    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_OUT = "mouseOut";    // left an object or passed onto one above it
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* CLICK = "click";           // pressed and released on the same object
};

struct KeyboardEvent : Event {
    int keyCode = 0;
    using Event::Event;
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
};

// Key codes of KeyboardEvent::keyCode.
namespace Keys {
constexpr int BACK = 0x01000000;  // Android back, Escape on desktop
constexpr int MENU = 0x01000001;
constexpr int ENTER = 13;
constexpr int SPACE = 32;
constexpr int S = 'S';  // letters are upper-case ASCII
}  // namespace Keys

struct TimerEvent : Event {
    using Event::Event;
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
};

class Listener {
public:
    Listener() = default;
    explicit Listener(std::function<void(Event&)> fn) : mFn(std::move(fn)) {}
    template <class E, class F>
    static Listener of(F&& f) { return Listener([f = std::forward<F>(f)](Event& e) { f(static_cast<E&>(e)); }); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    Listener(Listener&& o) noexcept;  // only before it is added anywhere
    ~Listener();
    void set(std::function<void(Event&)> fn) { mFn = std::move(fn); }
    void operator()(Event& e) { if (mFn) mFn(e); }
    bool isAttached() const { return !mDispatchers.empty(); }

private:
    friend class EventDispatcher;
    std::function<void(Event&)> mFn;
    std::vector<EventDispatcher*> mDispatchers;
};

// Counts additions of ENTER_FRAME listeners anywhere, so that the frame loop
// looks for listening objects again only when there may be new ones.
uint64_t enterFrameListenerEpoch();
// Counts listener calls on the main thread: game code runs only in listeners, so
// while it stands still the display tree has not changed.
uint64_t listenerCallCount();

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    void addEventListener(const std::string& type, Listener& listener);
    void removeEventListener(const std::string& type, Listener& listener);
    bool hasEventListener(const std::string& type) const;
    void removeAllEventListeners();

    // Runs the listeners of this dispatcher only (bubbling is the display tree's job).
    // Listeners added during dispatch do not run for this event; removed ones do not run.
    void dispatchEvent(Event& e);
    // Runs this dispatcher's listeners with currentTarget = this, keeping e.target.
    void invokeListeners(Event& e);

private:
    friend class Listener;
    struct Entry { std::string type; Listener* listener; };
    std::vector<Entry> mEntries;
    std::shared_ptr<bool> mAlive;  // false once destroyed; checked while dispatching
    void forget(Listener* l);
    bool isListening(const std::string& type, const Listener* l) const;
};

}  // namespace pf
