/*
 * Gives the application its quit and capture handlers, then registers the loading templates,
 * scenes, title screen and popups. Both handlers keep a bare pointer to the app, so it must
 * outlive them. A capture needs a renderer and a frame drawn first, or it returns false.
 */
#include "content/ScreensAndPopups.h"

#include "content/kit/Transitions.h"
#include "content/popups/PopupContent.h"
#include "content/screens/ScreenContent.h"
#include "engine/host/App.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/core/Application.h"

namespace vt::content {

void RegisterScreensAndPopups(App& app)
{
    App* appPtr = &app;
    Application::SetQuitHandler([appPtr] { appPtr->Quit(); });
    Application::SetCaptureHandler([appPtr](const std::string& path) {
        Renderer* renderer = appPtr->renderer();
        return renderer && appPtr->DrawNow() && renderer->CaptureToFile(path);
    });
    kit::RegisterLoadingTemplates();
    RegisterIntroScene(app.world());
    RegisterTitleScene(app.world());
    RegisterTitleScreen();
    RegisterSettingsPopup();
    RegisterControlPopups();
    RegisterTutorialPopups();
    RegisterMenuPopups();
    RegisterInformationPopups();
}

} // namespace vt::content
