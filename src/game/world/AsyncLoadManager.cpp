/*
 * Keeps a block of three by three map tiles loaded around the flown position and fills the
 * airports on them. Flight is played by moving the tile holder the opposite way; UpdateParent
 * turns the holder's offset into a tile index, and a changed index leads through ConstructMap to
 * LoadPass, which drops far tiles and loads new ones. InitAsyncManager has to come first, as it
 * creates the holder and sets the origin tile that positions are measured from. Airport records
 * pass through one shared member, read and placed one airport at a time.
 */
#include "game/world/AsyncLoadManager.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GeneralFunctions.h"
#include "game/core/SettingsManager.h"

namespace vt {

namespace {

// Supplies the last part of a collider's name in LoadCollider; a layer outside the four listed
// reads as "Default".
const char* LayerName(int layer)
{
    switch (layer) {
    case CustomLayerNames::Low: return "Low";
    case CustomLayerNames::Medium: return "Medium";
    case CustomLayerNames::High: return "High";
    case CustomLayerNames::Props: return "Props";
    default: return "Default";
    }
}

} // namespace

// Only the template's name uses wrapped indexes. The records in mapList keep the unwrapped ones,
// so two places that share a template still count as different tiles.
std::string AsyncLoadManager::TileTemplate(int i, int j)
{
    return "Map/A_" + std::to_string(MapGrid::Wrap(i, iMapLength)) + "_" +
           std::to_string(MapGrid::Wrap(j, jMapLength));
}

// Takes the part between the first two underscores: "Airport_North_2" and "Airport_North" both
// give "North". A name with no underscore gives an empty string.
std::string AsyncLoadManager::AirportNameOf(const std::string& childName)
{
    const size_t first = childName.find('_');
    if (first == std::string::npos)
        return "";
    const size_t second = childName.find('_', first + 1);
    return childName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void AsyncLoadManager::InitAsyncManager(const CheckpointInformation& checkpoint,
                                        const AirportProperties& airports)
{
    // Chosen once here, while LoadTile reads the quality level for each tile; a change between
    // High and Medium reaches the cloud beds only after another init.
    bedCloudsPath = QualitySettings::Level() == QualityLevel::High ? HeavyBedClouds : OptimizedBedClouds;
    airportProperties = airports;
    mapList.clear();
    // Immediate, so that the old holder and the tiles under it are gone before new ones are made.
    // The ground frame below must then be pointed at the new holder.
    if (Object* old = mapParent.Get())
        world().DestroyImmediate(old);
    Object* holder = world().CreateObject("TileHolder");
    mapParent = holder;
    // The ground hangs under the holder: moving it moves every collider at no cost.
    PhysicsWorld::Of(world()).SetGroundFrame(&holder->transform);
    // The origin tile lies at the holder's local zero. LoadTile places tiles by their distance
    // from it and UpdateParent adds it back, so both must use the same origin.
    originIIndex = iCurrentIndex = checkpoint.tileIIndex;
    originJIndex = jCurrentIndex = checkpoint.tileJIndex;
    iIndexPos = iCurrentIndex;
    jIndexPos = jCurrentIndex;
    LoadPass();
}

void AsyncLoadManager::UpdateParent(double oldXPoz, double oldZPoz)
{
    Transform* holder = GetTileHolder();
    if (!holder)
        return;
    // Takes the given offset out of the holder's x and z and leaves its height alone.
    holder->SetLocalPosition(holder->localPosition() - Vec3(oldXPoz, 0, oldZPoz));
    const Vec3 p = holder->localPosition();
    // The holder moves against the flight, so its position is subtracted: with origin index 10 and
    // the holder at -2.5 steps, the flown position is 12.5 steps, which is tile 12.
    CheckForNewMapTile(iMapStep * originIIndex - p.x, jMapStep * originJIndex - p.z);
}

void AsyncLoadManager::CheckForNewMapTile(double xPlainPos, double zPlainPos)
{
    // Truncated towards zero, then one less for a negative position.
    int i = int(xPlainPos / iMapStep);
    int j = int(zPlainPos / jMapStep);
    // int() turns -0.25 steps into 0, which would give tile 0 both sides of the zero line; the
    // step down makes it tile -1.
    if (xPlainPos < 0)
        --i;
    if (zPlainPos < 0)
        --j;
    iIndexPos = i;
    jIndexPos = j;
    // Compares with the tile the map was last built around, so a change that ConstructMap turned
    // away is still seen as a change at the next check.
    if (i != iCurrentIndex || j != jCurrentIndex)
        ConstructMap(i, j);
}

void AsyncLoadManager::ConstructMap(int newI, int newJ)
{
    // Returns before the current indexes change. Setting them first would make the refused tile
    // look loaded, and it would not be asked for again.
    if (asyncInProgress)
        return;
    asyncInProgress = true;
    iCurrentIndex = newI;
    jCurrentIndex = newJ;
    LoadPass();
}

// Moves the world by one fixed step against the velocity, with separate factors for level and
// vertical motion. It does not look for new tiles; that happens in UpdateParent.
void AsyncLoadManager::MoveParrent(double velocity_x, double velocity_y, double velocity_z,
                                   double speedFactor, double verticalScalefactor)
{
    Transform* holder = GetTileHolder();
    if (!holder)
        return;
    const Vec3 step =
        Vec3(velocity_x * speedFactor, velocity_y * verticalScalefactor, velocity_z * speedFactor) *
        Time::fixedDeltaTime;
    holder->SetLocalPosition(holder->localPosition() - step);
}

// Brings the origin tile back to the holder's start. The indexes and loaded tiles stay as they are
// until a later check or init changes them.
void AsyncLoadManager::ResetTileHolder()
{
    if (Transform* holder = GetTileHolder())
        holder->SetLocalPosition(Vec3(0));
}

// The holder's world height cut towards zero, so -3.7 gives -3; without a holder it is 0.
int AsyncLoadManager::GetGroundAltitude() const
{
    const Transform* holder = GetTileHolder();
    return holder ? int(holder->position().y) : 0;
}

Vec3 AsyncLoadManager::GetTileHolderPosition() const
{
    const Transform* holder = GetTileHolder();
    return holder ? holder->position() : Vec3(0);
}

Transform* AsyncLoadManager::GetTileHolder() const
{
    Object* o = mapParent.Get();
    return o ? &o->transform : nullptr;
}

// Changes the record only and loads nothing. The next check compares against these values, so it
// rebuilds if the flown position lies in another tile.
void AsyncLoadManager::SetCurentIndexes(int newI, int newJ)
{
    iCurrentIndex = newI;
    jCurrentIndex = newJ;
}

bool AsyncLoadManager::HasTile(int i, int j) const
{
    return std::any_of(mapList.begin(), mapList.end(),
                       [&](const MapPart& p) { return p.iIndex == i && p.jIndex == j; });
}

// Runs from start to end within the call. Removal goes first, so after a move of one tile along i,
// three tiles leave and only the three missing ones are loaded.
void AsyncLoadManager::LoadPass()
{
    RemoveOutOfRange();
    for (int j = jCurrentIndex - 1; j <= jCurrentIndex + 1; ++j)
        for (int i = iCurrentIndex - 1; i <= iCurrentIndex + 1; ++i)
            if (!HasTile(i, j))
                LoadTile(i, j);
    // Sent while asyncInProgress is still set on a pass from ConstructMap, so a listener that asks
    // for another map is turned away until this pass has ended.
    TriggerLoadCompleteEvent();
    asyncInProgress = false;
}

void AsyncLoadManager::RemoveOutOfRange()
{
    // Walks from the back, so that erasing an entry shifts only entries already looked at.
    for (size_t k = mapList.size(); k-- > 0;) {
        const MapPart& part = mapList[k];
        // Must match the block that LoadPass fills: around index 5, tiles 4 to 6 stay while 3 and
        // 7 go. A narrower range would drop tiles just to load them again.
        const bool out = part.iIndex <= iCurrentIndex - 2 || part.iIndex >= iCurrentIndex + 2 ||
                         part.jIndex <= jCurrentIndex - 2 || part.jIndex >= jCurrentIndex + 2;
        if (!out)
            continue;
        for (const auto& o : part.mapObj)
            if (Object* obj = o.Get())
                world().DestroyImmediate(obj);
        mapList.erase(mapList.begin() + long(k));
        Resources::UnloadUnusedAssets();
    }
}

// Makes one tile with its clouds and airports. The MapPart is recorded on both paths, since
// HasTile goes by the record and not by what is in the scene.
void AsyncLoadManager::LoadTile(int i, int j)
{
    MapPart part;
    part.iIndex = i;
    part.jIndex = j;
    const std::string path = TileTemplate(i, j);
    Transform* holder = GetTileHolder();
    Object* tile = Resources::HasTemplate(path) ? Resources::Instantiate(path, holder) : nullptr;
    if (!tile) {
        // Recorded all the same, so that the hole is not looked for again on every pass.
        Log::Error("The map tile {} is missing; the tile ({}, {}) stays empty", path, i, j);
        mapList.push_back(std::move(part));
        return;
    }
    // With origin index 10, tile 12 goes to 2 * iMapStep in the holder's frame, wherever the
    // holder has moved to by now.
    tile->transform.SetLocalPosition(Vec3(iMapStep * (i - originIIndex), 0, jMapStep * (j - originJIndex)));
    tile->transform.SnapInterpolation();

    if (QualitySettings::Level() != QualityLevel::Low) {
        if (Resources::HasTemplate(bedCloudsPath)) {
            // Each bed draws its z among the values not yet used.
            std::vector<float> left(std::begin(zPos), std::end(zPos));
            // Three beds with fixed x values and drawn z values. xPos and zPos must each hold at
            // least three entries, because every draw takes one out of the pool.
            for (int k = 0; k < 3; ++k) {
                const int pick = Random::Range(0, int(left.size()));
                const float z = left[size_t(pick)];
                left.erase(left.begin() + pick);
                if (Object* bed = Resources::Instantiate(bedCloudsPath, &tile->transform))
                    bed->transform.SetLocalPosition(Vec3(xPos[k], yPos, z));
            }
        } else if (!warnedNoClouds) {
            // Missing clouds are warned of once per manager, not once for each tile.
            warnedNoClouds = true;
            Log::Warn("no cloud bed at '{}'; tiles get none", bedCloudsPath);
        }
    }

    // Children are read first: loading an airport adds none to the tile itself, but keep the
    // walk independent of what the content does.
    std::vector<Transform*> airports;
    for (Transform* child : tile->transform.Children())
        if (child->object().name().find("Airport") != std::string::npos)
            airports.push_back(child);
    for (Transform* child : airports)
        LoadAirport(AirportNameOf(child->object().name()), child, 0, false);

    // The handle to the tile is all RemoveOutOfRange has to destroy; the clouds and airports hang
    // under the tile.
    part.mapObj.push_back(tile);
    mapList.push_back(std::move(part));
}

// Builds one airport under its marker on the tile: finds its entry, reads its record, then places
// the record's parts up to the current quality level. An unknown name leaves an empty object and
// places nothing.
void AsyncLoadManager::LoadAirport(const std::string& airportname, Transform* airportParent,
                                   float /*timeToWait*/, bool /*async*/)
{
    Object* airport = world().CreateObject(airportname, airportParent);
    const AirportSettings* entry = airportProperties.Find(airportname);
    if (!entry) {
        Log::Error("The airport {} is not in the airport list; nothing is placed there", airportname);
        return;
    }
    // Renamed before anything is placed, because Load adds the parent's name to each object it
    // makes.
    airport->SetName(entry->airportPrefab + "_" + airportname);
    Object* holder = world().CreateObject("BoxCollidersHolder_" + airportname, &airport->transform);

    // Cleared for this read and tested straight after it, which needs the callback to have run
    // before Load returns. With a later callback the previous airport's record would be placed
    // here.
    lastReadFailed = false;
    SaveManager::Instance().Load<AirportBuildings>(
        "AirportFiles/" + entry->airportPrefab,
        [this](std::optional<AirportBuildings> data, SaveResult result, const std::string& message) {
            LoadComplete(data, result, message);
        },
        false, true);
    // An unreadable file places nothing: never the buildings of the airport read before.
    if (lastReadFailed)
        return;

    const auto done = [this](Object* o) { BuildingLoadComplete(o); };
    const auto place = [&](const std::vector<Building>& list, int layer) {
        for (const Building& b : list)
            Load("Buildings/" + b.prefabName, &airport->transform, b.transform, done, false, layer);
    };
    const auto placeColliders = [&](const std::vector<SerializableCollider>& list, int layer) {
        for (const SerializableCollider& c : list)
            LoadCollider("Buildings/" + c.prefabName, &holder->transform, c.transform, c.center, c.size, done,
                         false, layer);
    };
    // The tiers add up: Low places the low lists alone, Medium adds the medium ones, High places
    // all three. Props of every tier share the Props layer, while buildings and colliders take the
    // layer of their tier.
    const QualityLevel quality = QualitySettings::Level();
    place(airportBuildings.lowBuildings, CustomLayerNames::Low);
    place(airportBuildings.lowProps, CustomLayerNames::Props);
    placeColliders(airportBuildings.lowColliders, CustomLayerNames::Low);
    if (quality == QualityLevel::Low)
        return;
    place(airportBuildings.mediumBuildings, CustomLayerNames::Medium);
    place(airportBuildings.mediumProps, CustomLayerNames::Props);
    placeColliders(airportBuildings.mediumColliders, CustomLayerNames::Medium);
    if (quality == QualityLevel::Medium)
        return;
    place(airportBuildings.highBuildings, CustomLayerNames::High);
    place(airportBuildings.highProps, CustomLayerNames::Props);
    placeColliders(airportBuildings.highColliders, CustomLayerNames::High);
}

// Success alone is not enough, the record must be there too. On failure the previous airport's
// record stays in airportBuildings, so the flag is what keeps LoadAirport from using it.
void AsyncLoadManager::LoadComplete(const std::optional<AirportBuildings>& data, SaveResult result,
                                    const std::string& message)
{
    if (result == SaveResult::Success && data) {
        airportBuildings = *data;
        return;
    }
    lastReadFailed = true;
    Log::Error("{} {} {}", data ? data->airportName : std::string("AirportBuildings"), ToString(result),
               message);
}

// Places one template in its parent's frame. A template that cannot be made gives null, and the
// completion is then not called.
Object* AsyncLoadManager::Load(const std::string& path, Transform* parent,
                               const SerializableTransform& transform,
                               const std::function<void(Object*)>& completion, bool /*async*/, int layer)
{
    Object* o = Resources::Instantiate(path, parent);
    if (!o)
        return nullptr;
    transform.ApplyTo(o->transform);
    // Follows the new pose, so that interpolation does not start from where the template stood.
    o->transform.SnapInterpolation();
    // A "Hangar" under an airport object named "Small_North" becomes "Hangar_Small_North".
    o->SetName(o->name() + "_" + parent->object().name());
    o->SetLayerRecursively(layer);
    // Comes last, so the completion sees the object with its final pose, name and layer.
    if (completion)
        completion(o);
    return o;
}

// Like Load, but the box's size and centre come from the record, overriding the template's. A
// template without a BoxCollider is still placed, and the two values are then unused.
Object* AsyncLoadManager::LoadCollider(const std::string& path, Transform* parent,
                                       const SerializableTransform& transform, const Vector3& center,
                                       const Vector3& size, const std::function<void(Object*)>& completion,
                                       bool /*async*/, int layer)
{
    Object* o = Resources::Instantiate(path, parent);
    if (!o)
        return nullptr;
    transform.ApplyTo(o->transform);
    o->transform.SnapInterpolation();
    if (auto* box = o->GetComponent<BoxCollider>()) {
        box->SetSize(size.ToVec3());
        box->SetCenter(center.ToVec3());
    }
    // The collider is handed over inactive, before the completion runs; code that needs it to
    // collide has to switch it on.
    o->SetActive(false);
    // The tier ends the name, as in "Box_BoxCollidersHolder_North_Low", so colliders from one
    // template can be told apart by tier.
    o->SetName(o->name() + "_" + parent->object().name() + "_" + LayerName(layer));
    o->SetLayerRecursively(layer);
    if (completion)
        completion(o);
    return o;
}

} // namespace vt
