/*
 * Connects the race's chat to its input field and two text panels. InitializeChatManager comes
 * first, since it supplies the widgets, the user name and the channel that the other methods use,
 * and then calls Connect. Update services the client each frame, and its answers come back through
 * the listener methods: OnConnected subscribes to the channel and OnGetMessages redraws it.
 */
#include "game/multiplayer/ChatManager.h"

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "game/core/GameManager.h"
#include "game/multiplayer/NetworkView.h"

namespace vt {

void ChatManager::InitializeChatManager(ui::InputField* input, ui::Text* panel, ui::Text* inGame)
{
    inputText = input;
    chatText = panel;
    inGameChatText = inGame;
    auto& room = RaceNetwork::Client();
    userName = room.NickName();
    channelNames = {room.CurrentRoom() ? room.CurrentRoom()->name : std::string()};
    if (input)
        input->onEndEdit.Add(this, "chat", [this](const std::string& text) { SendText(text); });
    Connect();
}

void ChatManager::Connect()
{
    // Connect may be called again: the old client is disconnected before the new one takes its
    // place.
    if (chatClient)
        chatClient->Disconnect();
    chatClient = std::make_unique<online::ChatClient>(*this);
    chatClient->SetBackgroundSending(true);
    auto& room = RaceNetwork::Client();
    chatClient->Connect(room.Address(), kAppId, GameManager::version,
                        online::ChatAuth{userName, room.ChatTicket()});
    Log::Info("Connecting as: {}", userName);
}

void ChatManager::Update()
{
    if (chatClient)
        chatClient->Service();
}

void ChatManager::OnDestroy()
{
    if (ui::InputField* input = inputText.Get())
        input->onEndEdit.RemoveAll(this);
    if (chatClient)
        chatClient->Disconnect();
    // Leaves the pointer null, which the other methods test before they use the client.
    chatClient.reset();
}

void ChatManager::OnApplicationQuit()
{
    if (chatClient)
        chatClient->Disconnect();
}

void ChatManager::SendText(const std::string& text)
{
    SendChatMessage(text);
    // The field is cleared even when SendChatMessage has dropped the line.
    if (ui::InputField* input = inputText.Get())
        input->SetText("", false);
}

void ChatManager::SendChatMessage(const std::string& inputLine)
{
    if (inputLine.empty() || channelNames.empty() || !chatClient)
        return;
    chatClient->PublishMessage(channelNames[0], inputLine);
}

void ChatManager::ShowChannel(const std::string& channelName)
{
    if (channelName.empty() || !chatClient)
        return;
    const online::ChatChannel* channel = chatClient->TryGetChannel(channelName);
    if (!channel) {
        Log::Info("ShowChannel failed to find channel: {}", channelName);
        return;
    }
    // Rebuilt from all the messages the channel holds, so the result replaces the panel's text
    // rather than being added to it.
    std::string lines;
    for (int i = 0; i < channel->MessageCount(); ++i)
        lines += channel->senders[i] + ": " + channel->messages[i] + "\n";
    if (ui::Text* t = chatText.Get())
        t->SetLiteral(lines);
    if (ui::Text* t = inGameChatText.Get())
        t->SetLiteral(lines);
}

void ChatManager::DebugReturn(int level, const std::string& message)
{
    Log::Info("DebugReturn {} message {}", level, message);
}

void ChatManager::OnDisconnected()
{
    Log::Info("chat: disconnected");
}

void ChatManager::OnConnected()
{
    // Subscribing is left to this callback because Connect only starts the connection.
    chatClient->Subscribe(channelNames, 0);
    chatClient->SetOnlineStatus(kOnline);
}

void ChatManager::OnChatStateChange(online::ChatState state)
{
    Log::Info("OnChatStateChange {}", int(state));
}

void ChatManager::OnGetMessages(const std::string& channelName, const std::vector<std::string>&,
                                const std::vector<std::string>&)
{
    // The senders and messages passed in are ignored, as ShowChannel reads them from the channel
    // itself.
    ShowChannel(channelName);
}

} // namespace vt
