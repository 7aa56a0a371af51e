/*
 * Writes the player's balances into those text handles that still resolve, and turns typed
 * lettering into one bounded, printable line. CharacterLimit derives a count from a place's size,
 * which can serve as the limit for Clean.
 */
#include "game/screens/MoneyReadout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"

namespace vt {

namespace {
const Color kXpBlue(0 / 255.0f, 171 / 255.0f, 235 / 255.0f, 1);
}

std::string WithSeparators(long long value)
{
    return GeneralFunctions::FormatThousands(value);
}

void MoneyReadout::Refresh(const GameStatusTracker& status) const
{
    RefreshTotalCoins(status);
    RefreshTotalCredits(status);
    RefreshXP(status);
}

void MoneyReadout::RefreshTotalCoins(const GameStatusTracker& status) const
{
    if (ui::Text* t = coinsValueText.Get())
        t->SetText(WithSeparators(status.TotalDollars()));
}

void MoneyReadout::RefreshTotalCredits(const GameStatusTracker& status) const
{
    if (ui::Text* t = creditsValueText.Get())
        t->SetText(WithSeparators(status.TotalCoins()));
}

void MoneyReadout::RefreshXP(const GameStatusTracker& status) const
{
    if (ui::Text* t = xpValueText.Get())
        t->SetText(GeneralFunctions::ColoredText("XP ", kXpBlue) + WithSeparators(status.TotalXP()));
}

namespace Lettering {

int CharacterLimit(float maxWidth, float characterSize)
{
    // A place without a usable size cannot be divided, so it gets the full 16 characters.
    if (maxWidth <= 0 || characterSize <= 0)
        return kMaxCharacters;
    // Width 30 at line height 5 gives 30 / 2.25 = 13.3, so 13 characters; width 10 gives 4, which
    // the clamp raises to 8.
    int fit = int(std::floor(maxWidth / (characterSize * kAdvancePerLine)));
    return std::clamp(fit, kMinCharacters, kMaxCharacters);
}

std::string Clean(const std::string& typed, int limit)
{
    std::string out;
    int count = 0;
    for (uint32_t c : ui::DecodeUtf8(typed)) {
        // The limit counts kept code points, not bytes, and dropped characters do not use it up:
        // with limit 3, A, tab, B, C, D becomes "ABC".
        if (count >= limit)
            break;
        // Control characters (line breaks, tabs, escapes) and the replacement mark of broken
        // input have no place on a fuselage.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        out += ui::EncodeUtf8(c);
        ++count;
    }
    return out;
}

} // namespace Lettering

} // namespace vt
