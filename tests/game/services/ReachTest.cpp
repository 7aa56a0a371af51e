// Where the services are and what happens when they are not: the game starts and keeps its frames
// with the server down or hanging, and every button says why it failed; with no server set the
// game runs its own; beyond loopback credentials go only over TLS with the certificate checked;
// analytics events reach the server in batches.
#include <fstream>

#include "content/SoundTable.h"
#include "content/kit/Kit.h"
#include "content/kit/Transitions.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AssetsLoaderManager.h"
#include "game/core/GameManager.h"
#include "game/core/GenericInterfaceController.h"
#include "game/core/SoundLoaderManager.h"
#include "game/services/AchievementsScreen.h"
#include "game/services/OnlineServices.h"
#include "game/services/ServicesFixture.h"
#include "online/AccountClient.h"

using namespace vt;
using namespace vt::testing;

namespace {

struct TitleStandIn : GenericInterfaceController {};

/// A server that takes connections and never answers.
class HangingServer {
public:
    HangingServer()
    {
        fd = test::BindLoopback(SOCK_STREAM);
        ::listen(fd, 64);
        port = test::BoundPort(fd);
    }
    ~HangingServer() { ::close(fd); }
    int port = 0;

private:
    int fd = -1;
};

std::unique_ptr<online::EmbeddedService> InProcess(int port, const std::string& dataFile, std::string* error)
{
    struct Embedded : online::EmbeddedService {
        explicit Embedded(server::HttpServiceOptions o) : service(std::move(o)) {}
        int port() const override { return service.port(); }
        server::HttpService service;
    };
    server::HttpServiceOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = port;
    options.dataFile = dataFile;
    auto e = std::make_unique<Embedded>(options);
    if (!e->service.Start(error))
        return nullptr;
    return e;
}

class Reach : public ServicesTest {
protected:
    GameManager* gm = nullptr;
    double longestFrame = 0;

    /// The game's real start-up, from its first scene to the title screen.
    void StartGame(const std::string& folder)
    {
        world.reset();
        Files::SetDataDir((dir / folder).string());
        kit::RegisterLoadingTemplates();
        Resources::RegisterTemplate("Interfaces/TitleScreenInterface", [](Object& root) {
            root.AddComponent<ui::RectTransform>()->Stretch();
            kit::AddScreenAnimator(root);
            root.AddComponent<TitleStandIn>();
        });
        world = std::make_unique<World>();
        world->AddSystem(std::make_unique<HttpSystem>());
        world->RegisterScene("MainScene", [this](World& w) {
            kit::MakeCanvas(w, "InterfaceCanvas", 0);
            kit::MakeCanvas(w, "PopupCanvas", 10);
            Object* o = w.CreateObject("GameManager");
            w.CreateObject("AudioListener", &o->transform);
            content::FillSoundTable(*o->AddComponent<AllSounds>());
            gm = o->AddComponent<GameManager>();
        });
        world->RegisterScene("TitleScreen", [](World& w) {
            kit::MakeCanvas(w, "InterfaceCanvas", 0);
            kit::MakeCanvas(w, "PopupCanvas", 10);
        });
        world->LoadSceneNow("MainScene");
    }
    /// Runs frames in real time, noting the longest one.
    void Play(double seconds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            auto start = std::chrono::steady_clock::now();
            world->Frame(1.0 / 60);
            longestFrame =
                std::max(longestFrame,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(Reach, WithTheServerDownOrHangingTheGameStartsAndEveryButtonSaysWhy)
{
    HangingServer hanging;
    struct Case {
        const char* what;
        int port;
        const char* says;
    };
    const std::vector<Case> cases{
        {"down", test::FreeTcpPort(), "CANNOT BE REACHED"},
        {"hanging", hanging.port, "NO COMPLETE ANSWER WITHIN 3 S"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfig::Current() = GameConfig();
        GameConfig::Current().SetServer("127.0.0.1", nullptr);
        GameConfig::Current().serverHttpPort = c.port;
        GameConfig::Current().serverTimeoutSeconds = 3;
        reports.clear();
        StartGame(c.what);
        // The start-up's sign-in goes out with the first frames; the title comes whatever it meets.
        longestFrame = 0;
        for (int i = 0; i < 200 && world->ActiveSceneName() != "TitleScreen"; ++i)
            Play(0.1);
        ASSERT_EQ(world->ActiveSceneName(), "TitleScreen");
        Play(3.6);
        // A call that waits never holds a frame: the slowest frame is well below the call's limit,
        // however busy the machine.
        EXPECT_LT(longestFrame, 2.5) << "a frame that waited for the call would take its whole limit";
        AchievementsManager* am = gm->Achievements();
        EXPECT_FALSE(am->login);
        EXPECT_FALSE(online::ServicesHost::Instance().embeddedRunning())
            << "a named server is never stood in for";

        // The cloud button: the login sheet says what is wrong, and a cancel ends the save.
        cloud = gm->CloudSave();
        cloud->SaveDataOnCloud();
        Fill("Amelia", "a long password", false);
        ASSERT_TRUE(RunUntil([&] {
            return !Sheet()->busy() && SheetStatus().find(c.says) != std::string::npos;
        })) << SheetStatus();
        Sheet()->cancelButton.Get()->onClick.Invoke();
        ASSERT_TRUE(RunUntil([&] { return Reported(Operation::Login, ResultOperation::Fail); }));

        // The achievements button tries to sign in again, and no screen opens.
        am->ShowAchievements();
        EXPECT_TRUE(am->signingIn());
        ASSERT_TRUE(RunUntil([&] { return !am->signingIn(); }));
        EXPECT_FALSE(am->login);
        EXPECT_EQ(world->FindObjectOfType<AchievementsScreen>(), nullptr);

        world.reset();
        online::ServicesHost::Instance().Reset();
        Resources::Clear();
        content::RegisterServiceScreens();
    }
}

TEST_F(Reach, WithNoServerSetTheGameRunsItsOwnAndTheStartUpEventsReachIt)
{
    online::ServicesHost::SetEmbeddedStarter(InProcess);
    GameConfig::Current().serverHttpPort = test::FreeTcpPort();
    StartGame("player");
    ASSERT_TRUE(RunUntil([&] { return gm->Achievements()->login; }));
    EXPECT_TRUE(online::ServicesHost::Instance().embeddedRunning());
    EXPECT_TRUE(fs::exists(dir / "player" / "Services.db"));

    // The first run's settings events are sent from the settings and arrive in one batch.
    auto& analytics = online::AnalyticsClient::Instance();
    ASSERT_TRUE(RunUntil([&] { return analytics.Pending().empty() && analytics.delivered() >= 2; }));
}

TEST_F(Reach, AnalyticsWaitWhileTheServerIsDownAndArriveInOrderOnceItIsBack)
{
    const int port = test::FreeTcpPort();
    UseServer(port);
    Launch("player");
    auto& analytics = online::AnalyticsClient::Instance();
    for (const char* e : {"UFO:Appear", "Shop:Initiate", "Rate:Great"})
        analytics.SendDesignEvent(e);
    // Simulated seconds: the batch goes after its wait, fails, and waits longer each time.
    for (int i = 0; i < 60 * 4; ++i) {
        world->Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(analytics.Pending().size(), 3u);
    EXPECT_EQ(analytics.delivered(), 0u);

    server::HttpServiceOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = port;
    options.dataFile = (dir / "services.db").string();
    service = std::make_unique<server::HttpService>(options);
    ASSERT_TRUE(service->Start(nullptr));
    ASSERT_TRUE(RunUntil([&] { return analytics.delivered() == 3; }, 30));
    std::vector<std::string> texts;
    for (auto& e : service->store().Events())
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"UFO:Appear", "Shop:Initiate", "Rate:Great"}));
}

TEST_F(Reach, AnswersOfTheWrongShapeAndDamagedKeptFilesFailCleanly)
{
    // A server that answers everything with fields of the wrong types.
    httplib::Server nonsense;
    auto answer = [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"account": 5, "name": null, "token": ["x"], "expires": "soon", "player": {},
                           "achievements": [{"id": 1, "progress": "all", "unlocked": true}]})",
                        "application/json");
    };
    nonsense.Post(".*", answer);
    nonsense.Get(".*", answer);
    const int port = nonsense.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { nonsense.listen_after_bind(); });

    // Kept files of the wrong shape, as a damaged disk or a hand edit leaves them.
    fs::create_directories(dir / "player");
    const std::string folder = (dir / "player").string();
    std::ofstream(folder + online::AccountClient::kSessionFile) << R"({"token": 5, "expires": "x"})";
    std::ofstream(folder + online::kInstallationFile) << R"({"key": 5, "id": []})";

    UseServer(port);
    Launch("player");
    EXPECT_FALSE(Social().IsLoggedIn());
    EXPECT_EQ(online::ServicesHost::Instance().InstallationId().size(), 16u) << "a new installation";
    achievements->Initialize();
    ASSERT_TRUE(RunUntil([&] { return !achievements->signingIn(); }));
    EXPECT_FALSE(achievements->login);

    bool succeeded = false;
    Social().CallFBLogin([&] { succeeded = true; }, [] {});
    Fill("Amelia", "a long password", false);
    ASSERT_TRUE(RunUntil([&] { return !Sheet()->busy() && !SheetStatus().empty(); }));
    EXPECT_NE(SheetStatus().find("COULD NOT BE READ"), std::string::npos) << SheetStatus();
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(Social().IsLoggedIn());
    nonsense.stop();
    serving.join();
}

