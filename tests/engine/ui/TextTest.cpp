// Fonts and text layout: the letters of the six languages, best fit, markup and literal text.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace vt::ui {
namespace {

// Labels as long as the game's longest, in each of its languages.
const char* const kSamples[] = {
    "Land at the next airport before the storm closes the runway",
    "Atterrissez à l'aéroport suivant avant que l'orage ne ferme la piste, s'il vous plaît",
    "Aterriza en el próximo aeropuerto antes de que la tormenta cierre la pista ¿listo? ¡ya!",
    "Landen Sie am nächsten Flughafen, bevor das Gewitter die Startbahn schließt: Größe, Übung",
    "Atterra al prossimo aeroporto prima che la tempesta chiuda la pista, perché è già tardi",
    "Aterre no próximo aeroporto antes que a tempestade feche a pista; atenção à direção",
    "Donaudampfschifffahrtsgesellschaftskapitänsmütze",
};

std::string Characters(const TextLayoutResult& r)
{
    std::string s;
    for (auto& g : r.glyphs)
        s += EncodeUtf8(g.character);
    return s;
}

TEST(Font, HasEveryLetterOfTheSixLanguagesAndTheIcons)
{
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ" // French
                                "ÁÉÍÑÓÚÜáéíñóúü¿¡"                 // Spanish
                                "ÄÖÜßäöü"                          // German
                                "ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"             // Italian
                                "ÃÕÂÊÔÁÉÍÓÚÀÇãõâêôáéíóúàç"         // Portuguese
                                "ºª€$£%&@.,;:!?'\"()-+/×";
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        Font* f = Fonts::Get(style);
        ASSERT_TRUE(f);
        for (uint32_t cp : DecodeUtf8(letters))
            EXPECT_TRUE(f->HasCharacter(cp)) << "missing U+" << std::hex << cp;
    }
    Font* icons = Fonts::Get(FontStyle::Icons);
    ASSERT_TRUE(icons);
    EXPECT_TRUE(icons->HasCharacter(0xE8B8)); // settings
    EXPECT_EQ(Fonts::ForCharacter(FontStyle::Bold, 0xE8B8), icons) << "icons mix into words";
    EXPECT_EQ(DecodeUtf8("a\xC3\x28z\xF0\x9F\x98"),
              (std::vector<uint32_t>{'a', 0xFFFD, '(', 'z', 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(Font, KernsPairsFromTheOpenTypeTables)
{
    Font* f = Fonts::Get(FontStyle::Regular);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->hasKerning());
    // B612 keeps its pairs in the positioning table: a T tucks over a lower-case o.
    EXPECT_LT(f->Kerning('T', 'o', 40), -1.f);
    EXPECT_LT(f->Kerning('T', 'a', 40), -1.f);
    EXPECT_EQ(f->Kerning('o', 'o', 40), 0);
    EXPECT_NEAR(f->Kerning('T', 'o', 80), 2 * f->Kerning('T', 'o', 40), 0.1f) << "scales with the size";
    // Layout applies it: "To" is narrower than "T" and "o" side by side.
    TextSettings st;
    st.fontSize = 40;
    float pair = LayoutText("To", st, 1000, 100).width;
    float apart = LayoutText("T", st, 1000, 100).width + LayoutText("o", st, 1000, 100).width;
    EXPECT_LT(pair, apart - 0.5f);
}

TEST(GlyphAtlas, LetsGoOfItsTextureFromBeforeAGrowthOnceTheFrameIsOver)
{
    World world;
    GlyphAtlas atlas;
    const std::weak_ptr<Texture> before = atlas.sharedTexture();
    const std::vector<uint8_t> glyph(size_t(60) * 60, 255);
    const int generation = atlas.generation();
    int x = 0, y = 0;
    while (atlas.generation() == generation)
        ASSERT_TRUE(atlas.Insert(60, 60, glyph.data(), 60, x, y));
    ASSERT_TRUE(atlas.texture());
    EXPECT_FALSE(before.expired()) << "the quads drawn earlier in the frame still use it";
    world.Frame(0.016);
    ASSERT_TRUE(atlas.texture());
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(atlas.sharedTexture()->width(), atlas.width());
}

TEST(GlyphAtlas, FillsTheRoomAGrowthMakesBeforeGrowingAgain)
{
    GlyphAtlas atlas;
    const std::vector<uint8_t> glyph(size_t(30) * 30, 255);
    int inserted = 0, x = 0, y = 0;
    // Glyphs of 32 x 32 with their padding: a 1024 x 1024 atlas holds 1024 of them, wherever it
    // widened or grew taller on the way.
    while (atlas.width() * atlas.height() <= 1024 * 1024) {
        ASSERT_TRUE(atlas.Insert(30, 30, glyph.data(), 30, x, y));
        ++inserted;
    }
    EXPECT_EQ(inserted - 1, 1024);
}

TEST(TextLayout, BestFitNeverOverflowsItsRectangle)
{
    struct Box {
        float w, h;
        bool wrap;
    };
    const Box boxes[] = {
        {300, 60, true}, {180, 48, false}, {420, 120, true}, {120, 90, true}, {90, 24, false}};
    for (const char* sample : kSamples)
        for (Box b : boxes)
            for (float scale : {1.f, 1.5f, 3.f}) {
                SCOPED_TRACE(std::string(sample) + " in " + std::to_string(int(b.w)) + "x" +
                             std::to_string(int(b.h)));
                TextSettings st;
                st.bestFit = true;
                st.minSize = 14;
                st.maxSize = 36;
                st.wrap = b.wrap;
                TextLayoutResult r = LayoutText(sample, st, b.w, b.h, scale);
                EXPECT_TRUE(r.fits);
                EXPECT_LE(r.width, b.w + 0.01f);
                EXPECT_LE(r.height, b.h + 0.01f);
                EXPECT_LE(r.fontSize, 36);
                for (auto& g : r.glyphs) {
                    EXPECT_GE(g.x, -1.5f) << "a letter sticks out on the left";
                    EXPECT_LE(g.x + g.width, b.w + 1.5f) << "a letter sticks out on the right";
                }
            }
    // A short label keeps the largest size; without best fit the same long text overflows.
    TextSettings st;
    st.bestFit = true;
    st.maxSize = 36;
    EXPECT_EQ(LayoutText("OK", st, 300, 60).fontSize, 36);
    st.bestFit = false;
    st.fontSize = 36;
    EXPECT_FALSE(LayoutText(kSamples[3], st, 300, 60).fits);
}

TEST(TextLayout, WrapsAtSpacesAlignsAndSpacesLines)
{
    TextSettings st;
    st.fontSize = 20;
    st.alignment = TextAnchor::UpperRight;
    TextLayoutResult one = LayoutText("alpha", st, 400, 200);
    float widest = std::max(
        {one.width, LayoutText("beta", st, 400, 200).width, LayoutText("gamma", st, 400, 200).width});
    TextLayoutResult three = LayoutText("alpha beta gamma", st, widest * 1.1f, 200);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(three.lineCount, 3);
    EXPECT_NEAR(three.left + three.width, widest * 1.1f, 0.01f) << "right aligned";
    st.lineSpacing = 2;
    TextLayoutResult spaced = LayoutText("alpha beta gamma", st, widest * 1.1f, 200);
    EXPECT_GT(spaced.height, three.height * 1.5f);
    st.wrap = false;
    EXPECT_EQ(LayoutText("alpha beta gamma", st, 10, 200).lineCount, 1);
    EXPECT_EQ(LayoutText("alpha\nbeta", st, 400, 200).lineCount, 2);
}

/// The lines of a layout as text, one string a line: a letter whose top lies more than half an em
/// below the top of the line's first letter starts the next line.
std::vector<std::string> Lines(const TextLayoutResult& r)
{
    std::vector<std::string> lines;
    float y = -1e9f;
    for (auto& g : r.glyphs) {
        if (lines.empty() || g.y > y + 0.6f * r.fontSize) {
            lines.emplace_back();
            y = g.y;
        }
        lines.back() += EncodeUtf8(g.character);
    }
    return lines;
}

TEST(TextLayout, BestFitShrinksBeforeItBreaksAWordAndBreaksCompoundsAtTheirHyphen)
{
    TextSettings st;
    st.bestFit = true;
    st.maxSize = 30;
    st.minSize = 14;
    st.wrap = true;
    const float wide = LayoutText("NEIGUNGS-EMPFINDLICHKEIT", st, 1e6f, 1e6f).width;
    const float firstHalf = LayoutText("NEIGUNGS-", st, 1e6f, 1e6f).width;
    const float secondHalf = LayoutText("EMPFINDLICHKEIT", st, 1e6f, 1e6f).width;
    // Too narrow for the whole compound at its largest size, wide enough for its longer half.
    const float box = std::max(firstHalf, secondHalf) * 1.05f;
    ASSERT_LT(box, wide);
    TextLayoutResult r = LayoutText("NEIGUNGS-EMPFINDLICHKEIT", st, box, 200);
    EXPECT_EQ(r.fontSize, 30);
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"NEIGUNGS-", "EMPFINDLICHKEIT"}));
    // One long word in a box of two lines: a smaller size with the word whole, not two pieces.
    TextLayoutResult word = LayoutText(kSamples[6], st, wide * 0.9f, 200);
    EXPECT_TRUE(word.fits);
    EXPECT_EQ(word.lineCount, 1);
    EXPECT_LT(word.fontSize, 30);
    // Only where no size down to the smallest holds it whole is a word broken.
    TextLayoutResult broken = LayoutText(kSamples[6], st, 120, 400);
    EXPECT_TRUE(broken.fits);
    EXPECT_GT(broken.lineCount, 1);
    EXPECT_GE(broken.fontSize, 14);
    // A minus sign is no place to break: "-35" stays whole.
    st.bestFit = false;
    st.fontSize = 20;
    EXPECT_EQ(LayoutText("WIND -35", st, LayoutText("WIND -3", st, 1e6f, 1e6f).width, 200).lineCount, 2);
}

