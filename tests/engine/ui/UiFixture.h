#pragma once
// A world with an event system and one overlay canvas at 1280x720, and small builders for the
// interface tests.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace vt::ui::test {

class UiFixture : public ::testing::Test {
protected:
    World world;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override
    {
        Screen::SetSize(1280, 720);
        events = &EventSystem::Of(world);
        canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Transform* Root() { return &canvas->transform(); }

    /// A rectangle with a plain image, placed by its centre from the canvas's centre.
    RectTransform* Box(const std::string& name, Transform* parent, Vec2f center, Vec2f size)
    {
        Object* o = world.CreateObject(name, parent ? parent : Root());
        auto* rt = o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        rt->Place({0.5f, 0.5f}, size, center);
        return rt;
    }
    template <class T = Button>
    T* MakeButton(const std::string& name, Vec2f center, Vec2f size = {200, 80}, Transform* parent = nullptr)
    {
        RectTransform* rt = Box(name, parent, center, size);
        return rt->object().AddComponent<T>();
    }
    /// Screen pixel of a canvas point at 1280x720 (canvas centre is the screen centre, y up).
    static Vec2f Px(Vec2f canvasPoint) { return {640 + canvasPoint.x, 360 - canvasPoint.y}; }

    void Frame(double seconds = 1.0 / 60) { world.Frame(seconds); }
    void Tap(Vec2f pixel, int id = 0)
    {
        events->InjectPointer(id, PointerPhase::Down, pixel);
        events->InjectPointer(id, PointerPhase::Up, pixel);
        Frame();
    }
};

} // namespace vt::ui::test
