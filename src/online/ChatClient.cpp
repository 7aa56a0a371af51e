/*
 * Runs one chat connection as a state machine over a NetLink. Connect opens the link, Service
 * polls it and answers the link's connection with a hello, and Handle moves on to
 * ConnectedToFrontEnd when the welcome arrives. Requests such as Subscribe and PublishMessage only
 * send; the channel map changes when the server's answers come through Handle. SetState also
 * starts and stops the optional sender thread, which shares the link with the calling thread.
 */
#include "online/ChatClient.h"

#include <algorithm>
#include <chrono>

#include "online/NetLink.h"

namespace vt::online {

using namespace vt::protocol;

namespace {

// A steady clock keeps the connect deadline right when the system's time is changed.
double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr auto kSendInterval = std::chrono::milliseconds(10); // the background sender's beat
constexpr int kDebugInfo = 3;                                 // DebugReturn levels: 1 error .. 3 info
constexpr int kDebugWarning = 2;

} // namespace

// The two lists grow and shrink together, so one index gives a line and its sender. The 101st line
// pushes out the first.
void ChatChannel::Add(const std::string& sender, const std::string& message)
{
    senders.push_back(sender);
    messages.push_back(message);
    if (messages.size() > kMaxLines) {
        senders.erase(senders.begin());
        messages.erase(messages.begin());
    }
}

ChatClient::ChatClient(ChatListener& l) : listener(l), link(std::make_unique<NetLink>()) {}

ChatClient::~ChatClient()
{
    // The thread uses the link, so it is joined before the link closes; destroying a std::thread
    // that is still joinable would end the program.
    StopSender();
    link->Close();
}

// Turning it on during a live connection starts the thread at once through SetState. As the state
// passed is the current one, the listener hears nothing. Turning it off blocks until the thread
// has finished its beat.
void ChatClient::SetBackgroundSending(bool on)
{
    backgroundSending = on;
    if (!on)
        StopSender();
    else if (state != ChatState::Uninitialized && state != ChatState::Disconnected && !senderRunning)
        SetState(state); // starts the sender
}

void ChatClient::StopSender()
{
    // The flag has to fall before the join, or the loop would never end. After the join the thread
    // object can take a new thread; assigning to a joinable one would end the program.
    senderRunning = false;
    if (sender.joinable())
        sender.join();
}

// Moves to a state and makes the sender thread match it: running in the three live states when
// background sending is on, stopped in the others. The listener is told last and only of a real
// change, so it finds the new state in place.
void ChatClient::SetState(ChatState next)
{
    bool changed = next != state;
    state = next;
    bool live = state == ChatState::Connecting || state == ChatState::Authenticating ||
                state == ChatState::ConnectedToFrontEnd;
    if (live && backgroundSending && !senderRunning) {
        senderRunning = true;
        sender = std::thread([this] {
            while (senderRunning) {
                // This runs alongside the calling thread's Send, Poll and Flush, so the link has
                // to bear use from both threads.
                link->Flush();
                std::this_thread::sleep_for(kSendInterval);
            }
        });
    } else if (!live) {
        StopSender();
    }
    if (changed)
        listener.OnChatStateChange(state);
}

bool ChatClient::Connect(const ServerAddress& address, const std::string& id, const std::string& version,
                         const ChatAuth& auth)
{
    // A connection in progress or open is left alone; the caller has to Disconnect first.
    if (state != ChatState::Uninitialized && state != ChatState::Disconnected)
        return false;
    // The texts are cut to the protocol's limits here, as they go into the hello only later, once
    // the link reports its connection.
    appId = id.substr(0, kMaxAppId);
    appVersion = version.substr(0, kMaxVersionText);
    userId = auth.userId.substr(0, kMaxNickname);
    ticket = auth.ticket;
    channels.clear();
    connectDeadline = SteadySeconds() + kConnectWait;
    // The link is opened before the state changes, because SetState may start the thread that
    // flushes it.
    link->Open(address.host, address.port);
    SetState(ChatState::Connecting);
    return true;
}

void ChatClient::Disconnect()
{
    if (state == ChatState::Uninitialized || state == ChatState::Disconnected)
        return;
    // Read before SetState overwrites it: OnDisconnected follows only when the chat had been fully
    // connected.
    bool wasConnected = state == ChatState::ConnectedToFrontEnd;
    StopSender();
    link->Close();
    channels.clear();
    SetState(ChatState::Disconnected);
    if (wasConnected)
        listener.OnDisconnected();
}

// Ends a connection that failed or dropped. Disconnect tells the listener only if the chat was
// connected, so the other case is told here, and a failed attempt also ends in OnDisconnected.
void ChatClient::Lost()
{
    listener.DebugReturn(kDebugWarning, "the chat connection is lost");
    bool wasConnected = state == ChatState::ConnectedToFrontEnd;
    Disconnect(); // tells the listener when it was connected
    if (!wasConnected)
        listener.OnDisconnected();
}

void ChatClient::Service()
{
    if (state == ChatState::Uninitialized || state == ChatState::Disconnected)
        return;
    for (auto& in : link->Poll()) {
        switch (in.event) {
        case NetLink::Event::Connected:
            link->Send(Encode(ChatHello{kProtocolVersion, appId, appVersion, userId, ticket}));
            SetState(ChatState::Authenticating);
            break;
        case NetLink::Event::Lost:
            // A loss while still connecting is passed over; the attempt then ends at the deadline
            // below.
            if (state != ChatState::Connecting)
                return Lost();
            break;
        case NetLink::Event::Message: Handle(in.bytes); break;
        }
        // Handling a message can end the connection, through a refused hello or a listener that
        // disconnects. The rest of the polled batch then belongs to a closed link and is dropped.
        if (state == ChatState::Disconnected)
            return;
    }
    if (state == ChatState::Connecting && SteadySeconds() >= connectDeadline) {
        listener.DebugReturn(kDebugWarning, "the chat server did not answer");
        return Lost();
    }
    // Sends what this call and the requests before it have queued, so the chat also works without
    // the sender thread.
    link->Flush();
}

// True means that the request was sent, not granted: the channel exists here only once
// ChatSubscribed arrives. The history count is clamped rather than refused, so -5 asks for 0
// lines.
bool ChatClient::Subscribe(const std::vector<std::string>& names, int history)
{
    if (!CanChat() || names.empty() || names.size() > kMaxChatChannels)
        return false;
    link->Send(
        Encode(ChatSubscribe{names, static_cast<uint8_t>(std::clamp<int>(history, 0, kMaxChatHistory))}));
    return true;
}

bool ChatClient::Unsubscribe(const std::vector<std::string>& names)
{
    if (!CanChat() || names.empty() || names.size() > kMaxChatChannels)
        return false;
    link->Send(Encode(ChatUnsubscribe{names}));
    return true;
}

bool ChatClient::PublishMessage(const std::string& channelName, const std::string& message)
{
    // The length counts bytes, not characters. The channel must be one that the server has
    // confirmed, so publishing straight after Subscribe returns false.
    if (!CanChat() || message.empty() || message.size() > kMaxChatLine || !IsPlainText(message) ||
        !channels.count(channelName))
        return false;
    link->Send(Encode(ChatPublish{channelName, message}));
    return true;
}

bool ChatClient::SetOnlineStatus(int status)
{
    // The status travels as one byte; without this check 256 would arrive as 0.
    if (!CanChat() || status < 0 || status > 255)
        return false;
    link->Send(Encode(ChatSetStatus{static_cast<uint8_t>(status)}));
    return true;
}

// The pointer stays good while other channels come and go, since map entries don't move. It dies
// when the channel is unsubscribed, and on Connect or Disconnect.
const ChatChannel* ChatClient::TryGetChannel(const std::string& channelName) const
{
    auto it = channels.find(channelName);
    return it == channels.end() ? nullptr : &it->second;
}

void ChatClient::Handle(const Bytes& bytes)
{
    auto kind = PeekKind(bytes.data(), bytes.size());
    if (!kind)
        return;
    std::string why;
    switch (static_cast<Kind>(*kind)) {
    case Kind::ChatWelcome: {
        ChatWelcome m;
        // A welcome counts only as the answer to the hello, so a repeated one doesn't run
        // OnConnected again.
        if (!Decode(bytes, m, &why) || state != ChatState::Authenticating)
            break;
        SetState(ChatState::ConnectedToFrontEnd);
        listener.DebugReturn(kDebugInfo, "connected to the chat as " + m.userId);
        listener.OnConnected();
        break;
    }
    case Kind::Refused: {
        protocol::Refused m;
        if (!Decode(bytes, m, &why))
            break;
        listener.DebugReturn(kDebugWarning, "the chat server refused " + KindName(m.request) + ": " +
                                                ReasonText(static_cast<Reason>(m.reason)) +
                                                (m.detail.empty() ? "" : ": " + m.detail));
        // Without an accepted hello the connection is of no use, so it ends; other refusals are
        // only reported.
        if (static_cast<Kind>(m.request) == Kind::ChatHello)
            Lost();
        break;
    }
    case Kind::ChatSubscribed: {
        ChatSubscribed m;
        if (!Decode(bytes, m, &why))
            break;
        // A repeated confirmation finds the existing entry and keeps its lines. A refusal adds no
        // channel, but the listener still hears of it, with false.
        if (m.ok)
            channels[m.channel].name = m.channel;
        listener.OnSubscribed({m.channel}, {m.ok});
        break;
    }
    case Kind::ChatUnsubscribed: {
        ChatUnsubscribed m;
        if (!Decode(bytes, m, &why))
            break;
        channels.erase(m.channel);
        listener.OnUnsubscribed({m.channel});
        break;
    }
    case Kind::ChatMessages: {
        ChatMessages m;
        // The loop below reads both lists by one index, so lists of unequal length are turned away
        // whole.
        if (!Decode(bytes, m, &why) || m.senders.size() != m.lines.size())
            break;
        // Lines for a channel that is no longer subscribed, or never was, are dropped.
        auto it = channels.find(m.channel);
        if (it == channels.end())
            break;
        // The lines are stored first, so a listener that looks up the channel finds them there. It
        // is handed only the new ones; of 120 lines in one message the channel keeps the last 100.
        for (size_t i = 0; i < m.lines.size(); ++i)
            it->second.Add(m.senders[i], m.lines[i]);
        listener.OnGetMessages(m.channel, m.senders, m.lines);
        break;
    }
    default: why = "the chat server sent " + KindName(*kind) + ", which it never should"; break;
    }
    if (!why.empty())
        listener.DebugReturn(kDebugWarning, why);
}

} // namespace vt::online