TEST(TextLayout, MarkupStylesTheGamesTextsAndLiteralTextShowsEveryCharacter)
{
    const std::string text = "<b>Bonus</b> <color=#ff0000>+500</color> <size=40>XP</size> <i>x</i> a<b";
    TextSettings st;
    st.fontSize = 20;
    st.color = Color::White();
    TextLayoutResult rich = LayoutText(text, st, 1000, 100);
    EXPECT_EQ(Characters(rich), "Bonus+500XP<i>x</i>a<b") << "known tags vanish, unknown ones stay as text";
    ASSERT_GE(rich.glyphs.size(), 8u);
    EXPECT_EQ(rich.glyphs[0].font, Fonts::Get(FontStyle::Bold));
    EXPECT_EQ(rich.glyphs[5].color, Color::Hex(0xFF0000));
    EXPECT_EQ(rich.glyphs[5].font, Fonts::Get(FontStyle::Regular));
    EXPECT_GT(rich.glyphs[8].height, rich.glyphs[5].height * 1.5f) << "<size=40> doubles the letters";

    st.richText = false;
    TextLayoutResult literal = LayoutText(text, st, 1000, 100);
    std::string expected;
    for (char c : text)
        if (c != ' ')
            expected += c;
    EXPECT_EQ(Characters(literal), expected);
    for (auto& g : literal.glyphs)
        EXPECT_EQ(g.color, Color::White());
    // A stray closing tag and a bad colour stay visible in markup mode too.
    st.richText = true;
    EXPECT_EQ(Characters(LayoutText("</b><color=#zz>hi", st, 1000, 100)), "</b><color=#zz>hi");
}

} // namespace
} // namespace vt::ui
