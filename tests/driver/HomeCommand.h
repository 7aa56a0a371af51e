#pragma once
// "home AIRPORT": a resumed career parked at that airport's start position, facing its mission
// point, as the checkpoint of a player who landed there and taxied back would hold it. It writes
// the same fields a scenario could write one by one with `set`.
namespace vt::drive {
void RegisterHomeCommand();
}
