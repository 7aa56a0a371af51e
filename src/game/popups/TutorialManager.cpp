#include "game/popups/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vt {

namespace {
const char* kDoneKey = "interface-tutorial";
}

void TutorialManager::TriggerInterfaceTutorialDone()
{
    if (onInterfaceTutorialDone.HasHandlers())
        onInterfaceTutorialDone.Invoke();
}

void TutorialManager::ChangeGameobject(TutorialTypes type, const std::string& name)
{
    for (InterfaceTutorial& t : interfaceTutorial)
        if (t.id == type)
            t.ChangeObject(name);
}

void TutorialManager::ActivateTutorial(TutorialTypes type)
{
    for (InterfaceTutorial& t : interfaceTutorial)
        if (t.id == type)
            t.canBeActivated = true;
}

bool TutorialManager::TutorialCanBeActivated(TutorialTypes type) const
{
    for (const InterfaceTutorial& t : interfaceTutorial)
        if (t.id == type && t.canBeActivated)
            return true;
    return false;
}

bool TutorialManager::TutorialIsActive(TutorialTypes type) const
{
    for (const InterfaceTutorial& t : interfaceTutorial)
        if (t.id == type)
            return t.canBeActivated;
    return false;
}

void TutorialManager::ShowInterfaceTutorial(TutorialTypes type, bool, float)
{
    // The entries only say what could be shown: no screen of the game asks for one yet.
    (void)TutorialCanBeActivated(type);
}

void TutorialManager::LoadInterfaceTutorial(TutorialTypes type, const std::string& objectName,
                                            HandDirection mirror, bool showBackground, float timeScale)
{
    world().time.timeScale = timeScale;
    Object* target = world().Find(objectName);
    if (!target)
        return;
    Object* canvas = world().Find("PopupCanvas");
    const std::string name = TypeName(type);
    Object* root = Resources::Instantiate("Loading/TutorialBg", canvas ? &canvas->transform : nullptr);
    if (!root)
        return;
    root->SetName(name);
    interfaceAnimation = root;
    if (Object* picture = Resources::Instantiate("Popups/Tutorials/" + name, &root->transform)) {
        picture->SetName(name);
        if (auto* animator = picture->GetComponent<Animator>())
            animator->SetEnabled(false);
    }
    const Vec3 at = target->transform.position();
    if (Object* hand = Resources::Instantiate("Loading/TutorialHand", &root->transform)) {
        hand->transform.SetPosition(at);
        static const Vec3 kMirror[] = {{1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
        hand->transform.SetLocalScale(kMirror[int(mirror)]);
        handAnimation = hand;
    }
    onInterfaceTutorialDone.Add(this, kDoneKey, [this] { DestroyInterfaceAnimation(); });
    tutorialIsActive = true;
    if (!showBackground)
        if (auto* dim = root->GetComponent<ui::Image>())
            dim->SetEnabled(false); // the hand alone, over the screen as it is
}

void TutorialManager::DestroyInterfaceAnimation()
{
    world().time.timeScale = 1;
    if (Object* root = interfaceAnimation.Get())
        world().Destroy(root);
    interfaceAnimation = nullptr;
    handAnimation = nullptr;
    tutorialIsActive = false;
    onInterfaceTutorialDone.Remove(this, kDoneKey);
}

void TutorialManager::OnDestroy()
{
    onInterfaceTutorialDone.Remove(this, kDoneKey);
}

} // namespace vt
