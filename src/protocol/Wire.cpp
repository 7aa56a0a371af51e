/*
 * Turns property values into bytes and back, checks incoming text, and gives message kinds and
 * refusal reasons their names. Writer and Reader mirror each other: a tag byte before each value,
 * a 16-bit count before the properties. Reader compares a length with its limit and with the bytes
 * left before it copies anything. A failed read is reported through Fail and seen through ok(), so
 * a caller tests ok() before using what was read.
 */
#include "protocol/Wire.h"

#include "protocol/Messages.h"
#include "protocol/Refusal.h"

namespace vt::protocol {

// Walks the text one character at a time and decodes multi-byte sequences to a code point, so that
// the last tests work on that number and not on bytes. Empty text passes; control characters fail,
// tab and line feed among them.
bool IsPlainText(std::string_view text)
{
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        int extra = c >= 0xf0 && c <= 0xf4 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 && c < 0xe0 ? 1 : -1;
        // -1 marks a byte that cannot start a sequence, such as a stray 0x80, and is tested before
        // the cast to size_t. The second test wants the last continuation byte inside the text:
        // 0xc3 as the final byte has i + 1 == n and fails.
        if (extra < 0 || i + static_cast<size_t>(extra) >= n)
            return false;
        // Keeps the payload bits of the lead byte: the mask is 0x1f, 0x0f or 0x07 for 1, 2 or 3
        // further bytes. For 0xc3 0xa9 that gives 3, and the loop makes (3 << 6) | 0x29 = 0xe9.
        uint32_t code = c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (cc & 0x3f);
        }
        // Indexed by the number of further bytes, to refuse a code point written longer than it
        // needs: 0xe0 0x80 0xaf decodes to 0x2f, below the 0x800 where three bytes begin.
        static constexpr uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        if (code >= 0x80 && code < 0xa0) // C1 controls
            return false;
        if (code == 0x2028 || code == 0x2029 || code == 0x202e || code == 0x200b) // breaks, overrides
            return false;
        i += extra + 1;
    }
    return true;
}

namespace {
// These numbers travel in the message, so both ends must agree on them. They also equal the index
// of the matching alternative in Value, which Writer::Any switches on.
enum ValueTag : uint8_t { kNothing = 0, kFlag = 1, kWhole = 2, kNumber = 3, kText = 4 };
}

void Writer::Any(const Value& value)
{
    switch (value.index()) {
    case 0: U8(kNothing); break;
    case 1:
        U8(kFlag);
        Bool(std::get<bool>(value));
        break;
    case 2:
        U8(kWhole);
        I32(std::get<int32_t>(value));
        break;
    case 3:
        U8(kNumber);
        Number(std::get<double>(value));
        break;
    // Stands for the string alternative; std::get throws if Value gains another one without a case
    // of its own.
    default:
        U8(kText);
        Text(std::get<std::string>(value), 0);
        break;
    }
}

void Writer::Props(const Properties& props)
{
    U16(static_cast<uint16_t>(props.size()));
    for (const auto& [key, value] : props) {
        Text(key, 0);
        Any(value);
    }
}

void Reader::Text(std::string& text, size_t maxBytes)
{
    uint16_t size = 0;
    U16(size);
    if (!ok())
        return;
    if (size > maxBytes)
        return Fail("a text is longer than " + std::to_string(maxBytes) + " bytes");
    // Compares sizes and not pointers, since p + size could lie past the buffer.
    if (static_cast<size_t>(end - p) < size)
        return Fail("the message ends early");
    text.assign(reinterpret_cast<const char*>(p), size);
    p += size;
    // The text is already stored and p has moved on, so after this failure the caller's string
    // holds the refused text.
    if (!IsPlainText(text))
        Fail("a text is not plain UTF-8");
}

// Reads like Text, but takes the bytes as they are, with no check of their content.
void Reader::Data(Bytes& data, size_t maxBytes)
{
    uint16_t size = 0;
    U16(size);
    if (!ok())
        return;
    if (size > maxBytes)
        return Fail("a payload is longer than " + std::to_string(maxBytes) + " bytes");
    if (static_cast<size_t>(end - p) < size)
        return Fail("the message ends early");
    data.assign(p, p + size);
    p += size;
}

void Reader::Any(Value& value)
{
    uint8_t tag = 0;
    U8(tag);
    if (!ok())
        return;
    switch (tag) {
    case kNothing: value = std::monostate{}; break;
    case kFlag: {
        bool b = false;
        Bool(b);
        value = b;
        break;
    }
    case kWhole: {
        int32_t i = 0;
        I32(i);
        value = i;
        break;
    }
    case kNumber: {
        double d = 0;
        Number(d);
        value = d;
        break;
    }
    case kText: {
        std::string s;
        Text(s, kMaxPropertyText);
        value = std::move(s);
        break;
    }
    // The tag decides how many bytes follow, so after an unknown one the next value cannot be
    // found.
    default: Fail("a value of unknown type " + std::to_string(tag));
    }
}

