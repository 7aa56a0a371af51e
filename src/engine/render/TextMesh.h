#pragma once
// Text in the 3D scene: airport signs, lettering, labels over opponents. The glyphs come from
// the interface's atlas as one quad each, in the object's x-y plane (x along the line, y up),
// drawn with the "Text" shader on both sides. `characterSize` is the height of a line in scene
// units; the text is laid out again only when something about it changes.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Font.h"

namespace vt {

class Material;
class Mesh;
class MeshRenderer;

enum class TextMeshAnchor { Left, Center, Right };

class TextMesh : public Component {
public:
    void SetText(const std::string& value);
    const std::string& text() const { return content; }
    void SetColor(const Color& value);
    Color color() const { return tint; }

    /// Scene units from one baseline to the next.
    float characterSize = 1;
    /// The longest line in scene units: a longer text shrinks to fit (0: no limit).
    float maxWidth = 0;
    /// The size the glyphs are rasterised at: larger is sharper close up, and costs atlas room.
    int pixelSize = 64;
    TextMeshAnchor anchor = TextMeshAnchor::Center;
    ui::FontStyle style = ui::FontStyle::Bold;

    /// Lays the text out now (also done on the next late frame after any change).
    void Rebuild();
    /// The laid-out line's width in scene units.
    float width() const { return lineWidth; }

    void Awake() override;
    void LateUpdate() override;

private:
    void EnsureRenderer();
    std::string content;
    Color tint = Color::White();
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    MeshRenderer* renderer = nullptr;
    bool dirty = true;
    int builtGeneration = -1;
    float builtSize = 0;
    float builtMaxWidth = 0;
    int builtPixels = 0;
    TextMeshAnchor builtAnchor = TextMeshAnchor::Center;
    ui::FontStyle builtStyle = ui::FontStyle::Bold;
    float lineWidth = 0;
};

} // namespace vt
