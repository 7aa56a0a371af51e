/*
 * Checks how records reach the disk and come back: as UTF-16 JSON text, plain or scrambled, and in
 * a binary form. The tests save through the SaveManager singleton or a single save method, then
 * look at the raw bytes or load the record again. Much of it is about failure, where a missing,
 * damaged or half-written file has to end in an error or in default values. Results arrive through
 * completion callbacks, which the tests expect to have run by the time the call returns.
 */
#include "game/core/SaveManager.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "game/core/SavedRecords.h"

using namespace vt;

namespace {

// The test's name is part of the folder, so tests do not see each other's files. It is emptied
// before use as well, in case an earlier run was cut short.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("vantor-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }

    // Turns the completion callback into a return value. This works only because Load answers
    // before it returns; the callback writes to locals by reference. An empty record means that
    // loading failed, with the reason in the message.
    template <class T>
    std::pair<std::optional<T>, std::string> LoadRecord(const std::string& path, bool encrypted)
    {
        std::optional<T> out;
        std::string message;
        SaveManager::Instance().Load<T>(
            path,
            [&](std::optional<T> r, SaveResult, const std::string& m) {
                out = std::move(r);
                message = m;
            },
            encrypted);
        return {out, message};
    }

    std::filesystem::path dir;
};

// Fills in values that are easy to lose on the way: a number beyond 32 bits, a letter outside
// ASCII, markup characters, and nested records and lists.
SavedPlayerProperties SamplePlayer()
{
    SavedPlayerProperties p;
    p.totalDollars = 123456;
    p.gameTime = 9876543210LL;
    p.selectedPlane = "Concorde";
    p.owenedPlanes.push_back(MyPlane(PlaneName::Concorde, {}));
    p.owenedPlanes[0].upgradeVisual.textLeftText = "Élan <b>";
    p.checkpointInformation.destinationAirport = "Rome";
    p.checkpointInformation.pathPoints = {{1, 2, 3}, {4, 5, 6}};
    p.showOneTime = {ShowOneTime::IntroCamera, ShowOneTime::TutorialRadar};
    return p;
}

} // namespace

TEST_F(SaveFiles, ScrambledRoundTripKeepsEveryFieldAndTheFileIsTwiceTheText)
{
    auto player = SamplePlayer();
    // Starts as a value the test does not expect, so a completion that is never called fails it
    // too.
    SaveResult result = SaveResult::EmptyData;
    SaveManager::Instance().Save(
        player, Path("Player"), [&](SaveResult r, const std::string&) { result = r; }, true);
    ASSERT_EQ(result, SaveResult::Success);
    auto bytes = Files::ReadFile(Path("Player"));
    ASSERT_TRUE(bytes);
    // Scrambling keeps the length, so the file holds two bytes for each UTF-16 unit of the text.
    EXPECT_EQ(bytes->size(), 2 * (ToJsonText(player).size() - 1)); // "É": two UTF-8 bytes, one unit
    auto [loaded, message] = LoadRecord<SavedPlayerProperties>(Path("Player"), true);
    ASSERT_TRUE(loaded) << message;
    // Comparing the JSON texts covers each field that is written, with no need for an equality
    // operator on the record.
    EXPECT_EQ(ToJsonText(*loaded), ToJsonText(player));
}

TEST_F(SaveFiles, PlainFileIsUtf16WithoutByteOrderMarkAndSavesWithoutCompletion)
{
    SavedGameProperties game;
    // A null completion is allowed.
    SaveManager::Instance().Save(game, Path("Game"), nullptr, false);
    auto bytes = Files::ReadFile(Path("Game"));
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 4u);
    // With a byte order mark the first byte would not be the brace. The zero after it shows that
    // the low byte comes first.
    EXPECT_EQ((*bytes)[0], '{');
    EXPECT_EQ((*bytes)[1], '\0');
    EXPECT_EQ((*bytes)[2], '"');
}

TEST_F(SaveFiles, BadFilesAnswerErrorsWithTheirTexts)
{
    auto [missing, m1] = LoadRecord<SavedGameProperties>(Path("Nothing"), true);
    EXPECT_FALSE(missing);
    EXPECT_EQ(m1, "File does not exists " + Path("Nothing"));

    // Three bytes cannot be whole UTF-16 units.
    ASSERT_TRUE(Files::AtomicWrite(Path("Odd"), std::string("abc")));
    auto [odd, m2] = LoadRecord<SavedGameProperties>(Path("Odd"), false);
    EXPECT_FALSE(odd);
    // rfind with position 0 matches only at the start, so this asks whether the message begins
    // with the prefix.
    EXPECT_EQ(m2.rfind("Deserialization Error: ", 0), 0u) << m2;

    // The length is given because the data contains a zero byte, at which a plain C string would
    // end.
    ASSERT_TRUE(Files::AtomicWrite(Path("Random"), std::string("\x13\x99\x01\x44\xfe\x00", 6)));
    auto [random, m3] = LoadRecord<SavedGameProperties>(Path("Random"), true);
    EXPECT_FALSE(random);
}

