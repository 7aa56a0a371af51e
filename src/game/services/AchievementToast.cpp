/*
 * Show queues titles on a single toast object, made on first need and kept across scene loads, and
 * Update plays the queue one card at a time. The showing clock drives it all: a negative value
 * means idle, 0 starts a card, and the card's height is computed from it each frame.
 */
#include "game/services/AchievementToast.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/LeaderboardsScreen.h"

namespace vt {

void AchievementToast::Show(World& world, const std::string& title)
{
    // Recorded before the toast is looked for, so the list also holds titles for which no toast
    // could be made.
    shown.push_back(title);
    AchievementToast* toast = world.FindObjectOfType<AchievementToast>(true);
    if (!toast) {
        Object* o = Resources::Instantiate(kTemplate);
        toast = o ? o->GetComponent<AchievementToast>() : nullptr;
        if (!toast)
            return;
        world.DontDestroyOnLoad(o);
    }
    toast->waiting.push_back(title);
}

bool AchievementToast::ServiceScreenOpen()
{
    return world().FindObjectOfType<AchievementsScreen>() || world().FindObjectOfType<LeaderboardsScreen>();
}

void AchievementToast::Update()
{
    ui::RectTransform* rt = card.Get();
    if (!rt)
        return;
    double dt = world().time.unscaledDeltaTime;
    if (showing < 0) {
        // The service screens' titles sit where the toast comes down, and the achievements list
        // shows the trophy anyway: the toast waits until they close.
        if (waiting.empty() || ServiceScreenOpen()) {
            rt->object().SetActive(false);
            return;
        }
        if (auto* t = titleText.Get())
            t->SetLiteral(TextLoaderManager::ToUpper(waiting.front()));
        waiting.pop_front();
        showing = 0;
        rt->object().SetActive(true);
    } else {
        showing += dt;
    }
    // Slides in, stays, slides out.
    double in = std::clamp(showing / kSlideSeconds, 0.0, 1.0);
    // At 0.15 s, in is 0.5 and out is 0, so the card is halfway, at 48 with the default offsets.
    // From 2.7 s out rises, reaching 1 at 3.0 s.
    double out = std::clamp((showing - kShowSeconds + kSlideSeconds) / kSlideSeconds, 0.0, 1.0);
    double f = std::min(in, 1.0 - out);
    auto at = rt->anchoredPosition();
    rt->SetAnchoredPosition({at.x, static_cast<float>(hiddenY + (shownY - hiddenY) * f)});
    // The next Update then either starts the next waiting title or switches the card off.
    if (showing >= kShowSeconds)
        showing = -1;
}

} // namespace vt
