/*
 * Fires the animator's trigger at start and leaves the timing to the animation, whose event loads
 * the main scene; without an animator no trigger is fired.
 */
#include "game/screens/IntroPopup.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/LoaderNames.h"

namespace vt {

void IntroPopup::Start()
{
    if (auto* animator = object().GetComponent<Animator>())
        animator->SetTrigger("Start");
}

void IntroPopup::OnAnimationEvent(const std::string& name)
{
    if (name == "LoadNewScene")
        LoadNewScene();
}

void IntroPopup::LoadNewScene()
{
    world().LoadScene(ToString(SceneNames::MainScene));
}

} // namespace vt
