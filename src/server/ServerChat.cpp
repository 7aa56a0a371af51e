// The chat: one channel for each room, named after it, open to the room's members only. A chat
// connection speaks for the room-service player whose ticket it shows, and every line carries
// that player's nickname, whatever the chat called itself.
#include "server/ServerImpl.h"

namespace vt::server {

// The connection becomes greeted only at the end, so after a wrong version or ticket it has no
// rights while its disconnect is pending.
void Server::Impl::OnChatHello(Connection& s, ChatHello& m)
{
    if (m.protocolVersion != kProtocolVersion) {
        Refuse(s, Kind::ChatHello, Reason::WrongVersion);
        DisconnectLater(s);
        return;
    }
    // A ticket leads to a player's id. It is not used up here, so a chat that reconnects can show
    // it again.
    auto it = tickets.find(m.ticket);
    Connection* owner = it == tickets.end() ? nullptr : Find(it->second);
    if (!owner) {
        Refuse(s, Kind::ChatHello, Reason::BadTicket);
        DisconnectLater(s);
        return;
    }
    s.greeted = true;
    s.chat = true;
    s.chatOwner = owner->id;
    Send(s, ChatWelcome{owner->nickname});
}

void Server::Impl::OnChatSubscribe(Connection& s, ChatSubscribe& m)
{
    Connection* owner = Find(s.chatOwner);
    for (const auto& channel : m.channels) {
        // A player is in at most one room, so of several different channels in one request at most
        // one can succeed.
        Room* room = owner ? RoomOf(*owner) : nullptr;
        if (!room || room->name != channel) {
            Refuse(s, Kind::ChatSubscribe, Reason::NotMember, channel);
            // Sent besides the refusal, because Refuse may stay silent during a flood and the
            // client still needs an answer for this channel.
            Send(s, ChatSubscribed{channel, false});
            continue;
        }
        s.channels.insert(channel);
        room->chatSubscribers.insert(s.id);
        Send(s, ChatSubscribed{channel, true});
        size_t count = std::min<size_t>(m.history, room->chat.size());
        if (count == 0)
            continue;
        ChatMessages history{channel, {}, {}};
        for (auto line = room->chat.end() - static_cast<long>(count); line != room->chat.end(); ++line) {
            history.senders.push_back(line->first);
            history.lines.push_back(line->second);
        }
        Send(s, history);
    }
}

void Server::Impl::OnChatUnsubscribe(Connection& s, ChatUnsubscribe& m)
{
    for (const auto& channel : m.channels) {
        // A channel this chat does not hold is passed over without an answer.
        if (!s.channels.erase(channel))
            continue;
        if (auto it = rooms.find(channel); it != rooms.end())
            it->second.chatSubscribers.erase(s.id);
        Send(s, ChatUnsubscribed{channel});
    }
}

void Server::Impl::OnChatPublish(Connection& s, ChatPublish& m)
{
    if (m.line.empty())
        return Refuse(s, Kind::ChatPublish, Reason::BadValue, "an empty line");
    Connection* owner = Find(s.chatOwner);
    Room* room = owner ? RoomOf(*owner) : nullptr;
    // Membership is tested for every line, not just at subscription, since the owner may have
    // changed rooms since.
    if (!room || room->name != m.channel || !s.channels.count(m.channel))
        return Refuse(s, Kind::ChatPublish, Reason::NotMember, m.channel);
    // Stores the nickname as it is now, so a later rename leaves old lines unchanged.
    room->chat.emplace_back(owner->nickname, m.line);
    while (room->chat.size() > kMaxChatHistory)
        room->chat.pop_front();
    std::vector<uint32_t> to(room->chatSubscribers.begin(), room->chatSubscribers.end());
    // Nobody is excepted, so the author receives the line back like the others.
    SendToMany(to, Encode(ChatMessages{m.channel, {owner->nickname}, {m.line}}), 0, false);
}

void Server::Impl::OnChatSetStatus(Connection& s, ChatSetStatus& m)
{
    s.status = m.status;
}

// Removes the player's chats from both sides, the room's set and the chat's own channels, and
// tells each one. Ids whose connection is gone are swept out as well.
void Server::Impl::DropFromChannel(uint32_t player, Room& room)
{
    for (auto it = room.chatSubscribers.begin(); it != room.chatSubscribers.end();) {
        Connection* chat = Find(*it);
        if (chat && chat->chatOwner != player) {
            ++it;
            continue;
        }
        if (chat) {
            chat->channels.erase(room.name);
            Send(*chat, ChatUnsubscribed{room.name});
        }
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = room.chatSubscribers.erase(it);
    }
}

// The reverse of DropFromChannel: one chat leaves all its channels. It sends nothing, as
// Disconnected calls it when the peer is already gone.
void Server::Impl::ForgetChat(Connection& chat)
{
    for (const auto& channel : chat.channels)
        if (auto it = rooms.find(channel); it != rooms.end())
            it->second.chatSubscribers.erase(chat.id);
    chat.channels.clear();
}

} // namespace vt::server
