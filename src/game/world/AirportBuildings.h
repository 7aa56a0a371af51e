#pragma once
// An airport file's record: what is placed on an airport at run time, by quality tier. Buildings
// and props are object templates under "Buildings/"; colliders are templates with a box collider
// whose centre and size the file sets.
#include <string>
#include <vector>

#include "game/world/SerializableTransform.h"

namespace vt {

/// Every airport's runway, in its frame (scene units): along local +x, centred on the origin, as
/// the marker "RandomPlaneLandingTakeOff" stands at its middle.
namespace AirportRunway {
constexpr double HalfLength = 150;
constexpr double Width = 9;
} // namespace AirportRunway

/// One placed template.
struct Building {
    SerializableTransform transform;
    std::string prefabName; // the template's name under "Buildings/"

    Building() = default;
    Building(const SerializableTransform& t, std::string name) : transform(t), prefabName(std::move(name)) {}
    /// Captures the transform's world pose and local scale.
    Building(const Transform& t, std::string name) : transform(t), prefabName(std::move(name)) {}

    template <class V> void Fields(V& v)
    {
        v("transform", transform);
        v("prefabName", prefabName);
    }
};

/// One placed box collider.
struct SerializableCollider {
    SerializableTransform transform;
    std::string prefabName;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    SerializableCollider() = default;
    SerializableCollider(const SerializableTransform& t, std::string name, Vector3 c, Vector3 s)
        : transform(t), prefabName(std::move(name)), center(c), size(s)
    {
    }

    template <class V> void Fields(V& v)
    {
        v("transform", transform);
        v("prefabName", prefabName);
        v("center", center);
        v("size", size);
    }
};

struct AirportBuildings {
    std::string airportName;
    std::vector<Building> lowBuildings;
    std::vector<Building> mediumBuildings;
    std::vector<Building> highBuildings;
    std::vector<Building> lowProps;
    std::vector<Building> mediumProps;
    std::vector<Building> highProps;
    std::vector<SerializableCollider> lowColliders;
    std::vector<SerializableCollider> mediumColliders;
    std::vector<SerializableCollider> highColliders;

    AirportBuildings() = default;
    explicit AirportBuildings(std::string name) : airportName(std::move(name)) {}

    template <class V> void Fields(V& v)
    {
        v("airportName", airportName);
        v("lowBuildings", lowBuildings);
        v("mediumBuildings", mediumBuildings);
        v("highBuildings", highBuildings);
        v("lowProps", lowProps);
        v("mediumProps", mediumProps);
        v("highProps", highProps);
        v("lowColliders", lowColliders);
        v("mediumColliders", mediumColliders);
        v("highColliders", highColliders);
    }
};

} // namespace vt
