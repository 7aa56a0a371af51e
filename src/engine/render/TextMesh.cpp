/*
 * Turns a string into a mesh of textured quads, one for each glyph that has a bitmap. The setters
 * and Awake first make sure that the mesh, material and renderer exist, then Rebuild places the
 * glyphs in pixels, scales them to scene units and writes the quads. LateUpdate compares the
 * public settings and the shared atlas's generation with the values kept from the last build, and
 * so notices fields that were written directly.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace vt {

// Setting the text it already holds does not lay it out again; a layout still owed is left to
// Awake or LateUpdate.
void TextMesh::SetText(const std::string& value)
{
    EnsureRenderer();
    if (value != content) {
        content = value;
        dirty = true;
        Rebuild();
    }
}

// The tint lives in the material and not in the vertices, so a new colour needs no rebuild.
void TextMesh::SetColor(const Color& value)
{
    EnsureRenderer();
    tint = value;
    if (material)
        material->SetColor(tint);
}

// Made on first use, so that a builder can reach the renderer right after adding the text.
void TextMesh::EnsureRenderer()
{
    // The mesh doubles as the mark that setup is done, so later calls return here and keep the
    // same mesh and material.
    if (mesh)
        return;
    renderer = GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = object().AddComponent<MeshRenderer>();
    mesh = std::make_shared<Mesh>("TextMesh");
    material = Material::Create("Text", "TextMesh");
    material->SetColor(tint);
    renderer->mesh = mesh;
    renderer->SetMaterial(material);
}

void TextMesh::Awake()
{
    EnsureRenderer();
    Rebuild();
}

void TextMesh::LateUpdate()
{
    ui::GlyphAtlas& atlas = ui::GlyphAtlas::Shared();
    bool changed = dirty || builtGeneration != atlas.generation() || builtSize != characterSize ||
                   builtMaxWidth != maxWidth || builtPixels != pixelSize || builtAnchor != anchor ||
                   builtStyle != style;
    if (changed)
        Rebuild();
    // The atlas makes a new texture whenever a glyph is added anywhere.
    if (material) {
        std::shared_ptr<Texture> t = atlas.sharedTexture();
        if (t != material->mainTexture())
            material->SetMainTexture(t);
    }
}

void TextMesh::Rebuild()
{
    if (!mesh)
        return;
    dirty = false;
    ui::GlyphAtlas& atlas = ui::GlyphAtlas::Shared();
    // The settings are noted before the early return below, so a missing font does not by itself
    // cause a rebuild on each frame.
    builtSize = characterSize;
    builtMaxWidth = maxWidth;
    builtPixels = std::max(4, pixelSize);
    builtAnchor = anchor;
    builtStyle = style;

    mesh->vertices.clear();
    mesh->indices.clear();
    lineWidth = 0;
    ui::Font* base = ui::Fonts::Get(style);
    if (!base) {
        mesh->MarkChanged();
        builtGeneration = atlas.generation();
        return;
    }
    // Rasterise first: a new glyph can grow the atlas and move every texture coordinate.
    std::vector<uint32_t> chars = ui::DecodeUtf8(content);
    struct Placed {
        ui::Glyph glyph;
        float pen;
    };
    std::vector<Placed> placed;
    float pen = 0;
    uint32_t previous = 0;
    for (uint32_t c : chars) {
        ui::Font* font = ui::Fonts::ForCharacter(style, c);
        if (!font)
            continue;
        // Kerning needs a pair, so the first glyph gets none. A character without a font is passed
        // over and leaves the pair to its neighbours.
        if (previous)
            pen += font->Kerning(previous, c, builtPixels);
        const ui::Glyph& g = font->GetGlyph(c, builtPixels);
        placed.push_back({g, pen});
        pen += g.advance;
        previous = c;
    }
    // Read after the loop, since rasterising may itself have changed the generation; an earlier
    // reading would make LateUpdate lay the text out again.
    builtGeneration = atlas.generation();
    ui::Font::Metrics m = base->GetMetrics(builtPixels);
    float unitsPerPixel =
        m.lineHeight > 0 ? characterSize / m.lineHeight : characterSize / float(builtPixels);
    // The whole text shrinks, height included. A pen of 600 pixels at 0.0125 units each is 7.5
    // wide; with a limit of 6 the scale becomes 0.01. An empty text has pen 0, fails the test and
    // is never divided by.
    if (maxWidth > 0 && pen * unitsPerPixel > maxWidth)
        unitsPerPixel = maxWidth / pen;
    lineWidth = pen * unitsPerPixel;
    float startX = anchor == TextMeshAnchor::Left     ? 0
                   : anchor == TextMeshAnchor::Center ? -lineWidth / 2
                                                      : -lineWidth;
    // The line's middle (between ascender and descender) sits on the object's origin.
    float middle = (m.ascender - m.descender) * 0.5f * unitsPerPixel;
    // Taken once all glyphs are in: a glyph at pixel 64 has u 0.25 in an atlas 256 wide, but 0.125
    // in one 512 wide.
    float aw = float(atlas.width()), ah = float(atlas.height());
    for (const Placed& p : placed) {
        const ui::Glyph& g = p.glyph;
        // A glyph without a bitmap, such as a space, has moved the pen already and needs no quad.
        if (g.width <= 0 || g.height <= 0)
            continue;
        float x0 = startX + (p.pen + float(g.bearingX)) * unitsPerPixel;
        float x1 = x0 + float(g.width) * unitsPerPixel;
        float y1 = float(g.bearingY) * unitsPerPixel - middle;
        float y0 = y1 - float(g.height) * unitsPerPixel;
        float u0 = float(g.atlasX) / aw, u1 = float(g.atlasX + g.width) / aw;
        float v0 = float(g.atlasY) / ah, v1 = float(g.atlasY + g.height) / ah;
        auto first = uint32_t(mesh->vertices.size());
        auto corner = [&](float x, float y, float u, float v) {
            MeshVertex vert;
            vert.position = Vec3f(x, y, 0);
            vert.normal = Vec3f(0, 0, -1);
            vert.uv = Vec2f(u, v);
            mesh->vertices.push_back(vert);
        };
        // Atlas rows run top to bottom, so the glyph's top edge takes the smaller v.
        corner(x0, y0, u0, v1);
        corner(x0, y1, u0, v0);
        corner(x1, y1, u1, v0);
        corner(x1, y0, u1, v1);
        // Two triangles share the diagonal from bottom left to top right. The second quad starts
        // at vertex 4 and so gets 4, 5, 6 and 4, 6, 7.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh->indices.push_back(first + i);
    }
    mesh->MarkChanged();
    if (material)
        material->SetMainTexture(atlas.sharedTexture());
}

} // namespace vt
