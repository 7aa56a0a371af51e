#pragma once
// The race's text chat: one channel named after the room, through the chat client. Every line
// received since subscribing shows in the display's chat panel and in the small in-race text,
// "sender: message" a line. Listener calls arrive during the per-frame service step, on the
// main thread; only the chat client's background sender runs beside it.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ChatClient.h"

namespace vt {

class ChatManager : public Component, public online::ChatListener {
public:
    std::unique_ptr<online::ChatClient> chatClient;
    Handle<ui::InputField> inputText;
    Handle<ui::Text> chatText;
    Handle<ui::Text> inGameChatText;
    std::string userName;
    std::vector<std::string> channelNames;

    void InitializeChatManager(ui::InputField* inputText, ui::Text* chatText, ui::Text* inGameChatText);
    void Connect();
    void SendText(const std::string& text);
    void SendChatMessage(const std::string& inputLine);
    void ShowChannel(const std::string& channelName);

    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void DebugReturn(int level, const std::string& message) override;
    void OnDisconnected() override;
    void OnConnected() override;
    void OnChatStateChange(online::ChatState state) override;
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;

    /// The chat's application identifier.
    static constexpr const char* kAppId = "vantor-race-chat";
    /// The online status shown while racing.
    static constexpr int kOnline = 2;
};

} // namespace vt
