#pragma once
// The map tile streamer of a career flight. The world is a grid of 15 x 15 tile templates
// ("Map/A_i_j") repeated without end both ways; only the 3 x 3 tiles round the aircraft's tile
// exist, all under one object, the tile holder "TileHolder". The aircraft stays near the scene
// origin and the holder moves instead (a floating origin): the flight controller moves it every
// physics step (MoveParrent) and re-centres it when the aircraft has gone 15 units from the
// origin (UpdateParent), which is where a tile change can happen.
//
// Loading is synchronous: a tile change is complete when the call that caused it returns, and
// onLoadComplete is raised before it returns. The tile templates keep that call cheap; they
// prepare their finer ground detail on their own afterwards.
//
// Tile indexes are unwrapped (they grow without bound and may be negative); tile (i, j) sits at
// local (iMapStep x (i - originIIndex), 0, jMapStep x (j - originJIndex)) under the holder.
// Each tile child whose name contains "Airport" gets its airport's content from the airport file
// of its template ("AirportFiles/" + template), placed by quality tier.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "game/core/SaveManager.h"
#include "game/missions/CheckpointInformation.h"
#include "game/world/AirportBuildings.h"
#include "game/world/MapGrid.h"

namespace vt {

class Object;

/// One tile that exists: its unwrapped indexes and the objects that make it.
struct MapPart {
    int iIndex = 0;
    int jIndex = 0;
    std::vector<Handle<Object>> mapObj;
};

class AsyncLoadManager : public Component {
public:
    static constexpr double iMapStep = MapGrid::iMapStep;
    static constexpr double jMapStep = MapGrid::jMapStep;
    static constexpr int iMapLength = MapGrid::iMapLength;
    static constexpr int jMapLength = MapGrid::jMapLength;
    /// Cloud-bed resources by quality.
    static constexpr const char* HeavyBedClouds = "Clouds/QX_Clouds_Bed_Heavy_V2";
    static constexpr const char* OptimizedBedClouds = "Clouds/QX_Clouds_Bed_Heavy_V2_Optimized";

    Handle<Object> mapParent;
    using LevelLoadComplete = Event<>;
    static inline LevelLoadComplete onLoadComplete;
    std::vector<MapPart> mapList;
    bool asyncInProgress = false;
    int iCurrentIndex = -1, jCurrentIndex = -1;
    int originIIndex = 0, originJIndex = 0;
    int iIndexPos = 0, jIndexPos = 0;
    AirportBuildings airportBuildings;
    AirportProperties airportProperties;
    float xPos[3] = {28300, 46600, 64000};
    float zPos[3] = {28300, 46600, 64000};
    float yPos = 2100;
    std::string bedCloudsPath = OptimizedBedClouds;

    /// Starts the world of a flight on the checkpoint's tile; the first load pass ends (and
    /// raises onLoadComplete) before this returns.
    void InitAsyncManager(const CheckpointInformation& checkpoint, const AirportProperties& airports);
    /// Re-centring: moves the holder by (-oldXPoz, 0, -oldZPoz) and checks the aircraft's tile.
    void UpdateParent(double oldXPoz, double oldZPoz);
    void CheckForNewMapTile(double xPlainPos, double zPlainPos);
    /// Makes (newI, newJ) the current tile and loads round it; ignored while a pass runs.
    void ConstructMap(int newI, int newJ);
    /// Moves the holder against the aircraft's velocity scaled by the time-acceleration factors,
    /// for one physics step.
    void MoveParrent(double velocity_x, double velocity_y, double velocity_z, double speedFactor,
                     double verticalScalefactor);
    void ResetTileHolder();
    /// The holder's height as a whole number, truncated towards zero.
    int GetGroundAltitude() const;

    int GetCurrentIIndex() const { return iCurrentIndex; }
    int GetCurrentJIndex() const { return jCurrentIndex; }
    int GetStartIIndex() const { return originIIndex; }
    int GetStartJIndex() const { return originJIndex; }
    Vec3 GetTileHolderPosition() const;
    Transform* GetTileHolder() const;
    void SetCurentIndexes(int newI, int newJ);

    static void TriggerLoadCompleteEvent()
    {
        if (onLoadComplete.HasHandlers())
            onLoadComplete.Invoke();
    }

    /// The template of a tile: "Map/A_" + i + "_" + j with both indexes wrapped into 0..14.
    static std::string TileTemplate(int i, int j);
    /// The airport named by a tile child ("Airport_Paris" names Paris): the text between the
    /// first and the second "_", or to the end; empty without "_".
    static std::string AirportNameOf(const std::string& childName);

    // Airport content.
    /// Places an airport's content under airportParent, within the call (async is never set).
    void LoadAirport(const std::string& airportname, Transform* airportParent, float timeToWait, bool async);
    void LoadComplete(const std::optional<AirportBuildings>& data, SaveResult result,
                      const std::string& message);
    /// Instantiates a template under parent at the record's local pose, renamed after its parent,
    /// on a layer; the completion gets the new object. Null when there is no such template.
    Object* Load(const std::string& path, Transform* parent, const SerializableTransform& transform,
                 const std::function<void(Object*)>& completion, bool async, int layer);
    Object* LoadCollider(const std::string& path, Transform* parent, const SerializableTransform& transform,
                         const Vector3& center, const Vector3& size,
                         const std::function<void(Object*)>& completion, bool async, int layer);
    void BuildingLoadComplete(Object*) {}

private:
    void LoadPass();
    void RemoveOutOfRange();
    void LoadTile(int i, int j);
    bool HasTile(int i, int j) const;
    bool lastReadFailed = false;
    bool warnedNoClouds = false;
};

} // namespace vt
