#pragma once
// The race's chat client: one connection to the chat service, channels with the lines received
// since subscribing, publishing and an online status. Polled once a frame (Service), which
// delivers every listener call on the calling thread. With background sending on, a thread of
// its own sends what is queued between frames; it is the only thread besides the main one.
//
// The chat speaks for a player of the room service (its ticket), and only that player's room
// is a channel it may read or write; the server names the sender of every line.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/MultiplayerClient.h"

namespace vt::online {

enum class ChatState { Uninitialized, Connecting, Authenticating, ConnectedToFrontEnd, Disconnected };

/// The lines of one channel, oldest first, at most kMaxLines of them.
struct ChatChannel {
    std::string name;
    std::vector<std::string> senders;
    std::vector<std::string> messages;
    static constexpr size_t kMaxLines = 100;
    void Add(const std::string& sender, const std::string& message);
    int MessageCount() const { return static_cast<int>(messages.size()); }
};

/// Called by the chat client during Service.
class ChatListener {
public:
    virtual ~ChatListener() = default;
    virtual void DebugReturn(int level, const std::string& message) = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnConnected() = 0;
    virtual void OnChatStateChange(ChatState state) = 0;
    virtual void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                               const std::vector<std::string>& messages) = 0;
    virtual void OnSubscribed(const std::vector<std::string>&, const std::vector<bool>&) {}
    virtual void OnUnsubscribed(const std::vector<std::string>&) {}
};

/// Who the chat speaks for: the user id it gives, and the room service's ticket for the player.
struct ChatAuth {
    std::string userId;
    uint64_t ticket = 0;
};

class ChatClient {
public:
    explicit ChatClient(ChatListener& listener);
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    void SetBackgroundSending(bool on);
    bool Connect(const ServerAddress& address, const std::string& appId, const std::string& appVersion,
                 const ChatAuth& auth);
    void Disconnect();
    void Service();
    ChatState State() const { return state; }
    bool CanChat() const { return state == ChatState::ConnectedToFrontEnd; }

    bool Subscribe(const std::vector<std::string>& channels, int messagesFromHistory = 0);
    bool Unsubscribe(const std::vector<std::string>& channels);
    /// False when the line is empty, too long, or the channel is not subscribed.
    bool PublishMessage(const std::string& channelName, const std::string& message);
    bool SetOnlineStatus(int status);
    /// The channel, when subscribed; nullptr otherwise.
    const ChatChannel* TryGetChannel(const std::string& channelName) const;

    static constexpr double kConnectWait = 6.0;

    /// One message from the chat service, as the link hands it over; one that cannot be read,
    /// or that does not fit the client's state, is logged and changes nothing.
    void Handle(const protocol::Bytes& bytes);

private:
    void SetState(ChatState next);
    void StopSender();
    void Lost();

    ChatListener& listener;
    std::unique_ptr<class NetLink> link;
    ChatState state = ChatState::Uninitialized;
    std::string appId, appVersion, userId;
    uint64_t ticket = 0;
    double connectDeadline = 0;
    std::map<std::string, ChatChannel> channels;
    bool backgroundSending = false;
    std::atomic<bool> senderRunning{false};
    std::thread sender;
};

} // namespace vt::online
