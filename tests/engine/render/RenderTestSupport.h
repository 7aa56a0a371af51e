/*
 * Opens a window for a drawing test and reads single pixels back as ints, so that tests can add
 * and compare channels freely.
 */
#pragma once
// An offscreen window for tests that draw; the test skips when this machine can make none.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/host/Window.h"
#include "engine/render/Texture.h"

namespace vt::test {

inline std::unique_ptr<Window> OpenOffscreen(int width, int height, std::string& error)
{
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    // Without vsync, frames need not wait for a display's refresh.
    o.vsync = false;
    return Window::Open(o, error);
}

inline void Pixel(const Image& image, int x, int y, int rgba[4])
{
    uint8_t p[4];
    image.GetPixel(x, y, p);
    for (int i = 0; i < 4; ++i)
        rgba[i] = p[i];
}

} // namespace vt::test

// This has to be a macro, since GTEST_SKIP returns from the function it stands in. Use it directly
// in a test body: it declares two variables and is several statements, so it cannot serve as the
// single body of an if.
#define VT_OPEN_WINDOW_OR_SKIP(var, w, h)                                                                    \
    std::string var##Error;                                                                                  \
    auto var = ::vt::test::OpenOffscreen(w, h, var##Error);                                                  \
    if (!var)                                                                                                \
        GTEST_SKIP() << "no OpenGL ES 3 context: " << var##Error;
