/*
 * Draws short texts as flat meshes built from line strokes, without a font texture. SetText and
 * Awake lead to Rebuild, which looks up each character in the glyph table, scales its strokes to
 * the wanted size and writes every stroke as a thin two-sided rectangle. Renderer supplies the
 * mesh and material, creating whatever is absent, so the other methods can use both without
 * checks. A colour change touches only the material and needs no rebuild.
 */
#include "game/aircraft/TextMesh.h"

#include <cctype>
#include <map>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace vt {

namespace {

// Strokes on a grid 4 wide and 6 high (y up), as point lists; each pair of neighbours is a
// stroke. A letter advances 5.
using Stroke = std::vector<Vec2f>;
using Glyph = std::vector<Stroke>;

const std::map<char, Glyph>& Glyphs()
{
    static const std::map<char, Glyph> glyphs = {
        {'A', {{{0, 0}, {0, 4}, {2, 6}, {4, 4}, {4, 0}}, {{0, 3}, {4, 3}}}},
        {'B',
         {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}},
          {{3, 3}, {4, 2}, {4, 1}, {3, 0}, {0, 0}}}},
        {'C', {{{4, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {4, 0}}}},
        {'D', {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {0, 0}}}},
        {'E', {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}}},
        {'F', {{{4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {3, 3}}}},
        {'G', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {4, 0}, {4, 3}, {2, 3}}}},
        {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', {{{1, 6}, {3, 6}}, {{2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
        {'J', {{{4, 6}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
        {'K', {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2}}, {{1, 3}, {4, 0}}}},
        {'L', {{{0, 6}, {0, 0}, {4, 0}}}},
        {'M', {{{0, 0}, {0, 6}, {2, 3}, {4, 6}, {4, 0}}}},
        {'N', {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}}},
        {'O', {{{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}}}},
        {'P', {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
        {'Q', {{{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}}, {{2, 2}, {4, 0}}}},
        {'R', {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}, {{2, 3}, {4, 0}}}},
        {'S',
         {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
        {'T', {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}},
        {'U', {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}}},
        {'V', {{{0, 6}, {2, 0}, {4, 6}}}},
        {'W', {{{0, 6}, {1, 0}, {2, 3}, {3, 0}, {4, 6}}}},
        {'X', {{{0, 0}, {4, 6}}, {{0, 6}, {4, 0}}}},
        {'Y', {{{0, 6}, {2, 3}, {4, 6}}, {{2, 3}, {2, 0}}}},
        {'Z', {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}}},
        {'0',
         {{{1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}}, {{0.6f, 1}, {3.4f, 5}}}},
        {'1', {{{1, 5}, {2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
        {'2', {{{0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {0, 0}, {4, 0}}}},
        {'3', {{{0, 6}, {4, 6}, {2, 3.5f}, {3, 3.5f}, {4, 2.5f}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
        {'4', {{{3, 0}, {3, 6}, {0, 2}, {4, 2}}}},
        {'5', {{{4, 6}, {0, 6}, {0, 3.5f}, {3, 3.5f}, {4, 2.5f}, {4, 1}, {3, 0}, {0, 0}}}},
        {'6', {{{4, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {'7', {{{0, 6}, {4, 6}, {1, 0}}}},
        {'8',
         {{{1, 3},
           {0, 4},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 4},
           {3, 3},
           {1, 3},
           {0, 2},
           {0, 1},
           {1, 0},
           {3, 0},
           {4, 1},
           {4, 2},
           {3, 3}}}},
        {'9', {{{0, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {4, 3}}}},
        {'-', {{{0.5f, 3}, {3.5f, 3}}}},
        {'.', {{{1.8f, 0}, {2.2f, 0}}}},
        {'/', {{{0, 0}, {4, 6}}}},
        {'!', {{{2, 6}, {2, 2}}, {{2, 0.4f}, {2, 0}}}},
    };
    return glyphs;
}

constexpr float kAdvance = 5.5f; // grid cells from one letter to the next
constexpr float kCellHeight = 6; // grid cells in a capital's height

} // namespace

void TextMesh::Awake()
{
    Rebuild();
}

// Rebuild empties and refills the mesh found here, so that mesh must not be shared with another
// object.
MeshRenderer* TextMesh::Renderer()
{
    auto* r = GetComponent<MeshRenderer>();
    if (!r) {
        auto material = Material::Create("Standard", "Lettering");
        material->SetFloat("_Glossiness", 0.3f);
        r = object().AddComponent<MeshRenderer>(std::make_shared<Mesh>("Lettering"), material);
    }
    if (!r->mesh)
        r->mesh = std::make_shared<Mesh>("Lettering");
    if (r->materials.empty())
        r->SetMaterial(Material::Create("Standard", "Lettering"));
    return r;
}

void TextMesh::SetText(const std::string& value)
{
    content = value;
    Rebuild();
}

Color TextMesh::color() const
{
    return tint;
}

void TextMesh::SetColor(const Color& c)
{
    // The tint is stored with its alpha as given, so color() returns exactly what was set; only
    // the material gets alpha 1.
    tint = c;
    // A saved colour may carry alpha 255 (black text of a new aircraft): the lettering is opaque.
    Color shown{c.r, c.g, c.b, 1};
    Renderer()->material()->SetColor(shown);
}

void TextMesh::Rebuild()
{
    MeshRenderer* r = Renderer();
    // The tint is applied again here, because the renderer may have just been created with a fresh
    // material.
    r->material()->SetColor(Color{tint.r, tint.g, tint.b, 1});
    Mesh& mesh = *r->mesh;
    mesh.vertices.clear();
    mesh.indices.clear();
    int letters = int(content.size());
    float cell = characterSize / kCellHeight;
    // A glyph is 4 cells wide, so the 1.5 cells of gap after the last letter are taken off: three
    // letters span 3 * 5.5 - 1.5 = 15 cells. Empty text gets width 0 rather than a negative one.
    float width = letters > 0 ? (float(letters) * kAdvance - (kAdvance - 4)) * cell : 0;
    // Text that is too long shrinks in height as well as width, keeping its proportions: at width
    // 15 and a limit of 7.5 the cell is halved. A limit of 0 or less means no limit.
    if (maxWidth > 0 && width > maxWidth) {
        cell *= maxWidth / width;
        width = maxWidth;
    }
    drawnWidth = width;
    // strokeWidth is a fraction of the capital height, so strokes get thinner along with shrunken
    // text. With strokeWidth 0.1 and a cell of 1, half is 0.3.
    float half = strokeWidth * kCellHeight * cell * 0.5f;
    // The text is centred on the object's origin in both directions. The width runs between stroke
    // centre lines, so the ink can reach beyond it by half.
    float x0 = -width / 2, y0 = -kCellHeight * cell / 2;
    auto quad = [&](Vec2f a, Vec2f b) {
        Vec2f d = b - a;
        float len = glm::length(d);
        // A stroke without length has no direction; the fallback avoids a division by zero and
        // draws a small square.
        Vec2f dir = len > 1e-6f ? d / len : Vec2f(1, 0);
        Vec2f n(-dir.y, dir.x);
        // Both ends are extended by half the thickness, so that neighbouring strokes overlap and
        // leave no notch at the corners.
        a -= dir * half;
        b += dir * half;
        Vec2f p[4] = {a - n * half, a + n * half, b + n * half, b - n * half};
        // Each face needs four vertices of its own because the normals differ, and its triangles
        // run in the opposite order to those of the other face, so that each winding agrees with
        // its normal. One stroke thus adds 8 vertices and 12 indices.
        for (float side : {-1.0f, 1.0f}) {
            uint32_t base = uint32_t(mesh.vertices.size());
            for (auto& q : p) {
                MeshVertex v;
                v.position = Vec3f(q.x, q.y, 0);
                v.normal = Vec3f(0, 0, side);
                mesh.vertices.push_back(v);
            }
            if (side < 0)
                mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    };
    const auto& glyphs = Glyphs();
    for (int i = 0; i < letters; ++i) {
        // The table holds capitals only. The cast is needed because toupper is undefined for
        // negative char values.
        char c = char(std::toupper(static_cast<unsigned char>(content[size_t(i)])));
        auto it = glyphs.find(c);
        // A space or a character without a glyph draws nothing but still takes its place, since
        // the position comes from the index i.
        if (it == glyphs.end())
            continue;
        Vec2f origin(x0 + float(i) * kAdvance * cell, y0);
        for (const Stroke& s : it->second)
            for (size_t k = 0; k + 1 < s.size(); ++k)
                quad(origin + s[k] * cell, origin + s[k + 1] * cell);
    }
    // The vertex and index lists were edited in place, so the mesh has to be told, also when the
    // text is now empty.
    mesh.MarkChanged();
}

} // namespace vt
