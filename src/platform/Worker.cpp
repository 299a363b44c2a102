/*
 * Runs registered functions on background threads and carries messages between threads. create()
 * looks an entry up by name, channels and properties are attached to the worker, and start() runs
 * the entry with a WorkerContext that reads them. send() queues a message and, when the main
 * thread is the receiver, wakes the frame loop; pumpMainThread() then announces it to listeners.
 * gRegistryMutex guards the two registries, while each worker and each channel has a mutex of its
 * own.
 */
#include "platform/Worker.h"

#include "platform/Application.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace pf {

namespace {
std::mutex gRegistryMutex;
std::map<std::string, Worker::Entry>& entries() {
    static std::map<std::string, Worker::Entry> e;
    return e;
}
std::vector<Worker*>& liveWorkers() {
    static std::vector<Worker*> w;
    return w;
}
}  // namespace

// --- MessageChannel ---

void MessageChannel::send(const Message& m) {
    {
        std::lock_guard lock(mMutex);
        if (mClosed) return;
        mQueue.push_back(m);
        if (mReceiverIsMain) ++mUnannounced;
    }
    mCv.notify_all();
    if (mReceiverIsMain) wakeFrameLoop();
}

bool MessageChannel::messageAvailable() const {
    std::lock_guard lock(mMutex);
    return !mQueue.empty();
}

std::optional<Message> MessageChannel::receive() {
    std::lock_guard lock(mMutex);
    if (mQueue.empty()) return std::nullopt;
    Message m = std::move(mQueue.front());
    mQueue.pop_front();
    return m;
}

std::optional<Message> MessageChannel::receiveBlocking() {
    std::unique_lock lock(mMutex);
    // The predicate is checked before sleeping, so an earlier message or close isn't missed.
    // Messages queued before close() are still handed out; nullopt comes once the queue is empty.
    mCv.wait(lock, [this] { return !mQueue.empty() || mClosed; });
    if (mQueue.empty()) return std::nullopt;
    Message m = std::move(mQueue.front());
    mQueue.pop_front();
    return m;
}

void MessageChannel::close() {
    {
        std::lock_guard lock(mMutex);
        mClosed = true;
    }
    mCv.notify_all();
}

bool MessageChannel::closed() const {
    std::lock_guard lock(mMutex);
    return mClosed;
}

size_t MessageChannel::pending() const {
    std::lock_guard lock(mMutex);
    return mQueue.size();
}

void MessageChannel::pump() {
    size_t n;
    {
        // The count is taken under the lock but events go out without it, since listeners call
        // receive(), which locks the same mutex. Sends made meanwhile wait for the next pump.
        // receive() doesn't lower the count, so a listener that empties the queue at its first
        // event gets nullopt at the rest.
        std::lock_guard lock(mMutex);
        n = mUnannounced;
        mUnannounced = 0;
    }
    for (size_t i = 0; i < n; ++i) {
        ChannelMessageEvent e(Event::CHANNEL_MESSAGE);
        e.target = this;
        dispatchEvent(e);
    }
}

// --- WorkerContext ---

std::span<const uint8_t> WorkerContext::bytes() const { return worker->mBytes; }

std::shared_ptr<MessageChannel> WorkerContext::channel(const std::string& name) const {
    std::lock_guard lock(worker->mMutex);
    auto it = worker->mChannels.find(name);
    return it == worker->mChannels.end() ? nullptr : it->second;
}

// Returns a copy made under the lock; an unknown name gives a JSON null.
Message WorkerContext::property(const std::string& name) const {
    std::lock_guard lock(worker->mMutex);
    auto it = worker->mProperties.find(name);
    return it == worker->mProperties.end() ? Message() : it->second;
}

bool WorkerContext::terminating() const {
    std::lock_guard lock(worker->mMutex);
    return worker->mTerminating;
}

// --- Worker ---

void Worker::registerEntry(const std::string& name, Entry entry) {
    std::lock_guard lock(gRegistryMutex);
    entries()[name] = std::move(entry);
}