/// A certificate for 127.0.0.1 made for the test, or false when openssl is missing.
bool MakeCertificate(const fs::path& dir)
{
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                          "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                          (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() +
                          "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && fs::exists(dir / "cert.pem");
}

TEST_F(Reach, BeyondLoopbackCredentialsGoOverTlsWithTheCertificateChecked)
{
    EXPECT_EQ(online::ServicesHost::Instance().BaseUrl().rfind("http://", 0), 0u) << "loopback may be plain";
    online::ServicesAddress far;
    far.host = "services.example.org";
    online::ServicesHost::Instance().SetAddress(far);
    EXPECT_EQ(online::ServicesHost::Instance().BaseUrl(), "https://services.example.org:7641");

    ASSERT_TRUE(MakeCertificate(dir)) << "openssl could not make a certificate";
    server::HttpServiceOptions options;
    options.tlsCert = (dir / "cert.pem").string();
    options.tlsKey = (dir / "key.pem").string();
    StartServices(options);
    ASSERT_TRUE(service->tls());
    Launch("player");

    struct Case {
        const char* what;
        std::string caFile;
        bool signsIn;
    };
    const std::vector<Case> cases{
        {"a certificate nobody vouches for", "", false},
        {"the server's own certificate, trusted", (dir / "cert.pem").string(), true},
    };
    for (auto& c : cases) {
        online::ServicesAddress a;
        a.port = service->port();
        a.configured = true;
        a.tls = true;
        a.caFile = c.caFile;
        online::ServicesHost::Instance().SetAddress(a);
        std::optional<online::ServiceResult> answer;
        Social().Accounts().Register(std::string("Tls") + (c.signsIn ? "Yes" : "No"), "a long password",
                                     [&](const online::ServiceResult& r) { answer = r; });
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); })) << c.what;
        EXPECT_EQ(answer->ok, c.signsIn) << c.what << ": " << answer->error;
    }
}

} // namespace
