/*
 * Turns touches on the camera area into a turn or a zoom for the frame. Hub events maintain the
 * list of fingers on the area; GetCameraInput first removes the lifted ones, then chooses by
 * count: one finger turns, two zoom, and other counts end the drag. The drag state (`startTouch`,
 * `isMoving`, `touchPosition`) lives across frames, so each turn is the movement since the
 * previous reading.
 */
#include "game/controls/CameraInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "game/controls/UserInputManager.h"

namespace vt {

namespace {
/// A drag starts moving once the finger is this many `speed` units from where it went down.
constexpr double kStartThreshold = 0.2;

bool IsDown(const Touch& t)
{
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
}
} // namespace

CameraInput::~CameraInput()
{
    // The hub's subscriptions refer to this object and must not outlive it.
    DisableInput();
}

void CameraInput::InitializeInput()
{
    // Prevents a second subscription, which would enter a finger twice.
    if (initialized)
        return;
    UserInputManager::onButtonDown.Add(this, &CameraInput::Pressed);
    UserInputManager::onButtonUp.Add(this, &CameraInput::Released);
    initialized = true;
}

void CameraInput::DisableInput()
{
    initialized = false;
    UserInputManager::onButtonDown.Remove(this, &CameraInput::Pressed);
    UserInputManager::onButtonUp.Remove(this, &CameraInput::Released);
}

void CameraInput::Pressed(Object* button, int id)
{
    if (!button || button->name() != rotateZoomCameraButton)
        return;
    fingersOnArea.push_back(id);
    // The count includes the new finger. A third one is listed but gets no slot, and its count of
    // three ends the gesture in GetCameraInput.
    const size_t count = fingersOnArea.size();
    if (count == 1)
        inputIds[0] = id;
    else if (count == 2)
        inputIds[1] = id;
}

void CameraInput::Released(Object* button, int id)
{
    if (!button || button->name() != rotateZoomCameraButton)
        return;
    // Only a finger that went down on the area can come off it: a stray release never takes
    // the count below the fingers that are there.
    auto it = std::find(fingersOnArea.begin(), fingersOnArea.end(), id);
    if (it != fingersOnArea.end())
        fingersOnArea.erase(it);
}

void CameraInput::ForgetLiftedFingers()
{
    // The hub says nothing of a finger lifted while the area was disabled; the screen does.
    std::erase_if(fingersOnArea, [](int id) {
        // A finger stays listed only while a real touch with its id is still down; wheel touches
        // are passed over because they never press the area.
        for (const Touch& t : Input::touches())
            if (!t.fromWheel && t.fingerId == id && IsDown(t))
                return false;
        return true;
    });
}

bool CameraInput::WheelPinchOnArea(int& first, int& second) const
{
    // These are indexes into the touch list, not finger ids, which is how GetInputForZoom reads
    // them.
    int found[2] = {-1, -1};
    int n = 0;
    const auto& touches = Input::touches();
    for (int i = 0; i < int(touches.size()); ++i)
        if (touches[i].fromWheel && IsDown(touches[i]) && n < 2)
            found[n++] = i;
    World* world = World::CurrentOrNull();
    if (n < 2 || !world)
        return false;
    const Vec2 pointer = Input::mousePosition();
    ui::RaycastHit hit = ui::EventSystem::Of(*world).Raycast(Vec2f(float(pointer.x), float(pointer.y)));
    if (!hit.graphic)
        return false;
    // The ray may hit a graphic inside the area, so its parents are searched for the area's name.
    // An area that is not interactable refuses the wheel just as it refuses fingers.
    for (Transform* t = &hit.graphic->object().transform; t; t = t->parent()) {
        if (t->object().name() != rotateZoomCameraButton)
            continue;
        auto* button = t->object().GetComponent<ui::Selectable>();
        if (button && !button->IsInteractable())
            return false;
        // Written on success alone, so after a failure the caller's values still hold the finger
        // ids.
        first = found[0];
        second = found[1];
        return true;
    }
    return false;
}

const CameraInputProperties& CameraInput::GetCameraInput()
{
    if (!initialized)
        return cameraInputProperties;
    ForgetLiftedFingers();
    int count = int(fingersOnArea.size());
    int first = inputIds[0], second = inputIds[1];
    // The wheel is considered only while no real finger is on the area.
    if (count == 0 && WheelPinchOnArea(first, second))
        count = 2;
    cameraInputProperties.inputOnRotateZoomCameraButton = count;

    if (count == 1) {
        cameraInputProperties.rotateCamera = GetInputForRotate(inputIds[0]);
        cameraInputProperties.zoomInOutCamera = 0;
    } else if (count == 2) {
        cameraInputProperties.zoomInOutCamera = float(GetInputForZoom(first, second));
        cameraInputProperties.rotateCamera = {0, 0};
        // After a pinch, a remaining finger has to start a new drag and pass the threshold again,
        // so the view does not jump.
        startTouch = false;
        isMoving = false;
    } else {
        // The last turn of a drag that has just ended; a third finger also ends it.
        cameraInputProperties.rotateCamera = GetInputForRotate(inputIds[0]);
        startTouch = false;
        isMoving = false;
        cameraInputProperties.zoomInOutCamera = 0;
        inputIds[0] = inputIds[1] = 0;
    }
    return cameraInputProperties;
}

Vec2 CameraInput::GetInputForRotate(int touchId)
{
    // The drag is read from the device's first touch.
    if (touchId != 0)
        return {0, 0};
    if (Input::touchCount() == 0) {
        posX = posY = 0;
    } else {
        const Vec2 finger = Input::GetTouch(0).position;
        // The first reading only records where the drag begins and gives no turn.
        if (!startTouch) {
            startTouch = true;
            touchPosition = finger;
            posX = posY = 0;
        }
        if (!isMoving) {
            // With the default speed this is 0.2 * 100 = 20 pixels, so a slight tremor does not
            // turn the view.
            const double threshold = kStartThreshold * speed;
            if (std::abs(finger.x - touchPosition.x) > threshold) {
                isMoving = true;
                // Moving the start here swallows the distance used to pass the threshold, so the
                // turn begins from zero on this axis.
                touchPosition.x = finger.x;
            }
            if (std::abs(finger.y - touchPosition.y) > threshold) {
                isMoving = true;
                touchPosition.y = finger.y;
            }
        }
        if (isMoving) {
            const double width = std::max(1, Input::screenWidth());
            const double height = std::max(1, Input::screenHeight());
            // A drag of 192 pixels to the right on a width of 1920 gives 360 * -192 / 1920 = -36.
            posY = angleMaxX * (touchPosition.x - finger.x) / width;
            // Screen y grows downwards: a drag up gives a negative turn, as a drag right does.
            posX = angleMaxY * (finger.y - touchPosition.y) / height;
            // The next frame measures from here, so a finger held still gives no turn.
            touchPosition = finger;
        }
    }
    returnedValues = {posX, posY};
    return returnedValues;
}

double CameraInput::GetInputForZoom(int touchIdFirst, int touchIdSecond)
{
    const int touches = Input::touchCount();
    // The touch list can be shorter than when the ids were stored; indexes outside it give no
    // zoom.
    if (touchIdFirst < 0 || touchIdSecond < 0 || touchIdFirst >= touches || touchIdSecond >= touches)
        return 0;
    const Touch& a = Input::GetTouch(touchIdFirst);
    const Touch& b = Input::GetTouch(touchIdSecond);
    // Last frame's distance is rebuilt from the touch deltas, so no state is kept. Fingers closing
    // from 500 to 404 pixels on a width of 1920 give 96 / 1920 = 0.05.
    const double previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const double current = glm::length(a.position - b.position);
    return (previous - current) / std::max(1, Input::screenWidth());
}

} // namespace vt
