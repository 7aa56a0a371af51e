/*
 * Carries a program from start through its frames to an ordered teardown. Start builds the world
 * and, unless headless, the window and renderer, then adds the systems and settles on a clock.
 * Each Step takes its time from that clock, feeds SDL events into the shared Input state, updates
 * the world between the hooks and draws if asked. Quitting is a flag that Step acts on, and the
 * quit message goes out once, from Step or else from the destructor. The destructor also cleans up
 * after a Start that failed halfway.
 */
#include "engine/host/App.h"

#include <SDL.h>
#if VANTOR_SANITIZE
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/UiOverlay.h"

namespace vt {

namespace {

// Ranges are mapped by offset, which needs both enums to run in the same unbroken order: SDLK_c is
// SDLK_a + 2 and so becomes KeyCode::A + 2. A key with no counterpart gives None.
KeyCode FromSdl(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // SDL numbers keypad 0 after keypad 9, so it falls outside this range and has its own case
    // below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape; // a device's back button
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    default: return KeyCode::None;
    }
}

// A touch's pointer id: its device and finger, kept clear of the ids the mouse and the wheel use.
int64_t TouchPointer(SDL_TouchID device, SDL_FingerID finger)
{
    // The low 16 bits of the device go to bits 32 to 47 and the low 31 bits of the finger stay at
    // the bottom, so the id is never negative. Device 1 with finger 5 gives 4294967296 + 5 =
    // 4294967301.
    return ((static_cast<int64_t>(device) & 0xFFFF) << 32) | (static_cast<int64_t>(finger) & 0x7FFFFFFF);
}

#if VANTOR_SANITIZE
// The graphics driver's libraries are unloaded when the window closes, and the leak checker
// then cannot name what they kept (and so cannot ignore it). Under the sanitizer every library
// loaded so far stays loaded.
void KeepGraphicsDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and is skipped. RTLD_NOLOAD loads
            // nothing new; it only lets RTLD_NODELETE be set on a library already in memory.
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero keeps the iteration going; any other value would end it at this library.
            return 0;
        },
        nullptr);
}
#else
void KeepGraphicsDriverLoaded() {}
#endif

// Game input and the interface both work in pixels of the drawn picture.
void SetScreenSize(int width, int height)
{
    // Input takes the size first and both Screens copy what it then reports, so the three agree.
    Input::SetScreenSize(width, height);
    Screen::SetSize(Input::screenWidth(), Input::screenHeight());
    ui::Screen::SetSize(Input::screenWidth(), Input::screenHeight());
}

} // namespace

App::App(AppOptions o) : options(std::move(o)) {}

App::~App()
{
    // After a failed Start the game never ran, so it gets no quit message and its preferences are
    // not saved.
    if (started) {
        SendQuit();
        Prefs::Save();
    }
    // The renderer was handed a plain pointer to the overlay, so it must drop it before the
    // overlay is destroyed.
    if (rendererPtr && uiOverlay)
        rendererPtr->RemoveOverlay(uiOverlay.get());
    worldPtr.reset(); // components let go of sounds and textures before the devices close
    uiOverlay.reset();
    // The renderer was built on the window and goes before it; the sensor likewise closes before
    // its SDL subsystem does.
    rendererPtr.reset();
    if (accelerometer)
        SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer));
    windowPtr.reset();
    if (sdlEvents)
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_SENSOR);
    Input::Reset();
}

