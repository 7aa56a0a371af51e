/*
 * Runs a short background show of two aircraft as a chain of timed routines. PlayAnimation clears
 * away the previous run and starts Sequence, which calls ShowPlane twice; each model shown starts
 * its own RemoveOldest timer. The list of handles, oldest first, is the state they share.
 */
#include "game/aircraft/RandomPlaneAnimations.h"

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/aircraft/AutolandingHolder.h"
#include "game/aircraft/PlaneVisuals.h"
#include "game/missions/LevelManager.h"

namespace vt {

namespace {
const char* const kPaths[] = {"1", "2"};
} // namespace

bool RandomPlaneAnimations::PlaysAt(const std::string& airportTemplate)
{
    return airportTemplate != "AirportCluj" && airportTemplate != "Antarctica";
}

void RandomPlaneAnimations::PlayAnimation()
{
    // A new run takes over: the models of an unfinished one would otherwise stay for good.
    StopAllRoutines();
    for (const auto& h : objectToDestroy)
        if (Object* o = h.Get())
            world().Destroy(o);
    StartRoutine("PlayAnimation", Sequence());
}

std::vector<Object*> RandomPlaneAnimations::Shown() const
{
    std::vector<Object*> out;
    for (const auto& h : objectToDestroy)
        if (Object* o = h.Get())
            out.push_back(o);
    return out;
}

Routine RandomPlaneAnimations::Sequence()
{
    // The handles of the previous run must go, or RemoveOldest would take a stale one from the
    // front instead of this run's first model.
    objectToDestroy.clear();
    if (Animator* first = firstAnimatorController.Get())
        ShowPlane(*first);
    co_await Seconds(kSecondPlaneDelay);
    if (Animator* second = secondAnimatorController.Get())
        ShowPlane(*second);
}

void RandomPlaneAnimations::ShowPlane(Animator& animator)
{
    if (planesName.empty())
        return;
    // The size serves as an upper bound that is never drawn, as the indexing requires.
    const PlaneName plane = planesName[size_t(Random::Range(0, int(planesName.size())))];
    const std::string path = "Airplanes/Graphics/" + ToString(plane) + "-Graphics";
    Object* model = Resources::Instantiate(path, &animator.transform());
    if (model) {
        model->transform.SetLocalPosition(V3::Zero);
        model->transform.SetLocalRotation(Q::Identity());
        if (auto* visuals = model->GetComponent<PlaneVisuals>()) {
            visuals->HideJetFire();
            LevelManager* level = LevelManager::InstanceOrNull();
            GameTimeManager* clock = level ? level->GetGameTimeManager() : nullptr;
            // Without a level or a clock the lights are switched off.
            visuals->TurnOnLights(clock && AutolandingHolder::LightsOnAt(clock->GetHourOfDay()));
            if (Object* shadow = visuals->planeShadow.Get())
                shadow->SetActive(false);
            visuals->HideMultiplayername();
        }
        objectToDestroy.emplace_back(model);
        StartRoutine("RemoveOldest", RemoveOldest());
    } else {
        Log::Warn("no ambient aircraft \"{}\"", path);
    }
    // The trigger is set even when the model failed to load, and it is drawn separately for each
    // animator.
    animator.SetTrigger(kPaths[Random::Range(0, 2)]);
}

Routine RandomPlaneAnimations::RemoveOldest()
{
    // The lifetime is the same for both models, so timers expire in the order of the list: shown
    // at 0 s and 13 s, removed at 16 s and 29 s.
    co_await Seconds(kPlaneLifetime);
    if (objectToDestroy.empty())
        co_return;
    if (Object* oldest = objectToDestroy.front().Get())
        world().Destroy(oldest);
    // The entry goes even if its model is already gone, so that the next timer finds its own model
    // in front.
    objectToDestroy.erase(objectToDestroy.begin());
}

void RandomPlaneAnimations::OnDestroy()
{
    // The waiting routines use this component's members and must not resume once it is gone.
    StopAllRoutines();
}

} // namespace vt
