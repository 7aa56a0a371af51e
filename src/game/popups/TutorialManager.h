#pragma once
// A general tool for pointing at any control of a screen: it dims the screen, shows a tutorial
// picture and an animated hand over a named scene object, and slows or stops the engine's time
// while it is shown; the done event removes it again. The game manager adds it to its own object
// on first use. No lesson of the game uses it yet: the lessons' hands belong to their popups, so
// its list starts empty and TutorialTypes names no tutorial.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vt {

class GameStatusTracker;

enum class TutorialTypes : int {};
/// Which way the hand points: its picture is mirrored for Left and turned over for Bottom.
enum class HandDirection { Bottom = 0, Left = 1, Right = 2 };

struct InterfaceTutorial {
    TutorialTypes id{};
    std::string gameObjectName; // the scene object to point at
    bool canBeActivated = false;
    HandDirection mirror = HandDirection::Bottom;
    bool oneTime = false;
    bool hasSeen = false;

    InterfaceTutorial(TutorialTypes type, std::string objectName, HandDirection direction, bool once,
                      bool activated)
        : id(type), gameObjectName(std::move(objectName)), canBeActivated(activated), mirror(direction),
          oneTime(once)
    {
    }
    void ChangeObject(const std::string& name) { gameObjectName = name; }
};

class TutorialManager : public Component {
public:
    using AnimationHandDone = Event<>;
    static inline AnimationHandDone onInterfaceTutorialDone;
    static void TriggerInterfaceTutorialDone();

    Handle<Object> handAnimation;
    Handle<Object> interfaceAnimation; // the shown tutorial's root
    bool tutorialIsActive = false;
    std::vector<InterfaceTutorial> interfaceTutorial;

    void ChangeGameobject(TutorialTypes type, const std::string& name);
    void ActivateTutorial(TutorialTypes type);
    bool TutorialCanBeActivated(TutorialTypes type) const;
    bool TutorialIsActive(TutorialTypes type) const;
    void ShowInterfaceTutorial(TutorialTypes type, bool showBackground, float timeScale);
    /// Dims the screen (or not), shows the tutorial's picture and the hand over the named object,
    /// and sets the engine's time scale until the done event.
    void LoadInterfaceTutorial(TutorialTypes type, const std::string& objectName, HandDirection mirror,
                               bool showBackground, float timeScale);
    void DestroyInterfaceAnimation();
    void OnDestroy() override;

    /// The name of a tutorial type in resource paths and object names.
    static std::string TypeName(TutorialTypes type) { return std::to_string(int(type)); }
};

} // namespace vt
