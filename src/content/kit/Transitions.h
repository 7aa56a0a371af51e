#pragma once
// The animations of screens and popups: a screen shows by rising and fading in and hides by
// fading out; a popup opens with a springy scale and closes by shrinking away. Their states carry
// the animation-state report, which the loader and the popup base wait for.
#include "engine/scene/Object.h"

namespace vt::kit {

/// Gives a screen its animator: "Show" plays ShowInterfaceAnimation, "Hide" HideInterfaceAnimation.
void AddScreenAnimator(Object& screen);
/// Gives a popup its animator: "StartAnimation" and "EndAnimation" play the states of those names.
void AddPopupAnimator(Object& popup);
/// The cover of scene changes, "Loading/LoadingPrefab", and the backdrop of popups, "Loading/PopupBg".
void RegisterLoadingTemplates();

} // namespace vt::kit
