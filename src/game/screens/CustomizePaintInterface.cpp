// The paint screen of the customisation screens (declared in CustomizeInterface.h).
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/TextLoaderManager.h"
#include "game/screens/CustomizeInterface.h"

namespace vt {

namespace {
Color ToColor(const CustomColor& c)
{
    return Color(c.r, c.g, c.b, c.a);
}
} // namespace

// Four materials of which one is marked give 3 slots; null entries are not counted either. Slot
// numbers index the material list directly, so the paintable materials have to come first in it.
int CustomizePaintInterface::CountSlots(const MeshRenderer& body)
{
    int n = 0;
    for (auto& m : body.materials)
        if (m && m->name().find("NotShow") == std::string::npos)
            ++n;
    return n;
}

void CustomizePaintInterface::Awake()
{
    CustomizeScreen::Awake();
    RefreshPlayerStats();
    if (ui::Text* t = slotText.Get())
        t->SetText(TextLoaderManager::GetText(TextIds::Slot) + " 1");
    if (ui::Text* t = applyText.Get())
        t->SetText(TextLoaderManager::GetText(TextIds::Apply));
    buyColorTextButton.Set(false);
    if (auto* set = GarageProperties::InstanceOrNull())
        planeVisuals = set->GetPlaneVisual();
    // This copy holds the last applied state. Picks go to defaultBodyColorList instead, which is
    // what makes reverting possible.
    planeUpgradeVisual = SavedLivery();
    if (PlaneVisuals* v = planeVisuals.Get())
        bodyRederer = v->bodyColor;
    // A saved livery with fewer body colours than the model has materials (a record written
    // without them) starts the missing slots from the model's own paint: without a working colour
    // a slot would leave the picker unbound and the screen deaf to every pick.
    if (MeshRenderer* body = bodyRederer.Get())
        for (size_t k = planeUpgradeVisual.bodyColor.size(); k < body->materials.size(); ++k) {
            // An empty material entry still gets a colour, white, so that list positions keep
            // matching material positions.
            Color c = body->materials[k] ? body->materials[k]->color() : Color::White();
            planeUpgradeVisual.bodyColor.emplace_back(c.r, c.g, c.b, c.a);
        }
    // At least one slot is kept, even without a body, because SwitchSlot takes a remainder by this
    // number.
    slotsNumber = bodyRederer ? std::max(1, CountSlots(*bodyRederer)) : 1;
    UpdateDefaultColors();
    UpdatePrice();
    buyColorTextButton.Set(false);
}

void CustomizePaintInterface::UpdatePrice()
{
    if (ui::Text* t = applyColorPriceText.Get())
        t->SetText(WithSeparators(colorTextPrice));
}

// Resets the working colours to the applied livery and repaints the model from them. It serves
// both as the first setup and as the way to throw away unapplied picks. The loop stops at the
// shorter of the two lists, and a missing body still leaves the working list filled.
void CustomizePaintInterface::UpdateDefaultColors()
{
    defaultBodyColorList = planeUpgradeVisual.bodyColor;
    MeshRenderer* body = bodyRederer.Get();
    if (!body)
        return;
    for (size_t k = 0; k < defaultBodyColorList.size() && k < body->materials.size(); ++k)
        if (Material* m = body->materials[k].get()) {
            m->SetColor(ToColor(defaultBodyColorList[k]));
            ColorPlaneSmallComponents(*m);
        }
}

// Carries a body material's colour over to the small parts of the same colour type. TypeOfMaterial
// sets the type from the material's name; when it reports no match, type is unset and must not be
// read.
void CustomizePaintInterface::ColorPlaneSmallComponents(const Material& material)
{
    PlaneVisuals* v = planeVisuals.Get();
    ColorType type;
    if (!v || !PlaneVisuals::TypeOfMaterial(material.name(), type))
        return;
    for (auto& component : v->planeComponents)
        if (component.type == type) {
            for (auto& r : component.components)
                if (MeshRenderer* renderer = r.Get())
                    for (auto& m : renderer->materials)
                        if (m)
                            m->SetColor(material.color());
            // Only the first group of a matching type is painted.
            return;
        }
}

// Binds the picker to the current slot once the buttons come on. A slot without a working colour
// leaves the picker as it was.
void CustomizePaintInterface::EnableButtons()
{
    CustomizeScreen::EnableButtons();
    if (size_t(intCurrentSlot) < defaultBodyColorList.size())
        SetColorPickerListener([this](Color c) { BodyColorChange(c); },
                               defaultBodyColorList[size_t(intCurrentSlot)]);
}

// Takes each pick from the picker: with slot 2 current it changes entry 2 of the working list and
// material 2 of the body, then the matching small parts. The livery stays untouched until the
// colour is paid for.
void CustomizePaintInterface::BodyColorChange(Color picked)
{
    buyColorTextButton.Set(true);
    if (size_t(intCurrentSlot) >= defaultBodyColorList.size())
        return;
    defaultBodyColorList[size_t(intCurrentSlot)] = CustomColor(picked.r, picked.g, picked.b, picked.a);
    if (MeshRenderer* body = bodyRederer.Get())
        if (size_t(intCurrentSlot) < body->materials.size())
            if (Material* m = body->materials[size_t(intCurrentSlot)].get()) {
                m->SetColor(picked);
                ColorPlaneSmallComponents(*m);
            }
}

// Restores every slot, not only the current one, then rebinds the picker so that it shows the
// restored colour and the apply button goes off again.
void CustomizePaintInterface::RevertColorChanges()
{
    UpdateDefaultColors();
    if (size_t(intCurrentSlot) < defaultBodyColorList.size())
        SetColorPickerListener([this](Color c) { BodyColorChange(c); },
                               defaultBodyColorList[size_t(intCurrentSlot)]);
}

void CustomizePaintInterface::SwitchSlot(int val)
{
    // The added slotsNumber keeps a step back from going negative: with 3 slots, left from 0 gives
    // -1, then 2, and right from 2 gives 3, then 0.
    intCurrentSlot = ((intCurrentSlot + val) % slotsNumber + slotsNumber) % slotsNumber;
    // Comes after the index change, so the picker opens on the new slot's applied colour and the
    // old slot's unapplied pick is dropped.
    RevertColorChanges();
    if (ui::Text* t = slotText.Get())
        t->SetText(TextLoaderManager::GetText(TextIds::Slot) + " " + std::to_string(intCurrentSlot + 1));
}

// Reached after payment. The working colours become the applied ones, so later reverts return to
// them, and the whole livery, lettering included, is written and saved.
void CustomizePaintInterface::ApplyColorChanges()
{
    buyColorTextButton.Set(false);
    GameStatusTracker* status = gameStatus();
    if (!status)
        return;
    planeUpgradeVisual.bodyColor = defaultBodyColorList;
    status->SetMyPlaneVisualUpgrade(planeUpgradeVisual);
    status->SaveGameStatus();
}

void CustomizePaintInterface::PerformClickActions(Object* button, int id)
{
    CustomizeScreen::PerformClickActions(button, id);
    // Colour actions are tried only when the top bar did not claim the name.
    if (button && !PerformCommonActions(button->name()))
        PerformColourActions(button->name());
}

} // namespace vt
