// The world's routines and delayed calls (declared in World.h).
#include "engine/io/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldTimers.h"

namespace vt {

using detail::Timed;

// ---- routines ----

void World::StartRoutine(Component* owner, const std::string& name, Routine routine)
{
    // The handle is now this function's to look after: it is either destroyed on refusal or stored
    // in the routine's stack.
    auto h = routine.Release();
    if (!h)
        return;
    if (!owner || !owner->IsAlive() || !owner->object().activeInHierarchy()) {
        h.destroy();
        Log::Warn("routine '{}' could not start: its object is inactive", name);
        return;
    }
    auto r = std::make_unique<RunningRoutine>();
    r->owner = owner;
    // Lets later passes see that the owner has ended without following the owner pointer.
    r->life = owner->LifeToken();
    r->name = name;
    r->stack.push_back(h);
    // Stays valid if the routine starts others and the vector reallocates, because only the
    // unique_ptrs move.
    RunningRoutine* raw = r.get();
    routines.push_back(std::move(r));
    // Runs at once up to its first wait: resume it by hand.
    Resume(*raw);
}

// Only marks, so a routine may stop itself or others while the list is being walked; TickRoutines
// removes them. Every routine of that owner with that name is stopped.
void World::StopRoutine(const Component* owner, const std::string& name)
{
    for (auto& r : routines)
        if (r->owner == owner && r->name == name)
            r->stopped = true;
}

void World::StopAllRoutines(const Component* owner)
{
    for (auto& r : routines)
        if (r->owner == owner)
            r->stopped = true;
}

void World::StopAllRoutinesOf(const Object* object)
{
    // The life must be tested first, as the owner may no longer be there to ask for its object.
    for (auto& r : routines)
        if (!r->life.expired() && &r->owner->object() == object)
            r->stopped = true;
}

bool World::IsRoutineRunning(const Component* owner, const std::string& name) const
{
    // A finished routine stays listed until the next sweep, but Resume has marked it stopped, so
    // it doesn't count.
    for (auto& r : routines)
        if (r->owner == owner && r->name == name && !r->stopped && !r->life.expired())
            return true;
    return false;
}

/// Runs a routine up to its next wait, into the routines it starts and back out of them.
void World::Resume(RunningRoutine& r)
{
    // Keeps the sweep in TickRoutines from erasing this entry while its coroutine is executing.
    r.running = true;
    for (;;) {
        // The top of the stack is the innermost routine. If A waits for B, B is pushed and resumed
        // at once; when B is done it is popped and A goes on in the same pass, so nesting costs no
        // extra frame.
        auto top = r.stack.back();
        top.resume();
        auto& p = top.promise();
        if (p.error) {
            try {
                // Rethrown only to get at the message. An error in an inner routine ends the whole
                // stack; the outer ones are not resumed.
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                detail::CountCaughtError();
                Log::Error("exception in routine '{}': {}", r.name, e.what());
            }
            r.stopped = true;
            break;
        }
        if (top.done()) {
            // The promise goes with the coroutine, so p must not be used past this point.
            top.destroy();
            r.stack.pop_back();
            if (r.stack.empty()) {
                r.stopped = true;
                break;
            }
            continue;
        }
        if (p.child) {
            // Taking the child out leaves the field empty, so it isn't pushed again when the
            // parent next suspends.
            r.stack.push_back(std::exchange(p.child, {}));
            continue;
        }
        // The two waits use different clocks: at time scale 0.5, a wait of 2 takes 4 real seconds
        // as Seconds and 2 as SecondsRealtime. Other kinds need no deadline.
        if (p.wait.kind == Wait::Kind::Seconds)
            r.deadline = time.time + p.wait.amount;
        else if (p.wait.kind == Wait::Kind::SecondsRealtime)
            r.deadline = time.unscaledTime + p.wait.amount;
        break;
    }
    r.running = false;
}

// phase: 0 frame, 1 physics step, 2 end of frame
void World::TickRoutines(int phase)
{
    // Routines started during this pass have already run to their first wait inside StartRoutine,
    // so they are left for the next pass.
    size_t n = routines.size();
    for (size_t i = 0; i < n && i < routines.size(); ++i) {
        RunningRoutine* r = routines[i].get();
        if (r->stopped || r->life.expired() || r->stack.empty())
            continue;
        auto& w = r->stack.back().promise().wait;
        bool ready = false;
        switch (w.kind) {
        case Wait::Kind::NextFrame: ready = phase == 0; break;
        // Checked once a frame: a wait of 0.5 begun at 10.0, with frames at 10.2, 10.4 and 10.6,
        // ends at 10.6.
        case Wait::Kind::Seconds: ready = phase == 0 && time.time >= r->deadline; break;
        case Wait::Kind::SecondsRealtime: ready = phase == 0 && time.unscaledTime >= r->deadline; break;
        case Wait::Kind::FixedStep: ready = phase == 1; break;
        case Wait::Kind::EndOfFrame: ready = phase == 2; break;
        case Wait::Kind::Until:
            if (phase == 0) {
                try {
                    // A missing predicate counts as fulfilled. One that throws a std::exception
                    // stops the routine, so it isn't asked again every frame.
                    ready = !w.predicate || w.predicate();
                } catch (const std::exception& e) {
                    detail::CountCaughtError();
                    Log::Error("exception in the wait of routine '{}': {}", r->name, e.what());
                    r->stopped = true;
                }
            }
            break;
        }
        // stopped is read again because the predicate may have stopped this very routine.
        if (!ready || r->stopped)
            continue;
        Timed(probe, "routine", r->name.c_str(), r->owner, [&] { Resume(*r); });
    }
    std::erase_if(routines, [](auto& r) { return (r->stopped || r->life.expired()) && !r->running; });
}

// ---- delayed calls ----

void World::Invoke(Component* owner, const std::string& name, double delay, double interval,
                   std::function<void()> call)
{
    // The owner must not be null; it is asked for its life token straight away.
    auto c = std::make_unique<PendingCall>();
    c->owner = owner;
    c->life = owner->LifeToken();
    c->name = name;
    // A negative delay counts as none. A call with no delay made in Update runs in the same frame,
    // as TickInvokes comes later; made in LateUpdate, it waits for the next.
    c->due = time.time + std::max(0.0, delay);
    c->interval = interval;
    c->call = std::move(call);
    calls.push_back(std::move(c));
}

// A null name cancels all of the owner's calls. Entries are only marked, so a call may cancel
// itself while TickInvokes is walking the list.
void World::CancelInvoke(const Component* owner, const std::string* name)
{
    for (auto& c : calls)
        if (c->owner == owner && (!name || c->name == *name))
            c->cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string& name) const
{
    for (auto& c : calls)
        if (c->owner == owner && c->name == name && !c->cancelled && !c->life.expired())
            return true;
    return false;
}

void World::TickInvokes()
{
    // Calls added by the ones run here wait for the next frame, even without a delay.
    size_t n = calls.size();
    for (size_t i = 0; i < n && i < calls.size(); ++i) {
        PendingCall* c = calls[i].get();
        if (c->cancelled || c->life.expired() || time.time < c->due)
            continue;
        // Counted from the due time and not from now, so repeats don't drift: due at 5 with an
        // interval of 1 and run at 5.3, the next is due at 6. A single call is marked before it
        // runs, so IsInvoking no longer counts it and it may schedule itself afresh.
        if (c->interval > 0)
            c->due += c->interval;
        else
            c->cancelled = true;
        auto fn = c->call; // the call may cancel or add calls
        Timed(probe, "invoke", c->name.c_str(), c->owner, [&] { Guard(c->name.c_str(), fn); });
    }
    std::erase_if(calls, [](auto& c) { return c->cancelled || c->life.expired(); });
}

} // namespace vt
