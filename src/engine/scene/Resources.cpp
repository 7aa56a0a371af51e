/*
 * Holds one process-wide store of template builders, asset loaders and cached assets, and serves
 * requests by path from it. Instantiate goes through Build, which runs a registered builder on a
 * fresh root object. LoadAny tries the cache first, then picks a loader by type and path prefix
 * and caches what it makes.
 */
#include "engine/scene/Resources.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/io/Log.h"
#include "engine/scene/World.h"

namespace vt::Resources {
namespace {
struct Store {
    std::map<std::string, TemplateBuilder> templates;
    /// Per type, loaders by the path prefix they serve ("" serves every path).
    std::map<std::type_index, std::map<std::string, std::function<std::shared_ptr<void>(const std::string&)>>>
        loaders;
    // Keyed by type as well as path, so one path can hold assets of several types.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::string dataDir;
};
// The store is built on first use, so static initialisers in other files can already register into
// it.
Store& S()
{
    static Store s;
    return s;
}

std::string LeafName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The environment variable wins without a check that the folder exists. Otherwise an executable at
// /opt/game/bin/app gives /opt/game/data if that exists; the last resort is relative to the
// working directory.
std::string FindDataDir()
{
    if (const char* env = std::getenv("VANTOR_DATA"))
        return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto candidate = exe.parent_path().parent_path() / "data";
        if (std::filesystem::exists(candidate))
            return candidate.string();
    }
    return "data";
}
} // namespace

void RegisterTemplate(const std::string& path, TemplateBuilder builder)
{
    S().templates[path] = std::move(builder);
}

bool HasTemplate(const std::string& path)
{
    return S().templates.count(path) > 0;
}

namespace {
Object* Build(const std::string& path, Transform* parent, const Vec3* position, const Quat* rotation)
{
    auto it = S().templates.find(path);
    if (it == S().templates.end()) {
        Log::Warn("no resource at '{}'", path);
        return nullptr;
    }
    World& world = World::Current();
    world.BeginConstruction();
    Object* root = world.CreateObject(LeafName(path) + "(Clone)");
    World::Guard(path.c_str(), [&] { it->second(*root); });
    // The template sets local values; under a parent they stay local, and a given pose replaces them.
    if (parent)
        root->transform.SetParent(parent, false);
    // SetPosition and SetRotation convert world values through the parent, so the parent must be
    // in place first.
    if (position)
        root->transform.SetPosition(*position);
    if (rotation)
        root->transform.SetRotation(*rotation);
    // A root built during a physics step would otherwise be drawn moving in from its earlier pose.
    root->transform.SnapInterpolation();
    world.EndConstruction();
    return root;
}
} // namespace

Object* Instantiate(const std::string& path, Transform* parent)
{
    return Build(path, parent, nullptr, nullptr);
}

Object* Instantiate(const std::string& path, const Vec3& position, const Quat& rotation, Transform* parent)
{
    return Build(path, parent, &position, &rotation);
}

void RegisterLoaderAny(std::type_index type, std::function<std::shared_ptr<void>(const std::string&)> loader)
{
    RegisterLoaderAny(type, "", std::move(loader));
}

void RegisterLoaderAny(std::type_index type, const std::string& prefix,
                       std::function<std::shared_ptr<void>(const std::string&)> loader)
{
    S().loaders[type][prefix] = std::move(loader);
}

std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path)
{
    auto key = std::make_pair(type, path);
    auto it = S().cache.find(key);
    if (it != S().cache.end())
        return it->second;
    auto byType = S().loaders.find(type);
    if (byType == S().loaders.end())
        return nullptr;
    // The loader of the longest prefix that the path starts with.
    const std::function<std::shared_ptr<void>(const std::string&)>* loader = nullptr;
    size_t longest = 0;
    // For "Audio/Music/a", the prefix "Audio/Music/" (12 characters) beats "Audio/" (6). The
    // !loader test lets a prefix of length zero be chosen, since 0 > 0 is false.
    for (auto& [prefix, l] : byType->second)
        if (path.compare(0, prefix.size(), prefix) == 0 && (!loader || prefix.size() > longest)) {
            loader = &l;
            longest = prefix.size();
        }
    if (!loader)
        return nullptr;
    std::shared_ptr<void> asset;
    World::Guard(path.c_str(), [&] { asset = (*loader)(path); });
    // A failed load is not remembered, so the next request runs the loader again.
    if (asset)
        S().cache[key] = asset;
    return asset;
}

void StoreAny(std::type_index type, const std::string& path, std::shared_ptr<void> asset)
{
    S().cache[std::make_pair(type, path)] = std::move(asset);
}

int UnloadUnusedAssets()
{
    int released = 0;
    for (auto it = S().cache.begin(); it != S().cache.end();) {
        // A count of one means that only the cache holds the asset. Freeing it may release another
        // that the loop has already passed; that one goes on the next call.
        if (it->second.use_count() == 1) {
            it = S().cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void Clear()
{
    // The data folder is left as it was.
    S().templates.clear();
    S().loaders.clear();
    S().cache.clear();
}

const std::string& DataDir()
{
    if (S().dataDir.empty())
        S().dataDir = FindDataDir();
    return S().dataDir;
}

void SetDataDir(const std::string& dir)
{
    S().dataDir = dir;
}

} // namespace vt::Resources
