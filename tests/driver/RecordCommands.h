#pragma once
// The driver's record commands: `set FIELD VALUE` changes a field of the player record (a dotted
// path reaches inside, "checkpointInformation.destinationAirport") and saves it, to set a
// scenario up; `print player` and `print game` write a record as one line of JSON; `file NAME
// [gone]` looks for a file in the private folder.
namespace vt::drive {

void RegisterRecordCommands();

} // namespace vt::drive
