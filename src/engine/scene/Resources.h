#pragma once
// Resources by path. Object templates are builders that content registers under a path such as
// "Popups/SettingsPopup"; instantiating one builds its objects, names the root after the template
// plus "(Clone)", and runs Awake once the template has set its values. Assets (meshes, textures,
// sounds, texts) are shared and cached by path; the cache lets go of what nothing else holds.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/math/Math.h"

namespace vt {

class Object;
class Transform;
class World;

namespace Resources {

/// Builds a template's objects under `root`, which the builder may rename or fill.
using TemplateBuilder = std::function<void(Object& root)>;

void RegisterTemplate(const std::string& path, TemplateBuilder builder);
bool HasTemplate(const std::string& path);
/// A copy of the template, or null (with a log line) when none is registered at that path.
Object* Instantiate(const std::string& path, Transform* parent = nullptr);
Object* Instantiate(const std::string& path, const Vec3& position, const Quat& rotation,
                    Transform* parent = nullptr);

/// Asset loaders by type: a loader makes the asset for a path, or null when there is none.
template <class T> using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;
void RegisterLoaderAny(std::type_index type, std::function<std::shared_ptr<void>(const std::string&)> loader);
std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
void StoreAny(std::type_index type, const std::string& path, std::shared_ptr<void> asset);

/// A loader for the paths that start with `prefix`; of several that match a path, the one with
/// the longest prefix loads it.
void RegisterLoaderAny(std::type_index type, const std::string& prefix,
                       std::function<std::shared_ptr<void>(const std::string&)> loader);

template <class T> void RegisterLoader(Loader<T> loader)
{
    RegisterLoaderAny(typeid(T), [loader](const std::string& p) { return std::shared_ptr<void>(loader(p)); });
}
template <class T> void RegisterLoader(const std::string& prefix, Loader<T> loader)
{
    RegisterLoaderAny(typeid(T), prefix,
                      [loader](const std::string& p) { return std::shared_ptr<void>(loader(p)); });
}
/// The asset at the path, loaded once and then shared; null when there is none.
template <class T> std::shared_ptr<T> Load(const std::string& path)
{
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
}
/// Puts a ready-made asset into the cache under a path.
template <class T> void Store(const std::string& path, std::shared_ptr<T> asset)
{
    StoreAny(typeid(T), path, std::move(asset));
}
/// Releases every cached asset that nothing outside the cache refers to. Returns how many.
int UnloadUnusedAssets();
/// Forgets every template, loader and asset (between tests).
void Clear();

/// The folder of read-only game data (the built assets).
const std::string& DataDir();
void SetDataDir(const std::string& dir);

} // namespace Resources
} // namespace vt
