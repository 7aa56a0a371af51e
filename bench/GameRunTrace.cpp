// The game run's trace of drawn frames and its account of the slowest ones.
#include "GameRun.h"

namespace vt::bench::gamerun {

// Writes one F line to the trace for each call, with a W line before it when kinds are left out
// and D lines after it when draws were tallied. The frame's own times come from back() of frames
// and frameCpu, so both must already hold this frame's entry; the number printed is frames.size()
// - 1, so the first frame is 0.
void GameRun::Trace(App& a)
{
    const double ms = frames.back();
    const double cpuMs = frameCpu.back();
    const double logicMs = std::chrono::duration<double, std::milli>(logicEnd - frameStart).count();
    int ti = 0, tj = 0;
    if (AsyncLoadManager* s = world().FindObjectOfType<AsyncLoadManager>()) {
        ti = s->GetCurrentIIndex();
        tj = s->GetCurrentJIndex();
    }
    // Zeros stand in when there is no plane or level manager, and camera starts at -1, so the F
    // line keeps the same fields whatever the scene holds.
    Vec3 p(0), vel(0);
    float sea = 0, below = 0, speedLevel = 0;
    if (PlaneEngine* e = world().FindObjectOfType<PlaneEngine>()) {
        p = e->transform().position();
        vel = e->GetVelocity();
        sea = e->GetSeaLevelAltitude();
        below = float(e->GetAltitide());
    }
    if (LevelManager* level = LevelManager::InstanceOrNull())
        if (level->GetGameTimeManager())
            speedLevel = level->GetGameTimeManager()->GetSpeedLevel();
    int camera = -1;
    Vec3 cp(0);
    if (CameraManager* cameras = world().FindObjectOfType<CameraManager>()) {
        camera = cameras->GetIntCurrentCamera();
        if (Transform* t = cameras->GetActiveCameraTransform())
            cp = t->position();
    }
    // The same picture drawn again, the quickest of the tries: what it costs on a quiet machine.
    double again = 0, againCpu = 0;
    // Finish is called inside the timed span, so the time it takes counts as part of the picture.
    // The first try sets both figures outright, because a minimum against the starting 0 would
    // stay 0. With traceRepeat at 0 nothing is drawn again and the line shows 0.
    for (int k = 0; k < traceRepeat; ++k) {
        const auto t0 = Clock::now();
        const double c0 = ProcessCpuMs();
        a.DrawNow();
        a.renderer()->Finish();
        again = k == 0 ? Since(t0) : std::min(again, Since(t0));
        againCpu = k == 0 ? ProcessCpuMs() - c0 : std::min(againCpu, ProcessCpuMs() - c0);
    }
    // Then again without each kind of draw in turn: what each adds to the picture.
    std::string without;
    // The probe is set for one kind, its pictures are timed, and the probe comes off before the
    // next kind. std::max makes at least one picture even when traceRepeat is 0, so each kind gets
    // a figure: its name, the least wall time and the least processor time.
    for (const std::string& kind : traceWithout) {
        leaveOut.kind = kind;
        a.renderer()->SetDrawProbe(&leaveOut);
        double best = 0, bestCpu = 0;
        for (int k = 0; k < std::max(1, traceRepeat); ++k) {
            const auto t0 = Clock::now();
            const double c0 = ProcessCpuMs();
            a.DrawNow();
            a.renderer()->Finish();
            best = k == 0 ? Since(t0) : std::min(best, Since(t0));
            bestCpu = k == 0 ? ProcessCpuMs() - c0 : std::min(bestCpu, ProcessCpuMs() - c0);
        }
        a.renderer()->SetDrawProbe(nullptr);
        char text[128];
        std::snprintf(text, sizeof text, " -%s %.1f %.1f", kind.c_str(), best, bestCpu);
        without += text;
    }
    if (!traceWithout.empty()) {
        // The last picture drawn whole, for the counts below.
        a.DrawNow();
        a.renderer()->Finish();
        std::fprintf(trace, "W%s\n", without.c_str());
    }
    const RenderStats& st = a.renderer()->stats();
    std::fprintf(
        trace,
        "F %zu t %.2f ms %.1f logic %.1f tile %d %d pos %.0f %.0f %.0f sea %.0f below %.0f kmh %.0f "
        "speed %.0f cam %d campos %.0f %.0f %.0f calls %d tris %d drawn %d culled %d again %.1f cpu %.1f "
        "againcpu %.1f\n",
        frames.size() - 1, a.world().time.time, ms, logicMs, ti, tj, p.x, p.y, p.z, sea, below,
        glm::length(vel) * PlaneEngine::kUnitsToKmh, speedLevel, camera, cp.x, cp.y, cp.z, st.drawCalls,
        st.triangles, st.renderersDrawn, st.renderersCulled, again, cpuMs, againCpu);
    // The probe was put on at the end of an earlier call, so the tally holds draws made since
    // then. It is taken off before the list is read. The total covers all kinds, though at most 25
    // are listed.
    if (drawsNext) {
        a.renderer()->SetDrawProbe(nullptr);
        drawsNext = false;
        double total = 0;
        auto all = TakeRankedDraws(total);
        std::fprintf(trace, "D total %.1f ms in %zu kinds\n", total, all.size());
        for (size_t k = 0; k < std::min<size_t>(25, all.size()); ++k)
            std::fprintf(trace, "D %7.2f ms %5d calls %8ld tris  %s\n", all[k].second.ms, all[k].second.calls,
                         all[k].second.triangles, all[k].first.c_str());
    }
    // With traceDrawsEvery at 10, the tenth call puts the probe on and the eleventh prints the D
    // lines. This step comes after the printing above so that a value of 1 also works: each call
    // prints what was gathered, then starts the next tally.
    if (traceDrawsEvery > 0 && ++tracedFrames % traceDrawsEvery == 0) {
        a.renderer()->SetDrawProbe(&tally);
        drawsNext = true;
    }
}

// Moves the tally into a list with the dearest kind first and leaves the tally empty, so a second
// call without new draws returns nothing. totalMs is overwritten, whatever the caller had in it.
std::vector<std::pair<std::string, GameRun::DrawTally::Entry>> GameRun::TakeRankedDraws(double& totalMs)
{
    std::vector<std::pair<std::string, DrawTally::Entry>> all(tally.byName.begin(), tally.byName.end());
    tally.byName.clear();
    std::sort(all.begin(), all.end(), [](auto& x, auto& y) { return x.second.ms > y.second.ms; });
    totalMs = 0;
    for (auto& [k, e] : all)
        totalMs += e.ms;
    return all;
}

// Takes the world's probe off and ends probing even when there are no records to tell of.
void GameRun::TellWorst(size_t count)
{
    world().SetProbe(nullptr);
    probing = false;
    if (records.empty())
        return;
    // Indices are sorted, not the records themselves, so an index still serves as the frame's
    // number in the printout.
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return records[a].ms > records[b].ms; });
    // A hundredth of the frames, rounded down, but at least one: 250 records give 2, and 40 give
    // 1. This also keeps the divisions below from dividing by zero.
    const size_t over = std::max<size_t>(1, records.size() / 100);
    std::vector<size_t> worst(order.begin(), order.begin() + std::min(count, order.size()));
    // Back into the order they were played: if the slowest are 90, 12 and 40, they print as 12,
    // 40, 90.
    std::sort(worst.begin(), worst.end());
    std::fprintf(stderr, "game: the %zu slowest of %zu frames:\n", worst.size(), records.size());
    for (size_t i : worst) {
        const FrameRecord& r = records[i];
        std::fprintf(
            stderr,
            "  frame %zu: %.1f ms, logic %.1f (%d steps), draw %.1f%s (%d calls, %d triangles; uploaded "
            "%d meshes, %d textures, %.0f kB, %d programs)\n",
            i, r.ms, r.logicMs, r.steps, r.drawMs, r.drawn ? "" : " undrawn", r.drawCalls, r.triangles,
            int(r.uploads.meshes), int(r.uploads.textures), double(r.uploads.bytes) / 1024,
            int(r.uploads.programs));
        for (auto& [what, ms] : r.pieces)
            std::fprintf(stderr, "      %6.2f %s\n", ms, what.c_str());
    }
    // What the slowest hundredth spent, a frame, against the median frame's.
    std::map<std::string, double> slow;
    double slowLogic = 0, slowDraw = 0, slowSteps = 0;
    // Each frame adds its share of the average. A piece that a frame lacks counts as 0 there, so 6
    // ms in one of two slow frames shows as 3 ms. The steps are made double first, as whole-number
    // division would lose the fraction.
    for (size_t k = 0; k < over; ++k) {
        const FrameRecord& r = records[order[k]];
        slowLogic += r.logicMs / over;
        slowDraw += r.drawMs / over;
        slowSteps += double(r.steps) / over;
        for (auto& [what, ms] : r.pieces)
            slow[what] += ms / over;
    }
    // The order runs from slowest to fastest, so with an even count this is the faster of the
    // middle two: of 4 frames, the third slowest.
    const FrameRecord& mid = records[order[order.size() / 2]];
    std::fprintf(stderr,
                 "game: the slowest %zu frames average logic %.1f ms (%.1f steps), draw %.1f ms; the "
                 "median frame logic %.1f (%d steps), draw %.1f\n",
                 over, slowLogic, slowSteps, slowDraw, mid.logicMs, mid.steps, mid.drawMs);
    // The map is ordered by name, so its entries are copied out to be ranked by time.
    std::vector<std::pair<std::string, double>> ranked(slow.begin(), slow.end());
    std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.second > b.second; });
    for (size_t k = 0; k < std::min<size_t>(12, ranked.size()); ++k)
        std::fprintf(stderr, "      %6.2f %s\n", ranked[k].second, ranked[k].first.c_str());
}

/// A few pictures of the scene as it stands, each draw finished and timed, the times a picture.
void GameRun::TellSceneDraws(const char* name)
{
    constexpr int pictures = 5;
    if (!app->renderer())
        return;
    // Trace gathers into this same tally, so what is left in it must go before these pictures are
    // counted.
    tally.byName.clear();
    app->renderer()->SetDrawProbe(&tally);
    for (int k = 0; k < pictures; ++k) {
        app->DrawNow();
        app->renderer()->Finish();
    }
    app->renderer()->SetDrawProbe(nullptr);
    double total = 0;
    auto all = TakeRankedDraws(total);
    std::fprintf(stderr, "draws %s: %.2f ms a picture in %zu kinds\n", name, total / pictures, all.size());
    // Calls and triangles are divided as whole numbers: 12 calls over the 5 pictures show as 2,
    // and fewer than 5 show as 0.
    for (size_t k = 0; k < std::min<size_t>(25, all.size()); ++k)
        std::fprintf(stderr, "draws %s %7.2f ms %4d calls %8ld tris  %s\n", name, all[k].second.ms / pictures,
                     all[k].second.calls / pictures, all[k].second.triangles / pictures,
                     all[k].first.c_str());
}

} // namespace vt::bench::gamerun
