/*
 * Wraps SDL and the environment so that the game gets plain answers and usable fallbacks instead
 * of platform errors. Links pass a strict check before they reach the system, and sharing is built
 * on the clipboard. The clipboard and the screen size depend on SDL's video system being started;
 * the language and memory queries do not check for it.
 */
#include "engine/io/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <SDL.h>

#include "engine/io/Log.h"

namespace vt::Platform {

bool IsWebLink(const std::string& url)
{
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t start = 0;
    if (lower.rfind("http://", 0) == 0)
        start = 7;
    else if (lower.rfind("https://", 0) == 0)
        start = 8;
    else
        return false;
    if (start >= url.size() || url[start] == '/')
        return false;
    // Control characters and blanks have no place in a link handed to the system.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool OpenUrl(const std::string& url)
{
    if (!IsWebLink(url)) {
        Log::Warn("refused to open the link {}: only http and https links are opened", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("cannot open the link {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

std::string GetClipboardText()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText())
        return "";
    char* text = SDL_GetClipboardText();
    // SDL allocates the text, so it is copied before being freed.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool SetClipboardText(const std::string& text)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool Share(const std::string& textOrPath)
{
    if (!SetClipboardText(textOrPath)) {
        Log::Warn("cannot copy to the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

namespace {
// Takes the leading letters in lower case, at most three: "fr_FR.UTF-8" gives "fr" and "fil" stays
// whole. Fewer than two letters, or null, give an empty string, so "C" yields nothing.
std::string TwoLetters(const char* code)
{
    std::string out;
    for (const char* p = code; p && *p && std::isalpha(static_cast<unsigned char>(*p)) && out.size() < 3; ++p)
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    return out.size() >= 2 ? out : "";
}
} // namespace

std::string DeviceLanguage()
{
    // A forced value without a usable code falls through to the system's settings.
    if (const char* forced = std::getenv("VANTOR_LANGUAGE"); forced && *forced)
        if (auto code = TwoLetters(forced); !code.empty())
            return code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The code is copied out before the list that owns the text is freed.
        std::string code = TwoLetters(locales[0].language);
        SDL_free(locales);
        if (!code.empty() && code != "c")
            return code;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            std::string code = TwoLetters(v);
            // "POSIX" is cut to "pos", which names no language, so the next variable is tried.
            if (!code.empty() && code != "c" && code != "pos")
                return code;
        }
    return "en";
}

DeviceInfo Device()
{
    DeviceInfo info;
    info.systemMemoryMB = SDL_GetSystemRAM();
    // No portable query gives the graphics memory; a quarter of the system memory, capped, is
    // what an integrated or software renderer can count on.
    info.graphicsMemoryMB = std::min(2048, info.systemMemoryMB / 4);
    SDL_DisplayMode mode;
    // If any of these checks fails, the default size in DeviceInfo stands.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        info.screenWidth = mode.w;
        info.screenHeight = mode.h;
    }
    return info;
}

} // namespace vt::Platform
