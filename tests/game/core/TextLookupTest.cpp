// Reading a language table and looking texts up: duplicate rows, missing languages, attribute
// names, upper-casing, broken files, the device's language and the fixed labels that show a key.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/io/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/HUDFPS.h"
#include "game/core/LanguageComponent.h"
#include "game/core/LanguageDetection.h"
#include "game/core/LanguageXMLManager.h"
#include "game/core/TextLoaderManager.h"

using namespace vt;

namespace {

// A data folder of its own with XML/<name>.xml files written by the test.
struct TableFiles : testing::Test {
    std::filesystem::path dir;
    // The data folder is a setting of the whole process, so TearDown puts the old one back.
    std::string previousDataDir;

    void SetUp() override
    {
        previousDataDir = Resources::DataDir();
        dir = std::filesystem::temp_directory_path() / ("vantor-texts-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "XML");
        Resources::SetDataDir(dir.string());
    }
    void TearDown() override
    {
        Resources::SetDataDir(previousDataDir);
        std::filesystem::remove_all(dir);
        // The current language is static too and would otherwise leak from the last lookup into
        // the next test.
        TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN);
    }
    void Write(const std::string& name, const std::string& xml)
    {
        // Binary mode keeps the bytes as given, so UTF-8 text and line ends reach the reader
        // unchanged.
        std::ofstream(dir / "XML" / (name + ".xml"), std::ios::binary) << xml;
    }
    // The language stays set after the call, and later calls to GetText without a language rely on
    // that.
    static std::string In(SuportedLanguages language, const std::string& key)
    {
        TextLoaderManager::SetCurrentLanguage(language);
        return TextLoaderManager::GetText(key);
    }
};

const char* const lookupTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<Texts>
  <!-- a comment is not a row -->
  <Row StringID="Twice" EN="first" FR=""/>
  <Row StringID="Twice" EN="second" FR="deuxième"/>
  <Row StringID="EnglishOnly" EN="only english"/>
  <Row StringID="Mixed" ENFR="english wins" FR="français"/>
  <Row StringID="Prefixed" lang:DE="straße" Text_IT="città" Comment="ignored"/>
  <Row StringID="About" EN="about us" PT="sobre nós"/>
</Texts>)";

} // namespace

TEST_F(TableFiles, LookupTakesTheFirstNonEmptyTextOfTheKeyInTheCurrentLanguage)
{
    Write("Lookup", lookupTable);
    TextLoaderManager::ReadXML("Lookup");
    // Both "Twice" rows are kept as they are; the choice between them is made at lookup. The first
    // row names two languages, yet has six entries, one for each language.
    ASSERT_EQ(LanguageXMLManager::SavedItems().size(), 6u);
    ASSERT_EQ(LanguageXMLManager::SavedItems()[0].languageInfo.size(), 6u);

    struct Case {
        SuportedLanguages language;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {SuportedLanguages::EN, "Twice", "FIRST"},    // the first row wins when it has a text
        {SuportedLanguages::FR, "Twice", "DEUXIÈME"}, // an empty text falls through to the next row
        {SuportedLanguages::ES, "EnglishOnly", ""},   // no fallback to English
        {SuportedLanguages::EN, "EnglishOnly", "ONLY ENGLISH"},
        {SuportedLanguages::EN, "Mixed", "ENGLISH WINS"}, // "ENFR" holds EN, tested first
        {SuportedLanguages::FR, "Mixed", "FRANÇAIS"},
        {SuportedLanguages::DE, "Prefixed", "STRASSE"}, // the local name counts, not the prefix
        {SuportedLanguages::IT, "Prefixed", "CITTÀ"},   // a name that contains a code
        {SuportedLanguages::EN, "Prefixed", ""},        // "Comment" matches no code
        {SuportedLanguages::EN, "twice", ""},           // keys compare exactly
        {SuportedLanguages::EN, "Missing", ""},
    };
    // Each lookup sets its own language first, so the order of the cases does not matter.
    for (const Case& c : cases)
        EXPECT_EQ(In(c.language, c.key), c.expected) << c.key << " in " << ToString(c.language);

    // The overload that takes a TextIds value has to find the row whose StringID is that value's
    // name.
    TextLoaderManager::SetCurrentLanguage(SuportedLanguages::PT);
    EXPECT_EQ(TextLoaderManager::GetCurrentLanguage(), SuportedLanguages::PT);
    EXPECT_EQ(TextLoaderManager::GetText(TextIds::About), "SOBRE NÓS");
}