// On failure returns false with the reason in error and leaves started false, so Step refuses to
// run. Whatever was opened by then stays in the members for the destructor to release.
bool App::Start(std::string& error)
{
    error.clear();
    Input::Reset();
    worldPtr = std::make_unique<World>();
    if (!options.headless) {
        // Touches come as touches and the mouse as the mouse; neither is copied into the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            error = std::string("no event system: ") + SDL_GetError();
            return false;
        }
        // Set as soon as the subsystem is up, so the destructor shuts it down even if a later step
        // here fails.
        sdlEvents = true;
        windowPtr = Window::Open(options.window, error);
        if (!windowPtr)
            return false;
        // Has to follow the opening of the window, since it can pin only libraries that are loaded
        // by now.
        KeepGraphicsDriverLoaded();
        rendererPtr = std::make_unique<Renderer>(*windowPtr);
        std::string shaderErrors;
        if (!rendererPtr->WarmUp(&shaderErrors)) {
            error = "the renderer cannot start: " + shaderErrors;
            return false;
        }
        SetScreenSize(windowPtr->width(), windowPtr->height());
        SDL_StartTextInput();
        // Touch screens show up as touch devices; a finger on one later says so too.
        Input::SetTouchScreen(SDL_GetNumTouchDevices() > 0);
        // The accelerometer is optional: with no sensor support or no such sensor, Start carries
        // on. The first one found is used.
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
            for (int i = 0; i < SDL_NumSensors(); ++i)
                if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                    accelerometer = SDL_SensorOpen(i);
                    break;
                }
    } else {
        SetScreenSize(options.window.width, options.window.height);
    }
    worldPtr->AddSystem(std::make_unique<HttpSystem>());
    worldPtr->AddSystem(std::make_unique<AudioSystem>(options.audio));
    // The interface hears the input layer and draws over the 3D picture.
    worldPtr->AddSystem(std::make_unique<ui::InputBridge>(*worldPtr));
    ui::EventSystem::Of(*worldPtr);
    if (rendererPtr) {
        Screen::SetSize(windowPtr->width(), windowPtr->height());
        uiOverlay = std::make_unique<ui::UiOverlay>(*worldPtr);
        rendererPtr->AddOverlay(uiOverlay.get());
    }
    // A clock handed over through SetClock before Start is kept.
    if (!clock) {
        if (options.simulatedClock)
            clock = std::make_unique<SimulatedClock>(options.simulatedStep);
        else
            clock = std::make_unique<RealClock>(options.targetFrameRate);
    }
    started = true;
    return true;
}

// Needs the world and its HttpSystem, so call it only after Start has succeeded.
HttpClient& App::http()
{
    return worldPtr->GetSystem<HttpSystem>()->client;
}

AudioSystem* App::audio()
{
    return worldPtr->GetSystem<AudioSystem>();
}

void App::SetClock(std::unique_ptr<FrameClock> c)
{
    clock = std::move(c);
}

void App::SendQuit()
{
    // The flag is set before the message goes out, so a handler that leads back here cannot send
    // it twice.
    if (quitSent)
        return;
    quitSent = true;
    World::Guard("application quit", [&] { worldPtr->SendApplicationQuit(); });
}

// Only raises the flag. A frame under way still finishes, drawing included, and Step sends the
// message at its end; between frames, the next Step sends it and runs nothing else.
void App::Quit()
{
    quitRequested = true;
}

void App::Pause(bool value)
{
    // Minimizing can bring both a focus loss and a minimize event; the second changes nothing, so
    // the world hears of one pause.
    if (paused == value)
        return;
    paused = value;
    if (value)
        Input::ReleaseAll(); // keys and fingers held when focus went would otherwise stick
    worldPtr->SendApplicationPause(value);
}