std::unique_ptr<Worker> Worker::create(const std::string& entryName, std::vector<uint8_t> bytes) {
    Entry entry;
    {
        std::lock_guard lock(gRegistryMutex);
        auto it = entries().find(entryName);
        if (it == entries().end()) return nullptr;
        entry = it->second;
    }
    std::unique_ptr<Worker> w(new Worker());
    w->mEntry = std::move(entry);
    w->mBytes = std::move(bytes);
    w->mContext.worker = w.get();
    std::lock_guard lock(gRegistryMutex);
    liveWorkers().push_back(w.get());
    return w;
}

Worker::~Worker() {
    // Comes before gRegistryMutex is taken: the entry may itself call create() and would wait for
    // that lock while this thread waits for the entry.
    terminate();
    std::lock_guard lock(gRegistryMutex);
    auto& live = liveWorkers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<MessageChannel> Worker::createMessageChannel(bool receiverIsMain) {
    auto ch = std::make_shared<MessageChannel>(receiverIsMain);
    std::lock_guard lock(mMutex);
    mAllChannels.push_back(ch);
    return ch;
}

void Worker::setSharedProperty(const std::string& name, std::shared_ptr<MessageChannel> channel) {
    std::lock_guard lock(mMutex);
    // terminate() and pumpMainThread() go through mAllChannels, so a channel made by another
    // worker is added too, once however many names it has.
    if (channel && std::find(mAllChannels.begin(), mAllChannels.end(), channel) == mAllChannels.end())
        mAllChannels.push_back(channel);
    mChannels[name] = std::move(channel);
}

void Worker::setSharedProperty(const std::string& name, const Message& value) {
    std::lock_guard lock(mMutex);
    mProperties[name] = value;
}

bool Worker::start() {
    // Held until mStarted is set, so an entry that ends at once has to wait before it clears
    // mRunning. A worker starts at most once, but after a failed thread creation mStarted is still
    // false and start() may be tried again.
    std::lock_guard lock(mMutex);
    if (mStarted || mTerminating) return false;
    try {
        mRunning = true;
        mThread = std::thread([this] {
            try {
                mEntry(mContext);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "InkSums: worker stopped by an exception: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "InkSums: worker stopped by an exception\n");
            }
            std::lock_guard done(mMutex);
            mRunning = false;
        });
    } catch (const std::system_error& e) {
        mRunning = false;
        std::fprintf(stderr, "InkSums: could not start a worker: %s\n", e.what());
        return false;
    }
    mStarted = true;
    return true;
}

void Worker::terminate() {
    std::vector<std::shared_ptr<MessageChannel>> channels;
    {
        std::lock_guard lock(mMutex);
        mTerminating = true;
        channels = mAllChannels;
    }
    // Done without mMutex, as the entry needs it for terminating() and to finish. Closing wakes an
    // entry blocked in receiveBlocking(); one busy elsewhere has to check terminating(), or join()
    // keeps waiting. The worker's own thread skips the join, as a thread can't join itself.
    for (auto& ch : channels) ch->close();
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) mThread.join();
}

bool Worker::running() const {
    std::lock_guard lock(mMutex);
    return mRunning;
}

void Worker::pumpMainThread() {
    std::vector<std::shared_ptr<MessageChannel>> channels;
    {
        std::lock_guard lock(gRegistryMutex);
        for (Worker* w : liveWorkers()) {
            // The lock order is registry, then worker; code that nests them the other way round
            // could deadlock. A channel attached to two workers is collected once.
            std::lock_guard wl(w->mMutex);
            for (auto& ch : w->mAllChannels)
                if (ch->receiverIsMain() && std::find(channels.begin(), channels.end(), ch) == channels.end())
                    channels.push_back(ch);
        }
    }
    // Listeners may create or destroy workers: the channels are held here.
    for (auto& ch : channels) ch->pump();
}

}  // namespace pf
