#pragma once
// The head-up instruments of the flight displays: a speed tape, an altitude tape and a pitch
// ladder, each a column of labelled rows built once from a row template, and a roll and a heading
// dial. The tapes are built for the units in force when their display is set up; each frame they
// move and the dials turn to the aircraft's values.
//
// Conventions: a column's rows stack upwards from its template (the zero row), which sits at the
// column's pivot, so that a column moved down by a value brings that value's row to the
// indicator. The speed tape moves one unit per displayed speed unit and is labelled every 50 of
// them, whatever the unit; the altitude tape moves half a unit per metre and is labelled every
// 100 m or every 300 ft; the pitch ladder moves ten units per degree.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace vt {

/// One column: its holder (with a rectangle and a vertical layout group), the row template
/// (already a child of the holder, made from the template at `prefabPath`, from which the other
/// rows are made) and the label of the current value.
struct Gradations {
    Handle<Object> holder;
    Handle<Object> prefab;
    std::string prefabPath;
    Handle<ui::Text> indicatorText;
};

class DisplayManager : public Component {
public:
    Gradations gradationSpeed, gradationAltitude, gradationPitch;
    Handle<Object> rollHolder, yawHolder;
    // Layout factors of the tapes only; the values shown use the shared unit conversions.
    float mileConverter = 1.621371f;
    float nauticalMileConverter = 1.539957f;
    float footConverter = 3.28084f;

    static constexpr int kSpeedStep = 50, kSpeedLimit = 2500;
    static constexpr int kAltitudeStep = 100, kAltitudeLimit = 25000;
    static constexpr int kPitchStep = 50, kPitchLimit = 180;
    static constexpr float kRowHeight = 7;      // a speed or altitude row, units
    static constexpr float kPitchRowHeight = 2; // a pitch row
    static constexpr float kFeetPerRow = 300;   // an altitude row in feet
    static constexpr float kUnitsPerMetre = 0.5f;
    static constexpr float kUnitsPerDegree = 10;
    /// Rows farther than this from the middle of their window are not drawn, units.
    float visibleHalfHeight = 200;

    /// Builds the three columns for the present units.
    void Initialize();
    void SetSpeedGradations(Transform* holder, Object* obj, int step, int limit);
    void SetAltitudeGradations(Transform* holder, Object* obj, int step, int limit);
    void SetPitchGradations(Transform* holder, Object* obj, int step, int limit);
    /// Spacing of the speed tape's layout for the units: s, or s scaled by a converter.
    int GetSpeedStep(float s) const;
    /// Units between two altitude rows: h in metres, else the height of 300 ft; not rounded, so
    /// that the rows of a tall tape stay on their heights.
    float GetAltitudeStep(float h) const;
    /// Speed in km/h, height above ground in metres, rotations in degrees.
    void UpdateDisplay(float speed, float altitude, float pitch, float yaw, float roll);
    void ShowDislpay(bool value);

private:
    static Object* MakeRow(Transform& holder, const std::string& path, bool first);
    /// Shows the insides of only the rows near the window, so that a tape costs a few rows.
    void CullRows(Object* holder) const;
};

} // namespace vt
