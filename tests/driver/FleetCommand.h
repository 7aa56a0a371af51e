#pragma once
// "fleet FILE.png [NAME]": draws the aircraft models from the side, the front, above and three
// quarters behind, into one picture: every aircraft on a contact sheet, or one aircraft large.
namespace vt::drive {
void RegisterFleetCommand();
}
