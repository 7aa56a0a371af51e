/*
 * Signs in to the game services and sends unlocks there one at a time. SumbitAchievement marks an
 * achievement and queues a copy, ReportNext sends the front one, and its answer starts the next,
 * so no two reports are under way together. The login flag gates submissions: a successful sign-in
 * sets it, and an answer that demands a new sign-in clears it. Callbacks hold a handle, since the
 * manager may be gone when they run.
 */
#include "game/services/AchievementsManager.h"

#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AchievementToast.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/OnlineServices.h"
#include "online/GameServicesClient.h"

namespace vt {

namespace {

// The order must match AchievementName value for value: TextOf uses the enum's number as the index
// and does not compare the name stored in the row.
const AchievementText kTexts[] = {
    {AchievementName::achievement_trying_new_things, TextIds::TryingNewThings, TextIds::TryingNewThingsGoal},
    {AchievementName::achievement_trainee, TextIds::Trainee, TextIds::TraineeGoal},
    {AchievementName::achievement_second_officer, TextIds::SecondOfficer, TextIds::SecondOfficerGoal},
    {AchievementName::achievement_senior_first_officer, TextIds::SeniorFirstOfficer,
     TextIds::SeniorFirstOfficerGoal},
    {AchievementName::achievement_dedicated, TextIds::Dedicated, TextIds::DedicatedGoal},
    {AchievementName::achievement_flying_is_my_calling, TextIds::FlyingIsMyCalling,
     TextIds::FlyingIsMyCallingGoal},
    {AchievementName::achievement_i_like_planes, TextIds::ILikePlanes, TextIds::ILikePlanesGoal},
    {AchievementName::achievement_first_officer, TextIds::FirstOfficer, TextIds::FirstOfficerGoal},
    {AchievementName::achievement_be_there_in_a_flash, TextIds::BeThereInAFlash,
     TextIds::BeThereInAFlashGoal},
    {AchievementName::achievement_captain, TextIds::Captain, TextIds::CaptainGoal},
    {AchievementName::achievement_putting_in_the_hours, TextIds::PuttingInTheHours,
     TextIds::PuttingInTheHoursGoal},
    {AchievementName::achievement_senior_captain, TextIds::SeniorCaptain, TextIds::SeniorCaptainGoal},
};

// Milestones of the mission-complete popup, in the order it tests them.
struct JobMilestone {
    int jobs;
    AchievementName name;
};
constexpr JobMilestone kJobMilestones[] = {
    {3, AchievementName::achievement_trainee},
    {10, AchievementName::achievement_second_officer},
    {20, AchievementName::achievement_senior_first_officer},
    {50, AchievementName::achievement_dedicated},
    {100, AchievementName::achievement_flying_is_my_calling},
};
// A million kilometres, as the achievement says: some five hundred long missions.
constexpr double kSeniorCaptainKm = 1000000;
constexpr int kFirstOfficerLevel = 5;
constexpr int kCaptainLevel = 10;
constexpr double kFullProgress = 100; // percent

} // namespace

const AchievementText& TextOf(AchievementName name)
{
    return kTexts[static_cast<int>(name)];
}

std::vector<AchievementName> MissionCompleteAchievements(int jobsDone, int xpLevel, double flewDistanceKm)
{
    std::vector<AchievementName> out;
    // Job counts are tested for equality: a count that passed a milestone elsewhere unlocks nothing.
    for (auto& m : kJobMilestones)
        if (jobsDone == m.jobs)
            out.push_back(m.name);
    if (flewDistanceKm >= kSeniorCaptainKm)
        out.push_back(AchievementName::achievement_senior_captain);
    // Levels are tested with "at least", so they come back after every later job too;
    // SumbitAchievement drops the repeats. For example, 20 jobs at level 10 over a short distance
    // give senior_first_officer, first_officer and captain.
    if (xpLevel >= kFirstOfficerLevel)
        out.push_back(AchievementName::achievement_first_officer);
    if (xpLevel >= kCaptainLevel)
        out.push_back(AchievementName::achievement_captain);
    return out;
}

AchievementsManager::AchievementsManager()
{
    // Every enum value gets an entry, and the id sent to the service is the value's own name as
    // text, so renaming a value also changes its id.
    for (int i = 0; i < EnumCount<AchievementName>(); ++i) {
        auto name = static_cast<AchievementName>(i);
        achievementsList.push_back({name, ToString(name), false});
    }
}

online::GameServicesClient& AchievementsManager::Services()
{
    // Made on first use and then shared, so sign-in, reports and screens work on the same client
    // until OnDestroy drops it.
    if (!client)
        client = std::make_unique<online::GameServicesClient>(ServicesHttp(world()));
    return *client;
}

// Defined here because the header only declares GameServicesClient, and unique_ptr needs the
// complete type to delete it.
AchievementsManager::~AchievementsManager() = default;

void AchievementsManager::OnDestroy()
{
    client.reset();
}

void AchievementsManager::Initialize()
{
    Log::Debug("game services: debug log on");
    LogiInServices();
}

void AchievementsManager::LogiInServices()
{
    if (pending)
        return;
    // Set before the call, so that an answer arriving at once clears it rather than being
    // overwritten; until then further sign-ins are turned away.
    pending = true;
    Handle<AchievementsManager> self = this;
    Services().SignIn([self](const online::ServiceResult& r) {
        AchievementsManager* am = self.Get();
        if (!am)
            return;
        am->pending = false;
        if (r.ok) {
            am->login = true;
            Log::Info("game services: signed in as {}", am->Services().playerName());
        } else {
            Log::Info("game services: not signed in: {}", r.error);
        }
    });
}

void AchievementsManager::SumbitAchievement(AchievementName name)
{
    // Nothing is marked while signed out, so the same unlock can be submitted again after a
    // sign-in.
    if (!login)
        return;
    for (auto& a : achievementsList) {
        if (a.name != name || a.achivementComplete)
            continue;
        // Marked when queued, not when answered, so a second submission in the meantime adds no
        // duplicate.
        a.achivementComplete = true;
        reports.push_back(a);
    }
    ReportNext();
}

void AchievementsManager::ReportNext()
{
    if (reporting || reports.empty())
        return;
    // Copied out, because pop_front destroys the queued element while its id and name are still
    // needed.
    Achievement a = reports.front();
    reports.pop_front();
    reporting = true;
    Handle<AchievementsManager> self = this;
    Services().ReportAchievement(
        a.idGoogle, kFullProgress, [self, name = a.name](const online::ServiceResult& r) {
            AchievementsManager* am = self.Get();
            if (!am)
                return;
            am->reporting = false;
            // Clearing login stops new submissions only; reports already queued still go out, as
            // ReportNext does not look at it.
            if (r.signInAgain())
                am->login = false; // the session ran out: the next screen button signs in again
            // An answer without the "new" field counts as already known to the service and shows
            // no toast.
            if (!r.ok)
                Log::Debug("achievement {} not reported: {}", ToString(name), r.error);
            else if (r.body.value("new", false))
                AchievementToast::Show(am->world(), TextLoaderManager::GetText(TextOf(name).title));
            // Runs after failures too, so one failed report does not hold up the rest. The
            // reporting flag must be cleared first, or this call would return at once.
            am->ReportNext();
        });
}

// Unlike unlocks, events are neither queued nor limited to once a run, and the null callback means
// their answers are not looked at.
void AchievementsManager::SubmitEvent(AchievementName name, uint32_t value)
{
    if (!login)
        return;
    for (auto& a : achievementsList)
        if (a.name == name)
            Services().IncrementEvent(a.idGoogle, value, nullptr);
}

void AchievementsManager::ShowAchievements()
{
    // When signed out, this press only starts a sign-in; the screen opens on a later press, once
    // login is set.
    if (login)
        AchievementsScreen::Open(world(), *this);
    else
        LogiInServices();
}

} // namespace vt
