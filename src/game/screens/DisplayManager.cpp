/*
 * Builds three columns of labelled rows, then slides them and turns the dials to the values passed
 * in. Initialize hands each holder and template row to its Set...Gradations method, which sets
 * spacing and height and adds rows through MakeRow. UpdateDisplay only moves the holders, so the
 * rows must lie exactly as far apart as it moves a column for one step. CullRows comes after the
 * moves because it reads the new positions. Empty handles are skipped.
 */
#include "game/screens/DisplayManager.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GeneralFunctions.h"

namespace vt {

namespace {

ui::Text* LabelOf(Object& row)
{
    auto& children = row.transform.Children();
    return children.empty() ? nullptr : children[0]->object().GetComponent<ui::Text>();
}

void SetRowLabel(Object& row, const std::string& text)
{
    if (ui::Text* label = LabelOf(row))
        label->SetText(text);
}

/// Both halves of a pitch row.
void SetPitchLabel(Object& row, const std::string& text)
{
    for (Transform* half : row.transform.Children())
        SetRowLabel(half->object(), text);
}

void SetHeight(Transform* holder, float height)
{
    if (auto* rt = holder->object().GetComponent<ui::RectTransform>())
        rt->SetSizeDelta({rt->sizeDelta().x, height});
}

ui::VerticalLayoutGroup* Column(Transform* holder)
{
    return holder->object().GetComponent<ui::VerticalLayoutGroup>();
}

void SetLocalY(Object* o, double y)
{
    if (!o)
        return;
    Vec3 p = o->transform.localPosition();
    o->transform.SetLocalPosition({p.x, y, p.z});
}

void SetLocalZAngle(Transform* t, double z)
{
    if (!t)
        return;
    Vec3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, z});
}

} // namespace

// Callers work outwards from the zero row, so each new row lands beyond the previous one. If
// nothing can be instantiated the caller gets null and leaves that row out.
Object* DisplayManager::MakeRow(Transform& holder, const std::string& path, bool first)
{
    Object* row = Resources::Instantiate(path, &holder);
    if (!row)
        return nullptr;
    if (first)
        row->transform.SetAsFirstSibling();
    else
        row->transform.SetAsLastSibling();
    return row;
}

// Run once per display: each call adds a full set of rows and takes another 2 off the speed
// column's spacing.
void DisplayManager::Initialize()
{
    if (Object* h = gradationSpeed.holder.Get())
        SetSpeedGradations(&h->transform, gradationSpeed.prefab.Get(), kSpeedStep, kSpeedLimit);
    if (Object* h = gradationAltitude.holder.Get())
        SetAltitudeGradations(&h->transform, gradationAltitude.prefab.Get(), kAltitudeStep, kAltitudeLimit);
    if (Object* h = gradationPitch.holder.Get())
        SetPitchGradations(&h->transform, gradationPitch.prefab.Get(), kPitchStep, kPitchLimit);
}

int DisplayManager::GetSpeedStep(float s) const
{
    switch (GeneralFunctions::CurrentMetric()) {
    case Metrics::Metric: return int(s);
    case Metrics::Imperial: return int(s * mileConverter);
    case Metrics::Knots: return int(s * nauticalMileConverter);
    }
    // The casts drop the fraction: a step of 50 in knots is 76.99785 and becomes 76.
    return int(s);
}

float DisplayManager::GetAltitudeStep(float h) const
{
    if (GeneralFunctions::CurrentMetric() == Metrics::Metric)
        return h;
    return kFeetPerRow / footConverter;
}

void DisplayManager::SetSpeedGradations(Transform* holder, Object* obj, int step, int limit)
{
    if (!holder || !obj || step <= 0)
        return;
    // The converted step enters the height only; the spacing is the layout group's own value less
    // 2. In metric, 50 rows above zero give 50 * 50 + 51 * 7 = 2857.
    const float a = float(GetSpeedStep(float(step)));
    if (auto* column = Column(holder))
        column->spacing -= 2;
    SetRowLabel(*obj, "0");
    const int n = limit / step;
    SetHeight(holder, a * n + (n + 1) * kRowHeight);
    for (int k = 1; k <= n; ++k)
        if (Object* row = MakeRow(*holder, gradationSpeed.prefabPath, true))
            SetRowLabel(*row, std::to_string(k * step));
}