TEST_F(TableFiles, ASecondReadReplacesTheRows)
{
    Write("One", R"(<T><R StringID="A" EN="one"/><R StringID="B" EN="bee"/></T>)");
    // Table Two leaves out B on purpose: if rows were merged, the count would be 2 and B would
    // still give "BEE".
    Write("Two", R"(<T><R StringID="A" EN="two"/></T>)");
    TextLoaderManager::ReadXML("One");
    TextLoaderManager::ReadXML("Two");
    EXPECT_EQ(LanguageXMLManager::SavedItems().size(), 1u);
    EXPECT_EQ(In(SuportedLanguages::EN, "A"), "TWO");
    EXPECT_EQ(In(SuportedLanguages::EN, "B"), "");
}

TEST_F(TableFiles, ABrokenOrMissingTableLogsOneErrorAndLeavesEveryLookupEmpty)
{
    Write("Good", R"(<T><R StringID="A" EN="fine"/></T>)");
    // The text stops inside an attribute whose closing quote is missing, so the XML cannot be
    // parsed to its end.
    Write("Malformed", R"(<T><R StringID="A" EN="cut off)");
    Write("Empty", "");
    for (const char* name : {"Malformed", "Empty", "NoSuchTable"}) {
        // A good table is loaded before each bad one. Otherwise an empty lookup afterwards could
        // not show that the old rows were dropped.
        TextLoaderManager::ReadXML("Good");
        ASSERT_EQ(In(SuportedLanguages::EN, "A"), "FINE");
        std::vector<std::string> errors;
        int listener = Log::AddListener([&](Log::Level level, const std::string& line) {
            if (level == Log::Level::Error)
                errors.push_back(line);
        });
        TextLoaderManager::ReadXML(name);
        // The listener holds a reference to the local errors list. It is removed before the first
        // ASSERT, which could leave the function and destroy that list while the listener was
        // still registered.
        Log::RemoveListener(listener);
        ASSERT_EQ(errors.size(), 1u) << name;
        // The message has to name the table, so that a reader of the log knows which file to look
        // at.
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
        EXPECT_TRUE(LanguageXMLManager::SavedItems().empty()) << name;
        EXPECT_EQ(In(SuportedLanguages::EN, "A"), "") << name;
        EXPECT_EQ(TextLoaderManager::GetText(TextIds::About), "") << name;
    }
}

TEST(TextUpperCase, AccentedLettersOfTheSixLanguagesBecomeCapitals)
{
    // Some cases need more than a fixed offset between small and capital letters: ß becomes two
    // letters, ÿ has its capital outside the Latin-1 block, and ÷ lies among the small Latin-1
    // letters but has no capital.
    const std::pair<const char*, const char*> cases[] = {
        {"décollage", "DÉCOLLAGE"},
        {"ça va, garçon", "ÇA VA, GARÇON"},
        {"œuvre à côté où l'été", "ŒUVRE À CÔTÉ OÙ L'ÉTÉ"},
        {"ÿ ï ë", "Ÿ Ï Ë"},
        {"Straße über Öl", "STRASSE ÜBER ÖL"},
        {"¿Año? ¡Sí, mañana!", "¿AÑO? ¡SÍ, MAÑANA!"},
        {"città è perché", "CITTÀ È PERCHÉ"},
        {"ação, avião, você", "AÇÃO, AVIÃO, VOCÊ"},
        {"« Attachez » 9000 m ÷ 2", "« ATTACHEZ » 9000 M ÷ 2"},
        {"ąćęłńśźż", "ĄĆĘŁŃŚŹŻ"},
        {"ALREADY UPPER", "ALREADY UPPER"},
        {"", ""},
    };
    for (auto& [text, upper] : cases)
        EXPECT_EQ(TextLoaderManager::ToUpper(text), upper) << text;
    // Bytes that are not UTF-8 (a lone continuation byte, a cut sequence) pass through.
    EXPECT_EQ(TextLoaderManager::ToUpper("a\x80z\xC3"), "A\x80Z\xC3");
}

