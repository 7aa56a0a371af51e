#include "game/services/FbFunctions.h"

#include "engine/io/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt {

namespace {
constexpr const char* kUnavailable = "unavailable";
}

FbFunctions* FbFunctions::Instance(World& world)
{
    if (auto* existing = world.FindObjectOfType<FbFunctions>(true))
        return existing;
    Object* o = world.CreateObject("FacebookObject");
    world.DontDestroyOnLoad(o);
    return o->AddComponent<FbFunctions>();
}

void FbFunctions::CallFBInit()
{
    if (fbIsInit)
        return;
    error = kUnavailable;
    Log::Info("social network: {}", error);
}

void FbFunctions::ActivateApp()
{
    ++activationCount;
    if (!fbIsInit)
        CallFBInit();
}

void FbFunctions::CallFBLogin(std::function<void()> completeMethod,
                              std::function<void()> completeMethodFailed)
{
    if (!fbIsInit)
        CallFBInit();
    if (loggedIn) {
        if (completeMethod)
            completeMethod();
        return;
    }
    error = kUnavailable;
    Log::Warn("Login Error:{}", error);
    if (completeMethodFailed)
        completeMethodFailed();
}

void FbFunctions::ShareOnFacebook(std::function<void()>)
{
    error = kUnavailable;
    Log::Info("share: {}", error);
}

} // namespace vt
