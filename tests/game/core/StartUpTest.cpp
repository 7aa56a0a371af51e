// The game manager's start-up: the launch is counted and saved, the title follows a second
// later, and the cross-promotion descriptor from outside is read with care.
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "content/SoundTable.h"
#include "content/kit/Kit.h"
#include "content/kit/Transitions.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/GenericInterfaceController.h"
#include "game/services/FbFunctions.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Adds nothing to the base class. It gives the title template below a controller on its root.
struct TitleStandIn : GenericInterfaceController {};

/// The promoted game's web host on the loopback interface.
class PromoHost {
public:
    // The handlers capture this object and read both strings when a request arrives, on the
    // server's thread. A test can therefore change what is served between launches, but has to do
    // so while no request is running.
    std::string descriptor;
    std::string picture;
    PromoHost()
    {
        server.Get("/adandroid2.txt", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(descriptor, "text/plain");
        });
        server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(picture, "image/png");
        });
        // The system picks a free port, so test programs running side by side do not collide.
        // Binding happens before the thread starts, which makes Url valid as soon as the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~PromoHost()
    {
        // The thread sits in listen_after_bind until the server is stopped. It has to be joined
        // before the members go, because destroying a std::thread that is still joinable ends the
        // program.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// The encoder writes to a path, so the picture takes a detour through a temporary file that is
// read back and removed. The result is 6 by 4 pixels, a size the picture test checks, and an empty
// string if the file cannot be read.
std::string SmallPng()
{
    Image img;
    img.width = 6;
    img.height = 4;
    // Four channels for 24 pixels make 96 bytes, each set to 200.
    img.pixels.assign(6 * 4 * 4, 200);
    fs::path p = fs::temp_directory_path() / "vantor-promo.png";
    img.SavePng(p.string());
    std::string bytes = Files::ReadFile(p.string()).value_or("");
    fs::remove(p);
    return bytes;
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name give each test its own folder, so tests running at
        // the same time do not read each other's saves.
        dir = fs::temp_directory_path() /
              ("vantor-startup-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that ended early may have left a folder of the same name, and an old save in it
        // would change the launch count.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Files::SetDataDir(dir.string());
        // Url with an empty path gives the bare host address, to which the game adds its own path.
        GameConfig::Current().promoHost = host.Url("");
        kit::RegisterLoadingTemplates();
        // The title screen is built by code under the path the loader asks for, so no asset file
        // is needed. Resources::Clear in TearDown drops the template again.
        Resources::RegisterTemplate("Interfaces/TitleScreenInterface", [](Object& root) {
            root.AddComponent<ui::RectTransform>()->Stretch();
            kit::AddScreenAnimator(root);
            root.AddComponent<TitleStandIn>();
        });
        SetUpWorldOnly();
    }
    void TearDown() override
    {
        // The world goes first, while the resources, the configuration and the folder that its
        // components may still use exist.
        world.reset();
        Resources::Clear();
        // The configuration is shared by the whole process. Left as it is, it would point later
        // tests at a port that no longer answers.
        GameConfig::Current() = GameConfig();
        fs::remove_all(dir);
    }
    // Runs as part of building MainScene, so gm is set anew with each load of that scene.
    void Launch(World& w)
    {
        Object* o = w.CreateObject("GameManager");
        // The listener is a child of the manager's object and so goes wherever the manager goes.
        w.CreateObject("AudioListener", &o->transform);
        content::FillSoundTable(*o->AddComponent<AllSounds>());
        gm = o->AddComponent<GameManager>();
        gm->showTitleScreen = true;
        gm->runGameFromStart = true;
    }
    /// A fresh run of the program on the same private folder.
    void Restart()
    {
        // What the new run knows of the old one has to come from the files in dir. Until MainScene
        // is loaded again, gm points at an object that was destroyed with the old world.
        world.reset();
        SetUpWorldOnly();
    }
    void SetUpWorldOnly()
    {
        world = std::make_unique<World>();
        world->AddSystem(std::make_unique<HttpSystem>());
        // The scenes are merely registered here. Nothing launches until a test calls LoadSceneNow,
        // which leaves it time to set up the host and the folder first.
        world->RegisterScene("MainScene", [this](World& w) {
            kit::MakeCanvas(w, "InterfaceCanvas", 0);
            kit::MakeCanvas(w, "PopupCanvas", 10);
            Launch(w);
        });
        // This scene creates no game manager, so one can be found after the switch only if it
        // survived from MainScene.
        world->RegisterScene("TitleScreen", [](World& w) {
            kit::MakeCanvas(w, "InterfaceCanvas", 0);
            kit::MakeCanvas(w, "PopupCanvas", 10);
        });
    }
    /// Runs frames, letting the web host answer in real time.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            world->Frame(1.0 / 60);
            // Frames take far less real time than the 1/60 s they stand for. Without the short
            // sleep, the simulated seconds would be over before the server's thread had answered.
            if (auto* http = world->GetSystem<HttpSystem>(); http && http->client.Pending())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// Runs until the promotion's requests have all ended (or ten seconds of real time).
    void RunUntilQuiet()
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The first frames let the launch send its request; without them Pending could be false at
        // once and the loop would be skipped. The frames after the loop let the last reply be
        // handled.
        Run(0.1);
        while (world->GetSystem<HttpSystem>()->client.Pending() && std::chrono::steady_clock::now() < until)
            Run(0.05);
        Run(0.1);
    }

    fs::path dir;
    // Declared before world, so it is destroyed after it and the server still runs while the world
    // shuts down.
    PromoHost host;
    std::unique_ptr<World> world;
    GameManager* gm = nullptr;
};

} // namespace

