#pragma once
// The money bar that the garage, the aircraft shop and the customisation screens share: dollars,
// coins and experience, with thousands separators; and the checks of lettering that a player
// types onto an aircraft.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace vt {

class GameStatusTracker;

/// "1,234,567".
std::string WithSeparators(long long value);

/// As in the screens' content, "coins" names the dollars (the soft currency) and "credits" the
/// coins (the hard currency).
struct MoneyReadout {
    Handle<ui::Text> coinsValueText;   // dollars
    Handle<ui::Text> creditsValueText; // coins
    Handle<ui::Text> xpValueText;
    /// Dollars and coins with separators, "XP " in the experience blue, then the experience.
    void Refresh(const GameStatusTracker& status) const;
    void RefreshTotalCoins(const GameStatusTracker& status) const;
    void RefreshTotalCredits(const GameStatusTracker& status) const;
    void RefreshXP(const GameStatusTracker& status) const;
};

namespace Lettering {
/// Scene units of a capital's advance for each unit of line height: a generous average.
constexpr float kAdvancePerLine = 0.45f;
/// A lettering place holds at least this many characters, and never more than the most.
constexpr int kMinCharacters = 8;
constexpr int kMaxCharacters = 16;
/// How many characters fit a lettering place of that width and line height at full size.
int CharacterLimit(float maxWidth, float characterSize);
/// What a player typed, made fit for a lettering place: one line, no control characters or
/// broken UTF-8, at most `limit` characters. The text is drawn as it stands, never as markup.
std::string Clean(const std::string& typed, int limit);
} // namespace Lettering

} // namespace vt