void Reader::Props(Properties& props)
{
    uint16_t count = 0;
    U16(count);
    if (count > kMaxProperties)
        return Fail("more than " + std::to_string(kMaxProperties) + " properties");
    // Cleared only once the count is accepted; a failure later in the loop leaves the pairs read
    // so far in props.
    props.clear();
    for (uint16_t i = 0; i < count && ok(); ++i) {
        std::string key;
        Text(key, kMaxPropertyKey);
        Value value;
        Any(value);
        // Asked before the key is looked at, because a failed read can leave it empty and that is
        // a different error.
        if (!ok())
            return;
        if (key.empty())
            return Fail("a property has no key");
        // emplace does not overwrite and reports false for a key already present, so a repeated
        // key ends the read instead of being dropped silently.
        if (!props.emplace(std::move(key), std::move(value)).second)
            return Fail("a property is given twice");
    }
}

// The table is built on the first call and kept. A kind without a row is shown by its number: 17
// gives "kind 17".
std::string KindName(uint8_t kind)
{
    static const std::map<uint8_t, const char*> names = {
        {1, "Hello"},
        {2, "JoinLobby"},
        {3, "LeaveLobby"},
        {4, "SetNickname"},
        {5, "CreateRoom"},
        {6, "JoinRoom"},
        {7, "JoinRandomRoom"},
        {8, "LeaveRoom"},
        {9, "SetRoomProperties"},
        {10, "SetRoomFlags"},
        {11, "SetPlayerProperties"},
        {12, "RemoteCall"},
        {13, "Instantiate"},
        {14, "Destroy"},
        {15, "State"},
        {16, "TimeRequest"},
        {40, "ChatHello"},
        {41, "ChatSubscribe"},
        {42, "ChatUnsubscribe"},
        {43, "ChatPublish"},
        {44, "ChatSetStatus"},
        {80, "Welcome"},
        {81, "Refused"},
        {82, "LobbyJoined"},
        {83, "LobbyLeft"},
        {84, "RoomList"},
        {85, "RoomJoined"},
        {86, "LeftRoom"},
        {87, "PlayerEntered"},
        {88, "PlayerLeft"},
        {89, "MasterChanged"},
        {90, "PlayerPropertiesChanged"},
        {91, "RoomPropertiesChanged"},
        {92, "RoomFlagsChanged"},
        {93, "RemoteCallFrom"},
        {94, "Instantiated"},
        {95, "Destroyed"},
        {96, "StateFrom"},
        {97, "TimeReply"},
        {120, "ChatWelcome"},
        {121, "ChatSubscribed"},
        {122, "ChatUnsubscribed"},
        {123, "ChatMessages"},
    };
    auto it = names.find(kind);
    return it != names.end() ? it->second : "kind " + std::to_string(kind);
}

namespace {
struct ReasonRow {
    Reason reason;
    const char* name;
    const char* text;
};
// Rows are found by their reason and not by position, so their order is free. A Reason without a
// row gets the fallbacks of the two functions below.
constexpr ReasonRow kReasons[] = {
    {Reason::BadMessage, "BadMessage", "the message could not be read"},
    {Reason::WrongVersion, "WrongVersion", "another version of the game"},
    {Reason::HelloFirst, "HelloFirst", "the greeting must come first"},
    {Reason::ServerFull, "ServerFull", "the server has its most players"},
    {Reason::TooFast, "TooFast", "too many messages of this kind"},
    {Reason::NameTaken, "NameTaken", "a room of that name exists"},
    {Reason::NoSuchRoom, "NoSuchRoom", "no room of that name"},
    {Reason::RoomFull, "RoomFull", "the room is full"},
    {Reason::RoomClosed, "RoomClosed", "the room is closed"},
    {Reason::NoMatch, "NoMatch", "no open room matches"},
    {Reason::NotInRoom, "NotInRoom", "not in a room"},
    {Reason::AlreadyInRoom, "AlreadyInRoom", "already in a room"},
    {Reason::NotMaster, "NotMaster", "only the room's master client may do that"},
    {Reason::NotOwner, "NotOwner", "only the object's owner may do that"},
    {Reason::NotMember, "NotMember", "only members of the room use its channel"},
    {Reason::BadValue, "BadValue", "a value the race does not allow"},
    {Reason::UnknownCall, "UnknownCall", "not one of the race's remote calls"},
    {Reason::UnknownTemplate, "UnknownTemplate", "not one of the race's networked templates"},
    {Reason::UnknownView, "UnknownView", "no such networked object"},
    {Reason::TooMany, "TooMany", "over the limit"},
    {Reason::BadTicket, "BadTicket", "the chat ticket names no player"},
    {Reason::NoAnswer, "NoAnswer", "the server did not answer"},
};
} // namespace

std::string ReasonText(Reason reason)
{
    for (const auto& row : kReasons)
        if (row.reason == reason)
            return row.text;
    return "refused";
}

// Takes the raw byte, so a number outside the enum can still be shown: Reason ends at 22, and 23
// gives "reason 23".
std::string ReasonName(uint8_t reason)
{
    for (const auto& row : kReasons)
        if (static_cast<uint8_t>(row.reason) == reason)
            return row.name;
    return "reason " + std::to_string(reason);
}

} // namespace vt::protocol
