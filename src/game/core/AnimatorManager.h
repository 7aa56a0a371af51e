#pragma once
// The animation-state behaviour that content attaches to the states of screen, popup and other
// animators: when such a state is left it raises onDoneAnimation with that state's information.
#include "engine/animation/Animator.h"
#include "engine/scene/Event.h"

namespace vt {

class AnimatorManager : public StateBehaviour {
public:
    static inline Event<const AnimatorStateInfo&> onDoneAnimation;
    static void TriggerDoneAnimationEvent(const AnimatorStateInfo& state)
    {
        if (onDoneAnimation.HasHandlers())
            onDoneAnimation.Invoke(state);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info) override { TriggerDoneAnimationEvent(info); }
};

} // namespace vt
