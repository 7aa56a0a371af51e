#pragma once
// A label. The game's own texts may carry markup; what players type or peers send goes through
// SetLiteral, which draws every character as it stands.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace vt::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    /// Markup follows settings.richText (on by default, for the game's own texts).
    void SetText(const std::string& value) { content = value; }
    /// Text from a player or a peer: markup off, shown exactly as typed.
    void SetLiteral(const std::string& value)
    {
        content = value;
        settings.richText = false;
    }
    const std::string& text() const { return content; }

    TextSettings settings;
    /// A soft drop shadow under the letters when its alpha is above 0; offset in units.
    Color shadowColor = Color::Clear();
    Vec2f shadowOffset{0, -2};

    /// The layout for the current rectangle and screen scale (cached).
    const TextLayoutResult& Layout();
    /// The size the text wants (wrapped at `wrapWidth` units when above 0), in units.
    Vec2f PreferredSize(float wrapWidth = 0) const;
    /// Where a caret after the last character stands, local units (x, y of its bottom, height).
    Vec3f CaretPosition();

    void Paint(Painter& painter, const Rect& rect) override;

private:
    float PixelScale() const;
    std::string content;
    TextLayoutResult cached;
    std::string cachedText;
    TextSettings cachedSettings;
    float cachedW = -1, cachedH = -1, cachedScale = -1;
    int cachedAtlas = -1;
};

} // namespace vt::ui
