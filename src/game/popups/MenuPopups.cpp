/*
 * Answers the small popups' buttons and fills in what they show. A Start, where a popup has one,
 * runs the base Start before it sets labels or the picture. A click goes to the base first, then a
 * null button is ignored and the action is picked by the button object's name, so renaming a
 * button in the layout silently disconnects it. What must outlast a popup goes into the game
 * status tracker: a new career clears it, a good rating marks it and the promotion keeps its
 * counter there.
 */
#include "game/popups/MenuPopups.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/Application.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/Labels.h"
#include "game/services/AnalyticsManager.h"
#include "online/ServiceClients.h"

namespace vt {

namespace {
void DesignEvent(World& world, const std::string& text)
{
    if (auto* analytics = AnalyticsManager::Get(world))
        analytics->NewDesignEvent(text);
}
const Color kBrandRed = Color::Hex(0xE72E19);
const Color kWhite = Color::Hex(0xFFFFFF);
} // namespace

// ---- a new career ----

void AreYouSurePopup::Start()
{
    GenericPopup::Start();
    Show(mainText, T(TextIds::YourProgressWillBeLost));
    Show(yesText, T(TextIds::Yes));
    Show(noText, T(TextIds::No));
}

void AreYouSurePopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    if (button->name() == "YesButton") {
        online::AdvertsClient::Instance().HideBanner();
        // The progress is cleared and the option set to NewGame before the map is requested, so
        // what the load starts finds the new state and not the old career.
        if (auto* status = gameStatus()) {
            status->ClearProgress();
            status->currentLoadingOption = LoadGameOptions::NewGame;
        }
        if (auto* loader = assetsLoader())
            loader->Load(PopupNames::MapPopup, nullptr);
    } else if (button->name() == "NoButton") {
        ClosePopup();
    }
}

// ---- the cross-promotion picture ----

void CrossPromoPopup::Start()
{
    GenericPopup::Start();
    if (auto* manager = GameManager::InstanceOrNull()) {
        // The picture is taken over before the manager's copy is reset; in the other order the
        // popup would show an empty image. The reset happens even if the image handle no longer
        // resolves.
        if (ui::Image* picture = bg.Get())
            picture->sprite = manager->PromoImage;
        manager->PromoImage.reset(); // each download is shown once
    }
}

void CrossPromoPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    GameStatusTracker* status = gameStatus();
    if (button->name() == "CloseButton") {
        // Dismissing adds one to the counter, while a tap on the picture jumps straight to kDone:
        // from 1, CloseButton gives 2 and BG gives 4. Both set it before ClosePopup, whose
        // override writes the save; set afterwards, the new count would miss that save.
        if (status)
            status->SetCrossPromo(status->CrossPromo() + 1);
        ClosePopup();
    } else if (button->name() == "BG") {
        if (status)
            status->SetCrossPromo(kDone);
        if (auto* manager = GameManager::InstanceOrNull())
            Application::OpenURL(manager->PromoURL);
        ClosePopup();
    }
}

void CrossPromoPopup::ClosePopup(bool enable, std::function<void()> action)
{
    // Saving comes first, while the popup is still intact; the base then receives the flag and the
    // caller's action as they came.
    if (auto* status = gameStatus())
        status->SaveGameStatus(false);
    GenericPopup::ClosePopup(enable, std::move(action));
}

// ---- leaving ----

void ExitPopup::Start()
{
    GenericPopup::Start();
    Show(titleText, T(TextIds::CoolGames) + "!");
    // The maker's name reads in capitals like the words before it.
    Show(takeALookText, T(TextIds::TakeALookAtMoreGames) + " KELMAR");
}

void ExitPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    // MoreGamesButton does not close the popup, so the question is still open when the player
    // comes back from the store page.
    const std::string& name = button->name();
    if (name == "NoButton")
        ClosePopup();
    else if (name == "YesButton")
        Application::Quit();
    else if (name == "MoreGamesButton")
        Application::OpenURL(GameConfig::Current().developerStorePage);
}

// ---- rating ----

void RatePopup::Start()
{
    GenericPopup::Start();
    Show(rateText, T(TextIds::RateOurGame) + " !");
    Show(awesomeText, T(TextIds::ItsGreat));
    Show(needsWorkText, T(TextIds::NeedsWork));
}

void RatePopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    if (button->name() == "Great") {
        DesignEvent(world(), "Rate:Great");
        if (auto* status = gameStatus()) {
            // The flag is set and saved before the rating page opens, since the system may end the
            // app once it is in the background.
            status->SetRateSeen(true);
            status->SaveGameStatus(false);
        }
        Application::OpenURL(GameConfig::Current().ratePage);
        ClosePopup();
    } else if (button->name() == "SoAndSo") {
        DesignEvent(world(), "Rate:NeedsWork");
        ClosePopup();
    }
}

// ---- the maker's pages ----

void AboutPopup::Start()
{
    GenericPopup::Start();
    Show(youtubeText,
         GeneralFunctions::ColoredText("YOU", kBrandRed) + GeneralFunctions::ColoredText("TUBE", kWhite));
    Show(kelmarTextText,
         GeneralFunctions::ColoredText("KEL", kBrandRed) + GeneralFunctions::ColoredText("MAR", kWhite));
    Show(privacyPolicyText, T(TextIds::PrivacyPolicy));
}

void AboutPopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (!button)
        return;
    const GameConfig& c = GameConfig::Current();
    // Pairs a button's object name with the config string to open. It holds a pointer, so building
    // the table on a click copies no address.
    struct Link {
        const char* button;
        const std::string* address;
    };
    const Link links[] = {{"KelmarButton", &c.makerPage},
                          {"FacebookButton", &c.facebookPage},
                          {"InstagramButton", &c.instagramPage},
                          {"YoutubeButton", &c.youtubePage},
                          {"GooglePlusButton", &c.secondSocialPage},
                          {"PrivacyPolicyButton", &c.privacyPolicy}};
    if (button->name() == "CloseButton") {
        ClosePopup();
        return;
    }
    // Names are compared by content, not by pointer. The first match opens its page and leaves the
    // popup open; an unknown name does nothing.
    for (const Link& l : links)
        if (button->name() == l.button) {
            Application::OpenURL(*l.address);
            return;
        }
}

// ---- the tutorial's pause ----

void TutorialPausePopup::PerformClickActionsPopup(Object* button, int id)
{
    GenericPopup::PerformClickActionsPopup(button, id);
    if (button && button->name() == "ResumeButton")
        ClosePopup();
}

} // namespace vt
