/*
 * Points a hand at a named scene object, with a picture and, if asked, a dimmed screen.
 * LoadInterfaceTutorial builds everything under one root and listens to the static done event;
 * TriggerInterfaceTutorialDone fires that event, which destroys the root and sets the time scale
 * to 1. The list of entries stands apart from this: its methods look entries up by type and change
 * their flags or target names, and loading a tutorial does not consult it.
 */
#include "game/popups/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/UserInputManager.h"

namespace vt {

namespace {
// Together with the component's address this names its listener on the done event, so adding and
// removing must use the same key.
const char* kDoneKey = "interface-tutorial";

void CopyGraphic(const ui::Graphic& from, ui::Graphic& to)
{
    to.color = from.color;
    to.tint = from.tint;
    to.raycastTarget = from.raycastTarget;
}

// The copy of a control as it is drawn: its rectangles, pictures, words and button, under the
// same names, so that a tap on the copy reaches the screen as a tap on the control itself.
Object& CopyDrawn(const Object& from, Transform& parent, World& world)
{
    Object& to = *world.CreateObject(from.name(), &parent);
    // Children that are switched off are copied too and stay off, so the copy shows no more than
    // the control does.
    to.SetActive(from.activeSelf());
    auto* rect = to.AddComponent<ui::RectTransform>();
    if (const auto* src = from.GetComponent<ui::RectTransform>()) {
        rect->SetAnchors(src->anchorMin(), src->anchorMax());
        rect->SetPivot(src->pivot());
        rect->SetAnchoredPosition(src->anchoredPosition());
        rect->SetSizeDelta(src->sizeDelta());
    }
    to.transform.SetLocalRotation(from.transform.localRotation());
    to.transform.SetLocalScale(from.transform.localScale());
    if (const auto* image = from.GetComponent<ui::Image>()) {
        auto* copy = to.AddComponent<ui::Image>();
        CopyGraphic(*image, *copy);
        copy->sprite = image->sprite;
        copy->type = image->type;
        copy->preserveAspect = image->preserveAspect;
        copy->fillCenter = image->fillCenter;
        copy->pixelsPerUnit = image->pixelsPerUnit;
        copy->fillMethod = image->fillMethod;
        copy->fillAmount = image->fillAmount;
        copy->fillOrigin = image->fillOrigin;
        copy->fillClockwise = image->fillClockwise;
        // A button is copied only along with an image, and it is tied to the copy's own picture so
        // that it does not act on the original's.
        if (from.GetComponent<MyButton>())
            to.AddComponent<MyButton>()->targetGraphic = copy;
    }
    if (const auto* text = from.GetComponent<ui::Text>()) {
        auto* copy = to.AddComponent<ui::Text>();
        CopyGraphic(*text, *copy);
        copy->settings = text->settings;
        copy->SetText(text->text());
        copy->shadowColor = text->shadowColor;
        copy->shadowOffset = text->shadowOffset;
    }
    // Children are copied in their own order, down to the last level. Components other than those
    // handled above, such as animators, are left out.
    for (const Transform* child : from.transform.Children())
        CopyDrawn(child->object(), to.transform, world);
    return to;
}
} // namespace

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

// True if at least one entry of the type is switched on, even when an earlier entry of the same
// type is off.
bool TutorialManager::TutorialCanBeActivated(TutorialTypes type) const
{
    for (const InterfaceTutorial& t : interfaceTutorial)
        if (t.id == type && t.canBeActivated)
            return true;
    return false;
}

// Answers from the first entry of the type alone. With two entries of one type, off and then on,
// this gives false where TutorialCanBeActivated gives true.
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
        // The picture's animator is switched off, so the picture stands still.
        if (auto* animator = picture->GetComponent<Animator>())
            animator->SetEnabled(false);
    }
    const Vec3 at = target->transform.position();
    if (showBackground) {
        // The target stands above the dimming as a copy where it is, and the hand points at it.
        Object& copy = CopyDrawn(*target, root->transform, world());
        if (auto* rect = copy.GetComponent<ui::RectTransform>()) {
            const Vec2f centre{0.5f, 0.5f};
            // A stretched control takes its size from its parent, and the copy has another parent.
            // Anchoring the copy to a single point makes the size delta its full size, which can
            // then be set from the control's measured rectangle.
            rect->SetAnchors(centre, centre);
            if (const auto* src = target->GetComponent<ui::RectTransform>())
                rect->SetSizeDelta(src->rect().width > 0 ? Vec2f{src->rect().width, src->rect().height}
                                                         : src->sizeDelta());
        }
        // Dividing by the root's scale keeps the control's size in the world: a control at scale 2
        // under a root at 0.5 needs a local 4, since 4 x 0.5 = 2.
        const Vec3 scale = target->transform.lossyScale() / root->transform.lossyScale();
        copy.transform.SetLocalScale(scale);
        copy.transform.SetRotation(target->transform.rotation());
        // The position comes last, so that the anchors and size set above cannot shift the copy
        // off the control.
        copy.transform.SetPosition(at);
    }
    if (Object* hand = Resources::Instantiate("Loading/TutorialHand", &root->transform)) {
        hand->transform.SetPosition(at);
        // Indexed by HandDirection, so the order must be Bottom (y flipped), Left (x flipped),
        // Right (as drawn).
        static const Vec3 kMirror[] = {{1, -1, 1}, {-1, 1, 1}, {1, 1, 1}};
        hand->transform.SetLocalScale(kMirror[int(mirror)]);
        handAnimation = hand;
    }
    // The event is static and may outlive this component, while the callback holds a bare pointer
    // to it. Both DestroyInterfaceAnimation and OnDestroy therefore remove the listener.
    onInterfaceTutorialDone.Add(this, kDoneKey, [this] { DestroyInterfaceAnimation(); });
    tutorialIsActive = true;
    // Only the root's own image is switched off; switching off the root object would hide the hand
    // and the picture under it.
    if (!showBackground)
        if (auto* dim = root->GetComponent<ui::Image>())
            dim->SetEnabled(false); // the hand alone, over the screen as it is
}

// The time scale goes to 1, not to the value it had before the tutorial. The hand and the copied
// control are children of the root and go with it, so clearing their handles is enough.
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
