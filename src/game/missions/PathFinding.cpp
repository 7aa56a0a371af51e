/*
 * Turns a waypoint graph into a drawn ground route and answers questions about that line.
 * Initialize creates the line, and SetPointsList must supply a holder before NavigateTo does
 * anything. NavigateTo runs Search, which leaves its result in currentPath; Draw then copies it
 * into drawnRoute and the line renderer, whose points PointAhead reads. Scores and back links live
 * in the Waypoint components themselves, so each search overwrites those of the one before.
 */
#include "game/missions/PathFinding.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/missions/Waypoint.h"

namespace vt {

namespace {
constexpr double kAheadDegrees = 70;  // a first waypoint must lie within this of the nose
constexpr double kPassedRadiusSq = 5; // a waypoint this close (squared units) counts as passed
constexpr int kRetries = 2;           // further searches after a failed one, counted from 0
const char* const kGuideLine = "LineRendererGuidance";

bool IsServicePointName(const std::string& name)
{
    // The last test is a prefix match, so it accepts both TakeOff_1 and TakeOff_2.
    return name == "SelectMission" || name == "MissionComplete" || name.rfind("TakeOff", 0) == 0;
}
} // namespace

void PathFinding::Initialize()
{
    Object* line = Resources::Instantiate(kGuideLine, Vec3(0), Q::Euler(90, 0, 0));
    // If the prefab cannot be instantiated, a bare object with a LineRenderer takes its place.
    if (!line) {
        line = world().CreateObject(kGuideLine);
        line->AddComponent<LineRenderer>();
    }
    lineRenderer = line->GetComponent<LineRenderer>();
    if (auto* lr = lineRenderer.Get())
        lr->SetPositionCount(0);
}

void PathFinding::SetPointsList(Transform* pointsList)
{
    // A null list drops the holder, and NavigateTo then returns at once.
    pointsHolder = pointsList ? &pointsList->object() : nullptr;
    if (!pointsList)
        return;
    auto take = [&](Handle<Waypoint>& slot, const std::string& name) {
        if (Object* child = pointsList->object().FindChild(name))
            if (auto* w = child->GetComponent<Waypoint>())
                slot = w;
    };
    take(selectMissionWaypoint, ToString(ServicesPointType::SelectMission));
    take(levelCompleteWaypoint, ToString(ServicesPointType::MissionComplete));
    take(takeoffFirstWaypoint, ToString(ServicesPointType::TakeOff) + "_1");
    take(takeoffSecondWaypoint, ToString(ServicesPointType::TakeOff) + "_2");
}

std::vector<Waypoint*> PathFinding::Waypoints() const
{
    std::vector<Waypoint*> out;
    if (Object* holder = pointsHolder.Get())
        for (Transform* child : holder->transform.Children())
            if (auto* w = child->object().GetComponent<Waypoint>())
                out.push_back(w);
    return out;
}

// Picks the nearest waypoint within 70 degrees either side of the nose that is not the last one
// passed. With waypoints at 10 (behind), 15 (ahead, last passed) and 20 (ahead), it returns the
// one at 20. If none qualifies it falls back to the nearest of all, so the result is null only
// when there are no waypoints. It overwrites each waypoint's distance, the field Search uses for
// route lengths.
Waypoint* PathFinding::FindClosestWaypoint(const Transform& target)
{
    std::vector<Waypoint*> all = Waypoints();
    if (all.empty())
        return nullptr;
    const Vec3 at = target.position();
    for (Waypoint* w : all)
        w->distance = float(glm::length(w->transform().position() - at));
    std::stable_sort(all.begin(), all.end(),
                     [](Waypoint* a, Waypoint* b) { return a->distance < b->distance; });
    for (Waypoint* w : all) {
        double angle = V3::SignedAngle(target.forward(), w->transform().position() - at, V3::Up);
        if (angle >= -kAheadDegrees && angle <= kAheadDegrees && w != lastWaypointSeen.Get())
            return w;
    }
    return all.front();
}

// Squared lengths are compared, so the radius is about 2.24 units. Service points are not
// remembered, so a search does not refuse one as already passed. If several waypoints are in range
// the last in child order wins; if none is, the earlier memory stays.
void PathFinding::CheckLastCheckpoint(const Transform& startPos)
{
    const Vec3 at = startPos.position();
    for (Waypoint* w : Waypoints()) {
        Vec3 d = w->transform().position() - at;
        if (glm::dot(d, d) <= kPassedRadiusSq && !IsServicePointName(w->object().name()))
            lastWaypointSeen = w;
    }
}

void PathFinding::Search(Transform& startPos, ServicesPointType destinationPos)
{
    currentPath = {};
    Waypoint* closest = FindClosestWaypoint(startPos);
    // Runs after the choice above, so a waypoint just reached can be both closest and last seen.
    // The start's only link is then refused, the search fails, and the repeat in NavigateTo can
    // choose another waypoint.
    CheckLastCheckpoint(startPos);
    Waypoint* start = startPos.object().GetComponent<Waypoint>();
    if (!start)
        start = startPos.object().AddComponent<Waypoint>();
    // The component stays on the aircraft between calls, so its old link must go. With a single
    // link, every route enters the graph through the closest waypoint.
    start->neighbors.clear();
    if (closest)
        start->neighbors.push_back(closest);
    start->previous = nullptr;
    start->distance = 0;

    Waypoint* target = nullptr;
    switch (destinationPos) {
    case ServicesPointType::MissionComplete: target = levelCompleteWaypoint.Get(); break;
    case ServicesPointType::TakeOff: {
        target = takeoffFirstWaypoint.Get();
        // The nearer of the two take-off points in a straight line wins; the first keeps a tie.
        Waypoint* second = takeoffSecondWaypoint.Get();
        const Vec3 at = startPos.position();
        if (second && (!target || glm::length(second->transform().position() - at) <
                                      glm::length(target->transform().position() - at)))
            target = second;
        break;
    }
    default: target = selectMissionWaypoint.Get(); break;
    }
    if (!target)
        return;

    const Vec3 goal = target->transform().position();
    // Ordered by key, so begin() is the most promising waypoint. openSet mirrors the members for
    // lookup by pointer.
    std::map<float, Waypoint*> open{{0.0f, start}};
    std::set<Waypoint*> openSet{start}, closed;
    int lastSeenCount = 0;
    Waypoint* lastSeen = lastWaypointSeen.Get();
    bool found = false;
    while (!open.empty()) {
        Waypoint* current = open.begin()->second;
        open.erase(open.begin());
        openSet.erase(current);
        closed.insert(current);
        if (current == target) {
            found = true;
            break;
        }
        for (const Handle<Waypoint>& link : current->neighbors) {
            Waypoint* n = link.Get();
            if (!n)
                continue;
            // A waypoint already queued or expanded keeps the predecessor and distance it was
            // given first.
            if (closed.count(n) || openSet.count(n)) {
                if (n == lastSeen)
                    ++lastSeenCount;
                continue;
            }
            // Refused once per search, not barred: it is neither queued nor closed here, so a
            // later link can still bring it in.
            if (n == lastSeen && lastSeenCount == 0) {
                ++lastSeenCount;
                continue;
            }
            n->previous = current;
            n->distance = current->distance +
                          float(glm::length(n->transform().position() - current->transform().position()));
            // Length so far plus the straight line to the goal: 30 units travelled and 40
            // remaining give a key of 70.
            float key = n->distance + float(glm::length(n->transform().position() - goal));
            // A map holds one entry per key. If the key is taken, n stays out of openSet too, so
            // another link may still queue it.
            if (open.emplace(key, n).second)
                openSet.insert(n);
        }
    }
    if (!found)
        return;
    // Walk back from the target; the start ends up on top.
    for (Waypoint* w = target; w; w = w->previous.Get()) {
        currentPath.push(w);
        if (w == start)
            break;
    }
}

void PathFinding::NavigateTo(Transform& startPos, ServicesPointType destinationPos)
{
    if (!pointsHolder)
        return;
    Search(startPos, destinationPos);
    // countPaths passes through 0, 1 and 2, so at most three searches follow the first.
    while (currentPath.empty() && countPaths < kRetries + 1) {
        ++countPaths;
        Search(startPos, destinationPos);
    }
    countPaths = 0;
    // Also runs after failure: the empty path then replaces the previous route.
    Draw();
}

void PathFinding::Draw()
{
    drawnRoute.clear();
    // A stack is read by popping, so a copy is consumed and currentPath stays whole.
    std::stack<Waypoint*> copy = currentPath;
    std::vector<Vec3> points;
    while (!copy.empty()) {
        Waypoint* w = copy.top();
        copy.pop();
        drawnRoute.push_back(w);
        points.push_back(w->transform().position() + Vec3(0, kLineLift, 0));
    }
    if (auto* lr = lineRenderer.Get())
        lr->SetPositions(std::move(points));
}

bool PathFinding::PointAhead(const Vec3& from, double ahead, Vec3& point) const
{
    const LineRenderer* lr = lineRenderer.Get();
    if (!lr || lr->positionCount() < 2)
        return false;
    // The first point is where the aircraft stood when the way was drawn; the way itself runs
    // through the waypoints after it.
    const std::vector<Vec3>& p = lr->positions;
    auto flat = [](Vec3 v) { return Vec3(v.x, 0, v.z); };
    const Vec3 at = flat(from);
    size_t best = 1;
    double bestT = 0, bestD = std::numeric_limits<double>::infinity();
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        Vec3 a = flat(p[i]), b = flat(p[i + 1]);
        Vec3 ab = b - a;
        double len2 = glm::dot(ab, ab);
        // Position along the segment, clamped to its ends; a zero-length segment takes 0 rather
        // than dividing by zero. With a = (0, 0), b = (10, 0) and at = (4, 3) on the ground, t =
        // 40 / 100 = 0.4 and d = 3.
        double t = len2 > 0 ? std::clamp(glm::dot(at - a, ab) / len2, 0.0, 1.0) : 0;
        double d = glm::distance(at, a + ab * t);
        if (d < bestD) {
            bestD = d;
            best = i;
            bestT = t;
        }
    }
    // With two points the loop above never ran, and p[best + 1] below would be out of range.
    if (p.size() == 2) {
        point = p[1];
        return true;
    }
    Vec3 here = p[best] + (p[best + 1] - p[best]) * bestT;
    double left = ahead;
    for (size_t i = best; i + 1 < p.size(); ++i) {
        Vec3 next = p[i + 1];
        double len = glm::distance(flat(here), flat(next));
        // Lengths are measured flat, but the point is interpolated with its height. Starting 4
        // along a segment of 10 with ahead = 8, 6 are used up there and the remaining 2 come from
        // the next segment.
        if (len >= left) {
            point = here + (next - here) * (left / len);
            return true;
        }
        left -= len;
        here = next;
    }
    // The distance asked for runs past the end of the line, so the answer stops at its last point.
    point = p.back();
    return true;
}

void PathFinding::StopFindPath()
{
    if (auto* lr = lineRenderer.Get())
        lr->SetPositionCount(0);
    drawnRoute.clear();
}

void PathFinding::OnDestroy()
{
    // The line is an object of its own, made in Initialize, so it is destroyed explicitly.
    if (auto* lr = lineRenderer.Get())
        world().Destroy(&lr->object());
}

} // namespace vt