namespace {

// Sets the locale variables for one case and restores them afterwards.
struct LocaleEnvironment {
    // The order matches the parameters of Set, which fills its array by the same index.
    static constexpr const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An empty optional means the variable was not set at all, which differs from being set to an
    // empty string.
    std::optional<std::string> saved[4];
    LocaleEnvironment()
    {
        for (int i = 0; i < 4; ++i)
            if (const char* v = std::getenv(names[i]))
                saved[i] = v;
    }
    // Variables that were unset before are removed again and not left as empty strings. As a
    // destructor this also runs when the test returns early.
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 4; ++i)
            saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
    }
    // A null pointer unsets the variable and "" sets it to empty. All four are written on each
    // call, so nothing carries over from the previous case.
    void Set(const char* language, const char* all, const char* messages, const char* lang)
    {
        const char* values[] = {language, all, messages, lang};
        for (int i = 0; i < 4; ++i)
            values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
    }
};

} // namespace

TEST(DeviceLanguage, ComesFromTheFirstSetLocaleVariable)
{
    struct Case {
        const char *language, *all, *messages, *lang;
        SuportedLanguages expected;
    };
    // The language is read from the start of the name, whether "_", "-", "@" or nothing follows
    // it, and an unsupported one gives English. The last case shows that a variable which is set
    // decides the matter: "C.UTF-8" gives English, although German and French follow.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", SuportedLanguages::FR},
        {nullptr, nullptr, nullptr, "pt_BR", SuportedLanguages::PT},
        {nullptr, nullptr, nullptr, "de", SuportedLanguages::DE},
        {nullptr, nullptr, nullptr, "es-MX", SuportedLanguages::ES},
        {nullptr, nullptr, nullptr, "it_IT@euro", SuportedLanguages::IT},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", SuportedLanguages::EN},
        {nullptr, nullptr, nullptr, "C", SuportedLanguages::EN},
        {nullptr, nullptr, nullptr, nullptr, SuportedLanguages::EN},
        {"it:fr", nullptr, nullptr, "de_DE", SuportedLanguages::IT}, // LANGUAGE first, its first entry
        {"", "es_ES", nullptr, "de_DE", SuportedLanguages::ES},      // an empty variable is skipped
        {nullptr, nullptr, "pt_PT", "fr_FR", SuportedLanguages::PT},
        {nullptr, "C.UTF-8", "de_DE", "fr_FR", SuportedLanguages::EN},
    };
    // Created before the loop, so it saves the real environment and not the values of a case.
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        environment.Set(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(LanguageDetection::GetDeviceLanguage(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
    // This form spells the language out instead of using its two-letter code, and is passed in
    // directly without touching the environment.
    EXPECT_EQ(LanguageDetection::FromLocaleName("German_Germany.1252"), SuportedLanguages::DE);
}

TEST_F(TableFiles, AFixedLabelShowsItsKeyAndFollowsALanguageChange)
{
    Write("Labels", R"(<T><R StringID="About" EN="about" FR="à propos"/></T>)");
    TextLoaderManager::ReadXML("Labels");
    World world;
    Object* o = world.CreateObject("Caption");
    auto* label = o->AddComponent<ui::Text>();
    auto* l = o->AddComponent<LanguageComponent>();
    l->textId = TextIds::About;
    // The prefix is put in front of the looked-up text as it stands and is not part of the key.
    l->prefix = "- ";
    l->Refresh();
    EXPECT_EQ(label->text(), "- ABOUT");
    TextLoaderManager::SetCurrentLanguage(SuportedLanguages::FR);
    // Refresh is not called again: the component has to notice the new language by itself within
    // one frame.
    world.Frame(0.02);
    EXPECT_EQ(label->text(), "- À PROPOS");
}

TEST_F(TableFiles, TheCheckerStepsThroughTheLanguagesAndBackToEnglish)
{
    Write("Check", R"(<T><R StringID="About" EN="about" FR="à propos"/></T>)");
    TextLoaderManager::ReadXML("Check");
    World world;
    Object* o = world.CreateObject("Checker");
    auto* sign = o->AddComponent<TextMesh>();
    o->AddComponent<SetTextMeshLanguage>()->textId = TextIds::About;
    auto* checker = o->AddComponent<LanguageChecker>();
    checker->speed = 2;
    // Steps of 0.25 s are exact in binary, so the sums meet the 2 s marks without rounding error:
    // 1.75 s is 7 frames and 10 s is 40.
    auto seconds = [&](double s) {
        for (int i = 0; i < int(s / 0.25 + 0.5); ++i)
            world.Frame(0.25);
    };
    seconds(1.75);
    EXPECT_EQ(sign->text(), "ABOUT");
    EXPECT_EQ(TextLoaderManager::GetCurrentLanguage(), SuportedLanguages::EN); // not before 2 s
    // The time is now 2.25 s, past the first step at 2 s, and the language after EN is FR.
    seconds(0.5);
    EXPECT_EQ(TextLoaderManager::GetCurrentLanguage(), SuportedLanguages::FR);
    // At 12.25 s the steps at 2, 4, 6, 8, 10 and 12 s are done. Six steps through six languages
    // lead back to index 0.
    seconds(10);
    EXPECT_EQ(checker->nr, 0); // six steps of 2 s: after PT comes EN
    EXPECT_EQ(TextLoaderManager::GetCurrentLanguage(), SuportedLanguages::EN);

    // With stepping off, the checker applies the language set in its field. Five seconds would
    // have been enough for two steps at this speed, so DE also proves that it stands still.
    checker->autoChangeLanguage = false;
    checker->currentLanguage = SuportedLanguages::DE;
    seconds(5);
    EXPECT_EQ(TextLoaderManager::GetCurrentLanguage(), SuportedLanguages::DE);
}

TEST(FrameRateReadout, AveragesTheFramesOfEachHalfSecondAndPlacesItsLabel)
{
    World world;
    Object* canvas = world.CreateObject("Screen");
    // The parent's size matters to the last checks, where the label takes a tenth of it each way.
    canvas->AddComponent<ui::RectTransform>()->SetSizeDelta({1280, 720});
    Object* o = world.CreateObject("Fps");
    o->transform.SetParent(&canvas->transform, false);
    o->AddComponent<ui::RectTransform>();
    auto* label = o->AddComponent<ui::Text>();
    auto* fps = o->AddComponent<HUDFPS>();
    fps->aaa = label;
    // Start and Tick are called by hand and no world frame runs, so the test alone decides how
    // long each frame lasts.
    fps->Start();
    // Two frames of 1/8 s and four of 1/16 s make half a second: at 8 and 16 frames a second.
    for (int i = 0; i < 2; ++i)
        fps->Tick(0.125, 1);
    for (int i = 0; i < 3; ++i)
        fps->Tick(0.0625, 1);
    EXPECT_EQ(HUDFPS::displayFPS, ""); // 0.4375 s: not yet
    fps->Tick(0.0625, 1);
    // The average is taken over the frames' own rates: (2 * 8 + 4 * 16) / 6 = 80 / 6 = 13.33.
    // Dividing six frames by half a second would give 12.
    EXPECT_EQ(HUDFPS::displayFPS, "13.33 FPS");
    EXPECT_EQ(label->text(), "13.33 FPS\n");
    // Showing a value starts a new interval: the frame count returns to zero and the full half
    // second is ahead again.
    EXPECT_EQ(fps->frames, 0);
    EXPECT_DOUBLE_EQ(fps->timeleft, 0.5);
    // A paused frame counts nothing.
    fps->Tick(0, 0);
    // A frame that lasts no time has no rate, so it must not enter the average.
    EXPECT_EQ(fps->frames, 0);
    auto* rt = o->GetComponent<ui::RectTransform>();
    // A tenth of 1280 by 720 is 128 by 72.
    EXPECT_EQ(rt->size(), (Vec2f{128, 72}));
    EXPECT_EQ(rt->anchoredPosition(), (Vec2f{100, -100}));
}
