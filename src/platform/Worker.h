#pragma once
// A background thread created from a block of bytes, with named shared
// properties and one-way message channels. Messages are JSON values, copied,
// delivered in order; a message for the main thread arrives as a
// CHANNEL_MESSAGE event on the main thread (from Worker::pumpMainThread).
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Events.h"

namespace pf {

using Message = nlohmann::json;

// Announces waiting messages; the listener takes them with receive().
struct ChannelMessageEvent : Event {
    using Event::Event;
};

class MessageChannel : public EventDispatcher {
public:
    explicit MessageChannel(bool receiverIsMain) : mReceiverIsMain(receiverIsMain) {}
    void send(const Message& m);
    bool messageAvailable() const;
    // Non-blocking on an empty channel: nullopt.
    std::optional<Message> receive();
    // Blocks until a message arrives or the channel closes (nullopt).
    std::optional<Message> receiveBlocking();
    void close();  // wakes blocked receivers; later sends are dropped, waiting messages stay receivable
    bool closed() const;
    bool receiverIsMain() const { return mReceiverIsMain; }
    // Main side: dispatches one CHANNEL_MESSAGE event per waiting message.
    void pump();
    size_t pending() const;

private:
    bool mReceiverIsMain;
    mutable std::mutex mMutex;
    std::condition_variable mCv;
    std::deque<Message> mQueue;
    size_t mUnannounced = 0;  // messages not yet announced by a CHANNEL_MESSAGE event
    bool mClosed = false;
};

class Worker;

// What the worker's entry sees.
class WorkerContext {
public:
    std::span<const uint8_t> bytes() const;
    std::shared_ptr<MessageChannel> channel(const std::string& name) const;
    Message property(const std::string& name) const;
    bool terminating() const;
    Worker* worker = nullptr;
};

class Worker {
public:
    using Entry = std::function<void(WorkerContext&)>;
    // Entries are registered by name; the block's bytes are handed to the entry.
    static void registerEntry(const std::string& name, Entry entry);
    // nullptr when no entry has that name.
    static std::unique_ptr<Worker> create(const std::string& entryName, std::vector<uint8_t> bytes);
    ~Worker();

    std::shared_ptr<MessageChannel> createMessageChannel(bool receiverIsMain);
    void setSharedProperty(const std::string& name, std::shared_ptr<MessageChannel> channel);
    void setSharedProperty(const std::string& name, const Message& value);
    bool start();      // false when the thread could not be started (or was started before)
    void terminate();  // sets terminating(), closes the channels and joins
    bool running() const;

    // Delivers messages of every main-side channel of every worker.
    static void pumpMainThread();

private:
    friend class WorkerContext;
    Worker() = default;
    Entry mEntry;
    std::vector<uint8_t> mBytes;
    std::map<std::string, std::shared_ptr<MessageChannel>> mChannels;
    std::map<std::string, Message> mProperties;
    std::vector<std::shared_ptr<MessageChannel>> mAllChannels;
    std::thread mThread;
    mutable std::mutex mMutex;
    bool mTerminating = false, mRunning = false, mStarted = false;
    WorkerContext mContext;
};

}  // namespace pf
