/*
 * Checks materials, textures and images as plain data: no window is opened, so nothing here
 * depends on a GPU. Material values are set and read back by name, with the shader's defaults
 * standing behind them. The later tests cover copying, an unknown shader name, partial texture
 * updates and a PNG written to the temporary folder and read again. Each test builds its own
 * objects, so the order of the tests does not matter.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(Material, ReadsBackWhatWasSetAndFallsBackToTheShader)
{
    auto m = Material::Create("Glow", "Jet Trail");
    EXPECT_EQ(m->shader()->name(), "Glow");
    EXPECT_EQ(m->name(), "Jet Trail");

    // Defaults of the shader until set.
    EXPECT_EQ(m->GetColor("_TintColor"), Color::White());
    EXPECT_FLOAT_EQ(m->GetFloat("_MKGlowTexStrength"), 1.0f);
    EXPECT_TRUE(m->HasProperty("_EmisColor"));
    EXPECT_FALSE(m->HasProperty("_NoSuchThing"));
    // A name the shader lacks reads as 0 instead of failing, so only HasProperty can tell a
    // missing value from a real zero.
    EXPECT_FLOAT_EQ(m->GetFloat("_NoSuchThing"), 0.0f);

    m->SetColor("_TintColor", Color(1, 0.5f, 0.25f, 0));
    m->SetFloat("_MKGlowTexStrength", 2.5f);
    m->SetVector("_Wind", Vec4f(1, 2, 3, 4));
    // The temporary vector lives until the end of this statement, so its four bytes, one for each
    // R8 texel, stay valid for the whole call.
    auto tex = Texture::Create(2, 2, TextureFormat::R8, std::vector<uint8_t>(4, 9).data());
    m->SetTexture("_MainTex", tex);
    m->SetTextureScale("_MainTex", {4, 2});
    m->SetTextureOffset("_MainTex", {0.5f, 0});

    EXPECT_EQ(m->GetColor("_TintColor"), Color(1, 0.5f, 0.25f, 0));
    EXPECT_FLOAT_EQ(m->GetFloat("_MKGlowTexStrength"), 2.5f);
    EXPECT_EQ(m->GetVector("_Wind"), Vec4f(1, 2, 3, 4));
    EXPECT_EQ(m->GetTexture("_MainTex"), tex);
    // Scale and offset share one vector under the texture's name plus _ST: scale (4, 2) goes in x
    // and y, offset (0.5, 0) in z and w.
    EXPECT_EQ(m->GetVector("_MainTex_ST"), Vec4f(4, 2, 0.5f, 0));
    // A colour reads as a vector and back.
    EXPECT_EQ(m->GetVector("_TintColor"), Vec4f(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(m->GetColor("_Wind"), Color(1, 2, 3, 4));
}

TEST(Material, ACopyIsIndependentAndKeepsQueueAndBlend)
{
    auto shader = Shader::Find("Standard");
    Material a(shader, "Body");
    a.SetColor(Color(1, 0, 0, 1));
    a.SetRenderQueue(RenderQueue::Transparent);
    a.SetBlend(BlendMode::Alpha);
    Material b(a);
    b.SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(a.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.color(), Color(0, 1, 0, 1));
    EXPECT_EQ(b.renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(b.blend(), BlendMode::Alpha);
    EXPECT_NE(a.id(), b.id());

    // With nothing set, queue and blend have defaults; the additive material below shows that the
    // blend follows the shader.
    Material plain(shader);
    EXPECT_EQ(plain.renderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(plain.blend(), BlendMode::Opaque);
    EXPECT_EQ(Material::Create("Particles/Additive")->blend(), BlendMode::Additive);
}

TEST(Material, UnknownShaderFallsBackToStandard)
{
    auto m = Material::Create("No/Such/Shader");
    ASSERT_NE(m->shader(), nullptr);
    EXPECT_EQ(m->shader()->name(), "Standard");
}

TEST(Texture, MadeWithoutAContextKeepsItsPixelsUntilUpload)
{
    const uint8_t px[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    auto t = Texture::Create(2, 2, TextureFormat::RGBA8, px);
    EXPECT_EQ(t->glName(), 0u);
    ASSERT_EQ(t->pixels().size(), 16u);
    const uint8_t patch[4] = {99, 98, 97, 96};
    t->Update(1, 1, 1, 1, patch);
    // The patch covers the single texel (1, 1): row 1 times 2 plus column 1 is texel 3, which
    // starts at byte 12.
    EXPECT_EQ(t->pixels()[12], 99);
    EXPECT_EQ(t->pixels()[0], 1);
    t->Update(2, 2, 1, 1, patch); // outside: ignored
    EXPECT_EQ(Texture::FromImage(Image{}), nullptr);
}

TEST(Image, SavesAndLoadsAPngAndRefusesNonsense)
{
    Image img;
    img.width = 3;
    img.height = 2;
    img.channels = 4;
    // Red rises by 40 a pixel, from 0 to 200, so a swapped row or column would show in the
    // comparison.
    for (int i = 0; i < 6; ++i)
        img.pixels.insert(img.pixels.end(), {uint8_t(i * 40), 0, 255, 255});
    std::string path = ::testing::TempDir() + "image-test.png";
    ASSERT_TRUE(img.SavePng(path));
    Image back = Image::Load(path);
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, img.pixels);
    EXPECT_TRUE(Image::Load(::testing::TempDir() + "missing.png").empty());
    Image bad;
    bad.width = 4;
    bad.height = 4; // no pixels
    EXPECT_FALSE(bad.SavePng(path));
}

} // namespace
} // namespace vt
