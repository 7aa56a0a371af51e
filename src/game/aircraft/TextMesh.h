#pragma once
// Lettering on a model: a line of capitals drawn as flat strokes in the object's x-y plane,
// read from the -z side (and from behind, mirrored). The text is centred on the object; one
// letter is `characterSize` high. Used for registrations, names and numbers on aircraft.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace vt {

class MeshRenderer;

class TextMesh : public Component {
public:
    float characterSize = 0.1f; // units, the height of a capital
    float strokeWidth = 0.16f;  // over the character height
    /// Longest line, units: longer texts shrink to fit (0: no limit).
    float maxWidth = 0;

    const std::string& text() const { return content; }
    void SetText(const std::string& value);
    Color color() const;
    void SetColor(const Color& c);

    void Awake() override;
    /// Width of the current text as drawn, units.
    float Width() const { return drawnWidth; }

private:
    void Rebuild();
    MeshRenderer* Renderer();
    std::string content;
    float drawnWidth = 0;
    Color tint = Color::Black();
};

} // namespace vt
