#pragma once
// "layout": the screen on show is tidy, as a player sees it: no two buttons that take input now
// overlap, every such button lies on the screen, every visible label fits its place at no less
// than its smallest size, and no open popup's panel leaves a tall empty band below its content.
// "layout warn" only lists what it finds, for a walk through the game by hand.
namespace vt::drive {
void RegisterLayoutCommand();
}
