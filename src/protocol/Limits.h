#pragma once
// The bounds of everything a peer may send, declared once for the server and the game's
// clients. Sizes of texts are in bytes of UTF-8; rates are messages a second with a burst.
#include <cstddef>
#include <cstdint>

namespace vt::protocol {

inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr int kDefaultPort = 7640;
inline constexpr const char* kDefaultHost = "127.0.0.1";

// ENet channels: control messages are reliable and ordered; state streams are unreliable and
// sequenced, so a late state never overtakes a newer one.
inline constexpr uint8_t kControlChannel = 0;
inline constexpr uint8_t kStreamChannel = 1;
inline constexpr size_t kChannelCount = 2;

inline constexpr size_t kMaxVersionText = 16;
inline constexpr size_t kMaxAppId = 64;
inline constexpr size_t kMaxNickname = 40;
inline constexpr size_t kMaxRoomName = 64;
inline constexpr size_t kMaxLobbyName = 32;
inline constexpr size_t kMaxPropertyKey = 16;
inline constexpr size_t kMaxPropertyText = 4096; // an aircraft's paint and lettering, encoded
inline constexpr size_t kMaxProperties = 8;      // keys a room or a player holds
inline constexpr size_t kMaxMethodName = 32;
inline constexpr size_t kMaxCallArgs = 4;
inline constexpr size_t kMaxTemplateName = 64;
inline constexpr size_t kMaxStatePayload = 96;
inline constexpr size_t kMaxChatLine = 200;
inline constexpr size_t kMaxChatChannels = 4;
inline constexpr size_t kMaxChatHistory = 50; // lines a channel keeps for late subscribers
inline constexpr size_t kMaxRoomsListed = 100;
inline constexpr size_t kMaxDetailText = 120; // the words of a refusal
inline constexpr size_t kMaxObjectsPerPlayer = 8;

inline constexpr int kMaxRoomPlayers = 6;

/// Networked objects: each player owns the view ids from id x kViewsPerPlayer up; ids below
/// kViewsPerPlayer belong to the scene (objects placed in a scene, shared by the room).
inline constexpr uint32_t kViewsPerPlayer = 1000;

/// Largest message a client may send, and largest the server sends (a full room list).
inline constexpr size_t kMaxClientMessage = 16 * 1024;
inline constexpr size_t kMaxServerMessage = 64 * 1024;

struct Rate {
    double perSecond;
    double burst;
};
inline constexpr Rate kControlRate{30, 60};
inline constexpr Rate kStreamRate{40, 80};
inline constexpr Rate kChatLineRate{3, 6};

/// A connection that answers nothing for this long is gone (milliseconds).
inline constexpr uint32_t kPeerTimeoutMinimumMs = 4000;
inline constexpr uint32_t kPeerTimeoutMaximumMs = 8000;

} // namespace vt::protocol
