#pragma once
// Why the server refused a request. A refusal goes back to the sender with its reason and a
// few words, and the server logs it.
#include <cstdint>
#include <string>

namespace vt::protocol {

enum class Reason : uint8_t {
    BadMessage = 1,  // could not be read, or out of its bounds
    WrongVersion,    // another protocol or game version
    HelloFirst,      // nothing is accepted before the greeting
    ServerFull,      // the server has its most players
    TooFast,         // over the rate for this kind of message
    NameTaken,       // a room of that name exists
    NoSuchRoom,      //
    RoomFull,        //
    RoomClosed,      //
    NoMatch,         // no open, visible room with those properties
    NotInRoom,       //
    AlreadyInRoom,   //
    NotMaster,       // only the room's master client may do that
    NotOwner,        // only the object's owner may do that
    NotMember,       // only members of a room use its chat channel
    BadValue,        // a property, argument, name or number the race does not allow
    UnknownCall,     // not one of the race's remote calls
    UnknownTemplate, // not one of the race's networked templates
    UnknownView,     //
    TooMany,         // rooms, objects or channels over their limit
    BadTicket,       // the chat's ticket names no player of the room service
    NoAnswer,        // never sent: a client's word for a request the server left unanswered
};

/// A short lower-case description ("only the room's master client may do that").
std::string ReasonText(Reason reason);
/// The reason's name ("NotMaster"), or "reason N" for one that does not exist.
std::string ReasonName(uint8_t reason);

} // namespace vt::protocol
