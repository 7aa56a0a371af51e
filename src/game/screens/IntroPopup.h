#pragma once
// The intro of the game's first scene (a plain component despite its name): it starts the intro
// animation, whose last event loads the scene where the game manager starts.
#include "engine/scene/Component.h"

namespace vt {

class IntroPopup : public Component {
public:
    /// Fires the trigger "Start" on the animator of its own object.
    void Start() override;
    /// The animation's event "LoadNewScene" calls LoadNewScene.
    void OnAnimationEvent(const std::string& name) override;
    /// Loads "MainScene" directly, not through the loader (which does not exist yet).
    void LoadNewScene();
};

} // namespace vt