void DisplayManager::SetAltitudeGradations(Transform* holder, Object* obj, int step, int limit)
{
    if (!holder || !obj || step <= 0)
        return;
    const float a = GetAltitudeStep(float(step));
    // Spacing is the gap between rows, so the row's height comes off: 100 m is 50 units and leaves
    // 43. For 300 ft, 91.44 m is 45.72 units and leaves 38.72.
    if (auto* column = Column(holder))
        column->spacing = a * kUnitsPerMetre - kRowHeight;
    SetRowLabel(*obj, "0");
    const int n = limit / step;
    SetHeight(holder, a * n + (n + 1) * kRowHeight);
    const bool metric = GeneralFunctions::CurrentMetric() == Metrics::Metric;
    const int label = metric ? step : int(kFeetPerRow);
    for (int k = 1; k <= n; ++k)
        if (Object* row = MakeRow(*holder, gradationAltitude.prefabPath, true))
            SetRowLabel(*row, std::to_string(k * label));
}

void DisplayManager::SetPitchGradations(Transform* holder, Object* obj, int step, int limit)
{
    if (!holder || !obj)
        return;
    // The template is the horizon, in the middle of the column; a row every 5 degrees above and
    // below it up to half the limit, each labelled with its angle from the horizon.
    constexpr int kDegreesPerRow = 5;
    // Here step is a distance, not an angle: 50 units per 5 degrees matches the 10 units per
    // degree of UpdateDisplay.
    if (auto* column = Column(holder))
        column->spacing = float(step) - kPitchRowHeight;
    SetPitchLabel(*obj, "0");
    obj->transform.SetAsFirstSibling();
    // 180 / 5 gives 36 rows, 18 on each side of the horizon, so the outermost read 90; the labels
    // carry no sign.
    const int n = limit / kDegreesPerRow;
    SetHeight(holder, float(step) * n + (n + 1) * kPitchRowHeight);
    for (int i = 1; i <= n / 2; ++i)
        for (bool above : {true, false})
            if (Object* row = MakeRow(*holder, gradationPitch.prefabPath, above))
                SetPitchLabel(*row, std::to_string(i * kDegreesPerRow));
}

void DisplayManager::UpdateDisplay(float speed, float altitude, float pitch, float yaw, float roll)
{
    const int shownSpeed = GeneralFunctions::GetSpeed(speed);
    if (ui::Text* t = gradationSpeed.indicatorText.Get())
        t->SetText(std::to_string(shownSpeed) + GeneralFunctions::GetSpeedUnit());
    if (ui::Text* t = gradationAltitude.indicatorText.Get())
        t->SetText(std::to_string(GeneralFunctions::GetAltitude(altitude)) +
                   GeneralFunctions::GetAltitudeUnit());
    // The speed column follows the whole number in the readout, while the altitude column moves by
    // metres in any unit, as its rows are spaced by metres.
    SetLocalY(gradationSpeed.holder.Get(), -shownSpeed);
    SetLocalY(gradationAltitude.holder.Get(), altitude * -kUnitsPerMetre);
    Object* ladder = gradationPitch.holder.Get();
    // Positive pitch raises the ladder and brings the rows below the horizon to the middle. Roll
    // turns its parent, so the ladder slides along the tilted axis.
    SetLocalY(ladder, pitch * kUnitsPerDegree);
    if (ladder)
        SetLocalZAngle(ladder->transform.parent(), roll);
    CullRows(gradationSpeed.holder.Get());
    CullRows(gradationAltitude.holder.Get());
    CullRows(ladder);
    if (Object* o = rollHolder.Get())
        SetLocalZAngle(&o->transform, roll);
    if (Object* o = yawHolder.Get())
        SetLocalZAngle(&o->transform, yaw);
}

void DisplayManager::CullRows(Object* holder) const
{
    if (!holder)
        return;
    const double columnY = holder->transform.localPosition().y;
    for (Transform* row : holder->transform.Children()) {
        // With the column at -300, a row at 450 is 150 from the middle and shows; one at 550 is
        // 250 away and is hidden.
        const bool near = std::abs(columnY + row->localPosition().y) < visibleHalfHeight;
        for (Transform* part : row->Children())
            if (part->object().activeSelf() != near)
                part->object().SetActive(near);
    }
}

void DisplayManager::ShowDislpay(bool value)
{
    object().SetActive(value);
}

} // namespace vt