TEST_F(StartUp, FirstLaunchIsCountedSavedAndTheTitleFollowsASecondLater)
{
    host.descriptor = "";
    world->LoadSceneNow("MainScene");
    Run(0.5);
    EXPECT_EQ(gm->GameStatus()->NumberOfGameEntries(), 1);
    EXPECT_TRUE(fs::exists(dir / "Game"));
    EXPECT_TRUE(fs::exists(dir / "Player"));
    EXPECT_TRUE(gm->GameStatus()->Settings().has_value()) << "the first run stores its settings";
    EXPECT_EQ(world->ActiveSceneName(), "MainScene");
    EXPECT_FALSE(gm->AssetsLoader()->Busy()) << "nothing is loading before the second is up";
    // Together with the 0.5 s above this makes 1.1 s, so the two checks lie on either side of the
    // one-second mark.
    Run(0.6);
    EXPECT_TRUE(gm->AssetsLoader()->Busy()) << "the title is on its way after 1.0 s";
    Run(3);
    EXPECT_EQ(world->ActiveSceneName(), "TitleScreen");
    // The checks through gm after this line depend on the manager surviving; otherwise the pointer
    // would be stale.
    ASSERT_NE(GameManager::InstanceOrNull(), nullptr) << "the game manager survives the scene load";
    EXPECT_EQ(gm->AssetsLoader()->GetCurrentInterface()->name(), "TitleScreenInterface");

    // The second run reads the count back from the same folder, so a count of 2 also proves that
    // the first launch was written to disk.
    Restart();
    world->LoadSceneNow("MainScene");
    Run(0.2);
    EXPECT_EQ(gm->GameStatus()->NumberOfGameEntries(), 2) << "the second launch counts on the first";
}

TEST_F(StartUp, ResumingActivatesTheSocialClientAndPausingSavesNothing)
{
    world->LoadSceneNow("MainScene");
    Run(0.2);
    // The file's time shows whether a save happened: any rewrite of Game during the pause or the
    // resume would move it.
    auto stamp = fs::last_write_time(dir / "Game");
    gm->GameStatus()->SetPlayerName("Ada"); // dirty, but a pause must not write it
    gm->OnApplicationPause(true);
    EXPECT_EQ(FbFunctions::Instance(*world)->activations(), 0);
    gm->OnApplicationPause(false);
    EXPECT_EQ(FbFunctions::Instance(*world)->activations(), 1);
    EXPECT_EQ(fs::last_write_time(dir / "Game"), stamp);
}

