#pragma once
// "banner": the advertising banner shows, slim, and covers none of the controls that take input
// now; "banner off": none shows. "config KEY = VALUE": one line of the settings file, as the game reads it at
// its next start (a `restart` follows to take it in).
namespace vt::drive {
void RegisterAdvertCommands();
}