TEST_F(SaveFiles, WrongValuesFallBackToDefaultsAndTheRestIsKept)
{
    Json j = ToJson(SamplePlayer());
    // One field gets the wrong type, two get unknown names and one an unknown landing type. Each
    // must fall back alone, without the whole record being refused.
    j["totalCoins"] = "lots";
    j["selectedPlane"] = "Zeppelin";
    j["currentAirport"] = "Atlantis";
    j["checkpointInformation"]["landingType"] = 42;
    SaveManager::Instance().SetSaveMethod(std::make_unique<JSONSerializationFileSave>());
    // Writes the altered JSON directly, as a typed record could not hold these wrong values. The
    // load below still goes through SaveManager, which is why its method is set to the same kind.
    JSONSerializationFileSave method;
    method.Save(j, Path("Player"), nullptr, true);
    auto [loaded, message] = LoadRecord<SavedPlayerProperties>(Path("Player"), true);
    ASSERT_TRUE(loaded) << message;
    EXPECT_EQ(loaded->totalCoins, 150);
    EXPECT_EQ(loaded->selectedPlane, "");
    EXPECT_EQ(loaded->currentAirport, "");
    EXPECT_EQ(loaded->checkpointInformation.landingType, LandingType::None);
    EXPECT_EQ(loaded->totalDollars, 123456);
    EXPECT_EQ(loaded->checkpointInformation.destinationAirport, "Rome");
}

TEST_F(SaveFiles, AWriteKilledHalfWayLeavesTheOldSaveWhole)
{
    auto player = SamplePlayer();
    SaveManager::Instance().Save(player, Path("Player"), nullptr, true);
    auto before = Files::ReadFile(Path("Player"));
    player.totalDollars = 1;
    // Makes the next write stop after 10 bytes, as if the game had been killed. The file must then
    // still hold the first save, byte for byte.
    Files::Testing::CrashNextWriteAfter(10);
    SaveResult result = SaveResult::Success;
    SaveManager::Instance().Save(
        player, Path("Player"), [&](SaveResult r, const std::string&) { result = r; }, true);
    EXPECT_EQ(result, SaveResult::Error);
    EXPECT_EQ(Files::ReadFile(Path("Player")), before);
}

TEST(SaveScrambler, UndoesItselfAndChangesTheBytes)
{
    Text::Bytes original;
    // Since 7 is odd, i * 7 cut to a byte runs through all 256 values before repeating, so every
    // byte value is scrambled at several positions.
    for (int i = 0; i < 1000; ++i)
        original.push_back(uint8_t(i * 7));
    auto bytes = original;
    BinarySerializationUtility::EncryptData(bytes);
    EXPECT_NE(bytes, original);
    BinarySerializationUtility::DecryptData(bytes);
    EXPECT_EQ(bytes, original);
}

TEST(SaveAlternatives, ReportErrorsInsteadOfSuccess)
{
    // This method has to answer with an error, so that a caller never takes the record for saved.
    JSONSerializationGooglePlaySave cloud;
    SaveResult r = SaveResult::Success;
    cloud.Save(
        Json::object(), "x", [&](SaveResult res, const std::string&) { r = res; }, false);
    EXPECT_EQ(r, SaveResult::Error);
    BinarySerializationFileSave binary;
    r = SaveResult::Success;
    // On Linux no folder can be made under /proc, so this write is bound to fail.
    binary.Save(
        Json::object(), "/proc/forbidden/file", [&](SaveResult res, const std::string&) { r = res; }, false);
    EXPECT_EQ(r, SaveResult::Error);
}

TEST(SaveAlternatives, BinaryRecordsThatCannotBeReadAreRefused)
{
    Json record{{"jobsDone", 3}, {"owenedPlanes", Json::array({1, 2})}};
    // A valid record has to come back equal first; otherwise a reader that refused everything
    // would pass the cases below.
    auto back = BinarySerializationUtility::DeserializeProperties(
        BinarySerializationUtility::SerializeProperties(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    struct Case {
        const char* what;
        Text::Bytes bytes;
    };
    // The sizes claimed in the data must not be trusted for reserving memory, and nesting must not
    // be followed by unlimited recursion. Each case has to end in a refusal, not a crash.
    const std::vector<Case> bad{
        {"a map that claims more entries than memory holds",
         {0xBB, 0x83, 0x35, 0xE1, 0xAF, 0x4F, 0x29, 0x77, 0xA3}},
        {"a list that claims more entries than memory holds",
         {0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}},
        {"a map cut short", {0xA2, 0x61, 0x61}},
        {"nothing", {}},
        // As deep as the file is long: read by descending, these overflowed the stack.
        {"lists nested four million deep", Text::Bytes(4000000, 0x81)},
        {"a text of unknown length in pieces of pieces", Text::Bytes(4000000, 0x7F)},
    };
    for (auto& c : bad) {
        std::string why;
        EXPECT_FALSE(BinarySerializationUtility::DeserializeProperties(c.bytes, &why)) << c.what;
        // A refusal must also give its reason; the argument is optional, as the call above shows.
        EXPECT_FALSE(why.empty()) << c.what;
    }
}
