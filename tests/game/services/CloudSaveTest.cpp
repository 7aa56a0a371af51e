// Cloud save against the real services: progress goes up from one private folder and comes down
// into another, also when the server was killed right after it answered; a copy that cannot be
// read leaves the local progress alone.
#include "engine/io/Text.h"
#include "game/core/SaveManager.h"
#include "game/services/ServicesFixture.h"
#include "online/CloudClient.h"

using namespace vt;
using namespace vt::testing;

namespace {

using Reports = std::vector<std::pair<Operation, ResultOperation>>;

TEST_F(ServicesTest, ProgressSavedInOneFolderLoadsIntoAnotherAfterTheServerWasKilled)
{
    // Both server processes get the same port and data file, so the client's address stays right
    // and the second process finds what the first one stored.
    const int port = test::FreeTcpPort();
    const std::string data = (dir / "server.db").string();
    auto server = std::make_unique<ServerProcess>(data, port);
    ASSERT_TRUE(server->Start()) << "vantor-server did not start";
    UseServer(port);

    Launch("first");
    tracker->SetTotalDollars(123456);
    tracker->SetJobsDone(42);
    tracker->SetFlewDistance(9876.5f);
    // The whole record as JSON, so that one comparison covers every saved field.
    const Json saved = ToJson(tracker->GetUserSavedProperties());

    cloud->SaveDataOnCloud();
    // The last argument is true where the account is new and false where it already exists, as in
    // the second half.
    Fill("Amelia", "a long password", true);
    ASSERT_TRUE(RunUntil([&] { return reports.size() >= 3; })) << SheetStatus();
    // The first save of a run waits twice around the login.
    EXPECT_EQ(reports, (Reports{{Operation::Save, ResultOperation::Waiting},
                                {Operation::Save, ResultOperation::Waiting},
                                {Operation::Save, ResultOperation::Success}}));
    // Killed as soon as the client hears of success: the save must be on disk by the time the
    // server answers, since no orderly shutdown follows to write it.
    server->Kill();

    server = std::make_unique<ServerProcess>(data, port);
    ASSERT_TRUE(server->Start());
    // Cleared so that the wait for three reports counts those of the load alone.
    reports.clear();
    Launch("second");
    EXPECT_FALSE(Social().IsLoggedIn());
    // The new folder starts empty, so the 42 jobs at the end cannot be local progress.
    EXPECT_EQ(tracker->JobsDone(), 0);
    cloud->LoadDataFromCloud();
    Fill("Amelia", "a long password", false);
    ASSERT_TRUE(RunUntil([&] { return reports.size() >= 3; })) << SheetStatus();
    EXPECT_EQ(reports.back(), std::make_pair(Operation::Load, ResultOperation::Success));
    EXPECT_EQ(ToJson(tracker->GetUserSavedProperties()), saved);
    // The loaded progress is saved in the new folder at once.
    tracker->LoadGameStatus();
    EXPECT_EQ(tracker->JobsDone(), 42);
}

TEST_F(ServicesTest, TheCloudCopyIsTheSaveFilesBytes)
{
    Launch("first");
    tracker->SetTotalCoins(777);
    tracker->SaveGameStatus(true);
    std::string file = Files::ReadFile(GameStatusTracker::PlayerFilePath()).value_or("");
    // Encoding the live progress must give exactly the bytes of the file on disk, so the cloud
    // copy and the save file share one format and either can be decoded by the same code.
    EXPECT_EQ(CloudSaveManager::EncodeBlob(tracker->GetUserSavedProperties()), Text::Base64Encode(file));
    std::string why;
    auto back = CloudSaveManager::DecodeBlob(Text::Base64Encode(file), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(ToJson(*back), ToJson(tracker->GetUserSavedProperties()));
}

TEST_F(ServicesTest, ACopyThatCannotBeReadLeavesTheProgressAlone)
{
    StartServices();
    Launch("player");
    tracker->SetJobsDone(5);
    const Json before = ToJson(tracker->GetUserSavedProperties());
    SignIn("Bessie", "a long password", true);

    // Nothing stored yet: the load succeeds and changes nothing.
    cloud->LoadDataFromCloud();
    ASSERT_TRUE(RunUntil([&] { return Reported(Operation::Load, ResultOperation::Success); }));
    EXPECT_EQ(ToJson(tracker->GetUserSavedProperties()), before);

    Text::Bytes odd{1, 2, 3};
    Text::Bytes notJson = BinarySerializationUtility::GetBytes("{\"totalDollars\": 9");
    // Encrypted like a proper save, so that this blob and the next get past decryption and fail on
    // their content.
    BinarySerializationUtility::EncryptData(notJson);
    Text::Bytes array = BinarySerializationUtility::GetBytes("[1, 2]");
    BinarySerializationUtility::EncryptData(array);
    struct Case {
        const char* what;
        std::string blob;
    };
    // Each copy gets one step further through the decoding than the one before: it fails at the
    // Base64, at the byte count, at the JSON syntax, and last as valid JSON that is an array and
    // not an object.
    const std::vector<Case> bad{
        {"not Base64", "%%% not base64 %%%"},
        {"an odd number of bytes", Text::Base64Encode(odd)},
        {"cut-off JSON", Text::Base64Encode(notJson)},
        {"JSON that is not a record", Text::Base64Encode(array)},
    };
    // A second client on the same account puts the blobs straight into the GameSave entry, because
    // the save manager itself would only upload a well-formed save.
    online::CloudClient writer(world->GetSystem<HttpSystem>()->client);
    bool loggedIn = false;
    writer.Login(Social().AccessToken(), "vantor", false,
                 [&](const online::ServiceResult& r) { loggedIn = r.ok; });
    ASSERT_TRUE(RunUntil([&] { return loggedIn; }));
    for (auto& c : bad) {
        bool written = false;
        writer.WriteUserData({{"GameSave", c.blob}}, [&](const online::ServiceResult& r) { written = r.ok; });
        // The write has to be finished before the load starts, or the load could fetch the
        // previous row's blob.
        ASSERT_TRUE(RunUntil([&] { return written; })) << c.what;
        // Without this the previous row's failure would satisfy the wait at once.
        reports.clear();
        cloud->LoadDataFromCloud();
        // Two reports are enough here: the player is already signed in, so there is no login to
        // wait for.
        ASSERT_TRUE(RunUntil([&] { return reports.size() >= 2; })) << c.what;
        EXPECT_EQ(reports.back(), std::make_pair(Operation::Load, ResultOperation::Fail)) << c.what;
        EXPECT_EQ(ToJson(tracker->GetUserSavedProperties()), before) << c.what;
    }
}

TEST_F(ServicesTest, ACancelledLoginFailsTheLoginAndTouchesNothing)
{
    StartServices();
    Launch("player");
    cloud->SaveDataOnCloud();
    ASSERT_TRUE(RunUntil([&] { return Sheet() != nullptr; }));
    Sheet()->cancelButton.Get()->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return reports.size() >= 2; }));
    // The cancellation is reported as a failed Login, not as a failed Save, although a save
    // started it; code that listens only for the save's result would miss it.
    EXPECT_EQ(reports, (Reports{{Operation::Save, ResultOperation::Waiting},
                                {Operation::Login, ResultOperation::Fail}}));
    EXPECT_EQ(Sheet(), nullptr);
}

} // namespace