TEST_F(StartUp, TheDescriptorNamesThePromotedGameAndItsPictureArrives)
{
    host.picture = SmallPng();
    // The fields are name, link and picture address, separated by commas. The fourth field shows
    // that extra ones do no harm.
    host.descriptor = "Sky Tugs,https://store.example.com/tugs," + host.Url("/picture.png") + ",extra";
    world->LoadSceneNow("MainScene");
    // Set after the load but before the first frame, so that the 3 is in place when the descriptor
    // is handled and the drop to 0 can be seen.
    gm->GameStatus()->SetCrossPromo(3);
    RunUntilQuiet();
    EXPECT_EQ(gm->PromoGame, "Sky Tugs");
    EXPECT_EQ(gm->PromoURL, "https://store.example.com/tugs");
    EXPECT_EQ(gm->GameStatus()->PromoGameName(), "Sky Tugs");
    EXPECT_EQ(gm->GameStatus()->CrossPromo(), 0) << "a new promoted game starts its count again";
    ASSERT_NE(gm->PromoImage, nullptr);
    EXPECT_EQ(gm->PromoImage->pixelSize, Vec2f(6, 4));

    // The same game next launch keeps the count.
    gm->GameStatus()->SetCrossPromo(2);
    // The name is saved along with the count. On the next launch it equals the name in the
    // descriptor, so the 2 is kept where the 3 above was reset.
    gm->GameStatus()->SaveGameStatus(true);
    Restart();
    world->LoadSceneNow("MainScene");
    RunUntilQuiet();
    EXPECT_EQ(gm->GameStatus()->CrossPromo(), 2);
}

// A valid picture is on offer in the cases where the descriptor itself is at fault, so a null
// image there comes from the descriptor. In the HTML case the address is good and the bytes are
// what has to be refused.
TEST_F(StartUp, ADescriptorFromOutsideThatIsShortOrPointsAwayShowsNoPicture)
{
    struct Case {
        std::string descriptor;
        std::string picture;
    };
    const std::string png = SmallPng();
    const std::vector<Case> cases = {
        {"Only Two,https://store.example.com/two", png},
        {"Local File,https://store.example.com/x,file:///etc/passwd", png},
        {"Not A Picture,https://store.example.com/x," + host.Url("/picture.png"), "<html>nope</html>"},
        {"Empty Link,https://store.example.com/x,", png},
    };
    for (const Case& c : cases) {
        host.descriptor = c.descriptor;
        host.picture = c.picture;
        // A new world for each case means that no picture from an earlier one can linger in gm.
        Restart();
        world->LoadSceneNow("MainScene");
        RunUntilQuiet();
        EXPECT_EQ(gm->PromoImage, nullptr) << c.descriptor;
    }
}

namespace {
/// The save files' bytes, and every file that keeps an unreadable save aside.
std::map<std::string, std::string> FolderBytes(const fs::path& dir)
{
    // Keyed by bare file name, so two snapshots can be compared by "Game" and "Player". A file
    // that cannot be read appears with empty bytes.
    std::map<std::string, std::string> out;
    for (const std::string& f : Files::ListFiles(dir.string()))
        out[fs::path(f).filename().string()] = Files::ReadFile(f).value_or("");
    return out;
}
// Whatever follows "unreadable-" in the file's name is ignored, but the content has to match to
// the last byte.
bool Kept(const std::map<std::string, std::string>& files, const std::string& name, const std::string& bytes)
{
    for (const auto& [file, content] : files)
        if (file.rfind(name + ".unreadable-", 0) == 0 && content == bytes)
            return true;
    return false;
}
} // namespace

