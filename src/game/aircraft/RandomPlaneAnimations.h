#pragma once
// Two airliners that land or take off in the background at the start airport while the player
// prepares the flight. The component sits on the airport's "RandomPlaneLandingTakeOff" object;
// each of its two animators moves its own object along one of two paths, started by the triggers
// "1" and "2". A run shows a random airliner on the first path, another 13 s later on the second,
// and removes each 16 s after it appeared.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "game/aircraft/PlanesCharacteristics.h"

namespace vt {

class RandomPlaneAnimations : public Component {
public:
    static constexpr double kSecondPlaneDelay = 13; // engine seconds
    static constexpr double kPlaneLifetime = 16;    // engine seconds

    // ---- Set with the content ----
    Handle<Animator> firstAnimatorController;
    Handle<Animator> secondAnimatorController;
    std::vector<PlaneName> planesName{PlaneName::AirbusA350, PlaneName::AirbusA380, PlaneName::Boeing747,
                                      PlaneName::Boeing777,  PlaneName::Bombardier, PlaneName::Concorde,
                                      PlaneName::Embraer195};

    /// Starts a run.
    void PlayAnimation();
    /// The models on show, oldest first.
    std::vector<Object*> Shown() const;
    /// Whether the flight controller plays the ambient aircraft at an airport of that template:
    /// not at the small field "AirportCluj" nor on the ice of "Antarctica".
    static bool PlaysAt(const std::string& airportTemplate);

    void OnDestroy() override;

private:
    Routine Sequence();
    Routine RemoveOldest();
    void ShowPlane(Animator& animator);

    std::vector<Handle<Object>> objectToDestroy;
};

} // namespace vt