void App::PumpEvents()
{
    if (!sdlEvents)
        return;
    SDL_Window* sdlWindow = windowPtr ? static_cast<SDL_Window*>(windowPtr->native()) : nullptr;
    // Mouse positions come in window units; the game works in drawable pixels.
    double scaleX = 1, scaleY = 1;
    if (sdlWindow) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(sdlWindow, &ww, &wh);
        // A window 800 units wide with 1600 drawable pixels gives a scale of 2, so x = 100 becomes
        // 200. With a zero size the scale stays 1, which avoids dividing by zero.
        if (ww > 0 && wh > 0) {
            scaleX = static_cast<double>(windowPtr->width()) / ww;
            scaleY = static_cast<double>(windowPtr->height()) / wh;
        }
    }
    auto mouseAt = [&](int x, int y) { return Vec2(x * scaleX, y * scaleY); };
    // SDL gives finger positions as fractions of the window, so they are multiplied by the screen
    // size and not by the mouse scale: 0.5 of 1600 pixels is 800.
    auto fingerAt = [&](float x, float y) {
        return Vec2(x * Input::screenWidth(), y * Input::screenHeight());
    };
    // SDL counts left 1, middle 2, right 3; the input layer is given left 0, right 1, middle 2,
    // and -1 for other buttons.
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Quit(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key is one press and one release. Repeated
            // characters still arrive as text input.
            if (!e.key.repeat)
                Input::InjectKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes up from touches are skipped here and below, or a finger
            // would count twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectMouseMove(mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                Input::InjectMouseButton(button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                         mouseAt(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // Smooth wheels and touchpads report fractions of a notch; the whole count serves
                // when the precise value is zero.
                double notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : e.wheel.y;
                // With the system's reversed scrolling SDL delivers the opposite sign, so it is
                // turned back.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    notches = -notches;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                Input::InjectWheel(notches, mouseAt(x, y));
            }
            break;
        case SDL_FINGERDOWN:
            Input::SetTouchScreen(true);
            Input::InjectPointerDown(TouchPointer(e.tfinger.touchId, e.tfinger.fingerId),
                                     fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::InjectPointerMove(TouchPointer(e.tfinger.touchId, e.tfinger.fingerId),
                                     fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::InjectPointerUp(TouchPointer(e.tfinger.touchId, e.tfinger.fingerId),
                                   fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_SENSORUPDATE:
            if (accelerometer &&
                e.sensor.which == SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(accelerometer))) {
                // The sensor gives m/s² pointing away from the ground; the game reads g pointing at it.
                const float* d = e.sensor.data;
                // A device lying still and face up reads about (0, 0, 9.8), which becomes (0, 0,
                // -1).
                Input::InjectAcceleration(Vec3(d[0], d[1], d[2]) * (-1.0 / SDL_STANDARD_GRAVITY));
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (windowPtr)
                    SetScreenSize(windowPtr->width(), windowPtr->height());
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: Pause(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: Pause(false); break;
            default: break;
            }
            break;
        default: break;
        }
    }
}

// Runs one frame and returns whether another should follow. False comes back before a successful
// Start and once quitting has been requested.
bool App::Step()
{
    if (!started)
        return false;
    if (quitRequested) {
        SendQuit();
        return false;
    }
    frameSeconds = clock->NextFrame();
    // BeginFrame comes before the events are pumped, so they count towards the frame that is just
    // starting. The beforeFrame hook then runs with that input in place and ahead of the world's
    // update.
    Input::BeginFrame(frameSeconds);
    PumpEvents();
    if (beforeFrame)
        World::Guard("before frame", [&] { beforeFrame(*this); });
    worldPtr->Frame(frameSeconds);
    if (afterFrame)
        World::Guard("after frame", [&] { afterFrame(*this); });
    if (options.drawEveryFrame || drawRequested) {
        // Cleared before drawing, so a request made while drawing holds for the next frame.
        drawRequested = false;
        DrawNow();
    }
    if (afterStep)
        World::Guard("after step", [&] { afterStep(*this); });
    // Catches a quit raised by an event, a hook or the world during this frame, since Run will not
    // call Step again.
    if (quitRequested)
        SendQuit();
    return !quitRequested;
}

// Draws and presents at once, outside the frame order if need be. Without a window and renderer,
// as when headless, it does nothing and returns false.
bool App::DrawNow()
{
    if (!rendererPtr || !windowPtr)
        return false;
    Screen::SetSize(windowPtr->width(), windowPtr->height());
    rendererPtr->SetResolutionScale(Screen::resolutionScale());
    rendererPtr->Render(*worldPtr);
    windowPtr->Present();
    return true;
}

int App::Run()
{
    while (Step()) {
    }
    return 0;
}

} // namespace vt
