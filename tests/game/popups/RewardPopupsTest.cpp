// The seasonal event's stage prizes: each claim pays its stage and says which stage it was, in the
// player's language.
#include "game/popups/RewardPopups.h"

#include "PopupFixture.h"
#include "content/garage/GarageParts.h"

using namespace vt;

namespace {
struct StagePrize : test::TitleFixture {
    void SetUp() override
    {
        TitleFixture::SetUp();
        content::RegisterRewardPopups();
    }
};
} // namespace

// Opening the popup is what pays: nothing is pressed between OpenPopup and the checks. The claimed
// count is set afresh for each row, so a row does not depend on the stage the one before it left
// behind.
TEST_F(StagePrize, EachClaimPaysItsStageAndNamesIt)
{
    struct Case {
        SuportedLanguages language;
        int claimed;
        const char* subtitle;
        // claimedAfter shows the round closing: counts of 0 and 1 go up by one, while a count of 2
        // goes back to 0 after the third stage.
        int dollars, coins, claimedAfter;
    };
    const Case cases[] = {
        {SuportedLanguages::EN, 0, "YOU COMPLETED STAGE 1 OF THE SEASONAL EVENT", 500000, 0, 1},
        {SuportedLanguages::DE, 1, "DU HAST STUFE 2 DES SAISONEVENTS GESCHAFFT", 1000000, 0, 2},
        {SuportedLanguages::FR, 2, "VOUS AVEZ TERMINÉ L'ÉTAPE 3 DE L'ÉVÉNEMENT SAISONNIER", 3000000, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimed);
        TextLoaderManager::SetCurrentLanguage(c.language);
        status->SetCurrentClaimedPrizes(c.claimed);
        // Balances build up over the rows, so only the difference from here is compared.
        const int64_t dollars = status->TotalDollars(), coins = status->TotalCoins();
        auto* popup = OpenPopup<ClaimPrizePopup>(PopupNames::ClaimPrizePopup);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->subtitleText->text(), c.subtitle);
        EXPECT_EQ(status->TotalDollars() - dollars, c.dollars);
        EXPECT_EQ(status->TotalCoins() - coins, c.coins);
        EXPECT_EQ(status->CurrentClaimedPrizes(), c.claimedAfter);
        // Destroyed at once, so the next row's popup never shares the world with this one.
        world.DestroyImmediate(&popup->object());
    }
}
