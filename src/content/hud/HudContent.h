#pragma once
// The in-flight display "Interfaces/InGameInterface" and the rows of its instrument tapes.
namespace vt::content {

void RegisterInGameInterface();

} // namespace vt::content