TEST_F(StartUp, ADamagedSaveIsEitherLoadedOrKeptAndTheGameStillStarts)
{
    world->LoadSceneNow("MainScene");
    Run(0.2);
    // A distinctive sum: finding it again after a restart shows that the save was loaded and not
    // replaced by a new one.
    gm->GameStatus()->SetTotalDollars(123456);
    gm->GameStatus()->SaveGameStatus(true);
    const std::string good = Files::ReadFile((dir / "Player").string()).value();

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The bytes come from a fixed formula on the index, so they look random but are the same on
    // each run and a failure can be repeated.
    std::string random(777, '\0');
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = char((i * 2654435761u) >> 13);
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"odd length", good + "x"},
        {"random", random},
        {"empty", ""},
        {"wrongly typed", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::AtomicWrite((dir / "Player").string(), c.bytes).ok());
        // Copies kept by earlier cases are removed, so Kept can match only a copy made for this
        // one.
        for (const std::string& f : Files::ListFiles(dir.string()))
            if (f.find(".unreadable-") != std::string::npos)
                fs::remove(f);
        Restart();
        world->LoadSceneNow("MainScene");
        // Three seconds cover the one-second wait and the title's loading, so a start-up that
        // stalls on the damaged file shows here.
        Run(3);
        EXPECT_EQ(world->ActiveSceneName(), "TitleScreen") << c.what;
        auto files = FolderBytes(dir);
        bool loaded = gm->GameStatus()->TotalDollars() == 123456;
        // Loading the old sum and keeping the exact bytes are both accepted. The empty file is
        // exempt, as it holds nothing to keep.
        EXPECT_TRUE(loaded || c.bytes.empty() || Kept(files, "Player", c.bytes))
            << c.what << ": the player's bytes are neither loaded nor kept";
    }
}

TEST_F(StartUp, AFullDiskOrAKilledSaveLeavesTheLastGoodSave)
{
    world->LoadSceneNow("MainScene");
    Run(0.2);
    gm->GameStatus()->SetTotalDollars(5000);
    gm->GameStatus()->SaveGameStatus(true);
    // The state with 5000 dollars, which the saves below must not damage.
    const auto before = FolderBytes(dir);

    // The disk fills up part-way through the first file, then the second.
    for (long room : {0L, 10L, 100L, 1000L}) {
        // The limit is lifted again right after the save, so it affects that one save and not the
        // checks.
        Files::Testing::SetDiskRoom(room);
        gm->GameStatus()->SetTotalDollars(9000);
        gm->GameStatus()->SaveGameStatus();
        Files::Testing::SetDiskRoom(-1);
        EXPECT_TRUE(gm->GameStatus()->IsDirty()) << "a save that did not reach the disk is still owed";
        auto now = FolderBytes(dir);
        // With 1000 bytes the Game file may have been replaced before space ran out. With less
        // room it has to be the old one, and Player has to be the old one in each case.
        EXPECT_TRUE(now["Game"] == before.at("Game") || room >= 1000) << room;
        EXPECT_EQ(now["Player"], before.at("Player"))
            << "the old progress is whole with " << room << " bytes free";
    }
    // Killed at many moments of the player file's write.
    const size_t size = before.at("Player").size();
    // Each cut leaves out at least one byte of the old size, from nothing written at all to
    // everything but the last byte.
    for (size_t cut : {size_t(0), size_t(1), size / 3, size / 2, size - 1}) {
        // These sums start at 7000, so any save taken up by mistake would differ from the expected
        // 5000.
        gm->GameStatus()->SetTotalDollars(7000 + int(cut));
        // The game file is written first; the program dies inside the player file's write.
        Files::Testing::CrashNextWriteAfter(cut, 1);
        gm->GameStatus()->SaveGameStatus();
        Restart();
        world->LoadSceneNow("MainScene");
        Run(0.2);
        EXPECT_EQ(gm->GameStatus()->TotalDollars(), 5000) << "cut at " << cut;
    }
}
