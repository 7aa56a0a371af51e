#pragma once
// Commands that set up and read back a career's record in the player's terms.
//
// "home AIRPORT": a resumed career parked at that airport's start position, facing its mission
// point, as the checkpoint of a player who landed there and taxied back would hold it. It writes
// the same fields a scenario could write one by one with `set`.
//
// "has FIELD VALUE": the player record's field (a dotted path, as for `set`) holds that value,
// compared as JSON ("has totalCoins 50").
//
// "shown SOUND TEXT": an in-flight message holding TEXT (in any case) was shown with that sound
// since the game started.
namespace vt::drive {
void RegisterCareerRecordCommands();
}
