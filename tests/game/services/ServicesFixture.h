#pragma once
// A world with the game manager's service components, a private folder of its own, and the real
// services on loopback: inside this test program, or the vantor-server program itself when a test
// needs to kill it at a chosen moment.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LoopbackPorts.h"
#include "content/services/ServiceScreens.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "game/core/GameStatusTracker.h"
#include "game/core/LanguageXMLManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/AchievementsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CloudSaveManager.h"
#include "game/services/FbFunctions.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ShareSheet.h"
#include "game/services/SignInSheet.h"
#include "online/AnalyticsClient.h"
#include "online/ServicesHost.h"
#include "server/http/HttpService.h"
#include "server/http/ServiceStore.h"

namespace vt::testing {

namespace fs = std::filesystem;

/// The vantor-server program on a loopback port, which the test may kill outright.
class ServerProcess {
public:
    ServerProcess(std::string dataFile, int port) : dataFile(std::move(dataFile)), port(port) {}
    ~ServerProcess() { Kill(); }
    bool Start()
    {
#ifdef VANTOR_SERVER_PROGRAM
        // The race side takes a free port too, never the default one another server may hold.
        const std::string races = std::to_string(test::FreeTcpPort());
        pid = ::fork();
        if (pid == 0) {
            std::string p = std::to_string(port);
            ::execl(VANTOR_SERVER_PROGRAM, VANTOR_SERVER_PROGRAM, "--http-port", p.c_str(), "--http-bind",
                    "127.0.0.1", "--data", dataFile.c_str(), "--port", races.c_str(), "--bind", "127.0.0.1",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 500; ++i) {
            if (auto r = probe.Get("/v1/health"); r && r->status == 200)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
#endif
        return false;
    }
    /// As a power cut or an operator's kill -9 would: no chance to tidy up.
    void Kill()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

private:
    std::string dataFile;
    int port;
    pid_t pid = -1;
};

class ServicesTest : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<server::HttpService> service;
    std::unique_ptr<World> world;
    Object* manager = nullptr;
    GameStatusTracker* tracker = nullptr;
    CloudSaveManager* cloud = nullptr;
    AchievementsManager* achievements = nullptr;
    LeaderboardManager* leaderboards = nullptr;
    std::vector<std::pair<Operation, ResultOperation>> reports;

    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("vantor-online-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        online::ServicesHost::Instance().Reset();
        online::AnalyticsClient::Instance().Reset();
        content::RegisterServiceScreens();
        // The sheets and screens speak from the shipped language table, in English.
        ASSERT_TRUE(LanguageXMLManager::Load("GameTextXML"));
        TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN);
        CloudSaveManager::onCloudOperation.AddStatic("test", [this](Operation o, ResultOperation r) {
            reports.push_back({o, r});
        });
    }
    void TearDown() override
    {
        CloudSaveManager::onCloudOperation.RemoveStatic("test");
        world.reset();
        online::ServicesHost::Instance().Reset();
        online::ServicesHost::SetEmbeddedStarter(nullptr);
        online::AnalyticsClient::Instance().Reset();
        service.reset();
        Resources::Clear();
        GameConfig::Current() = GameConfig();
        fs::remove_all(dir);
    }

    /// Services inside this program, on a free port.
    void StartServices(server::HttpServiceOptions options = {})
    {
        options.bindAddress = "127.0.0.1";
        options.port = 0;
        if (options.dataFile == "vantor-services.db")
            options.dataFile = (dir / "services.db").string();
        service = std::make_unique<server::HttpService>(options);
        std::string error;
        ASSERT_TRUE(service->Start(&error)) << error;
        UseServer(service->port());
    }
    /// Points the game at a server on that loopback port, as --server would.
    void UseServer(int port, double callSeconds = 10)
    {
        online::ServicesAddress a;
        a.port = port;
        a.configured = true;
        a.callSeconds = callSeconds;
        online::ServicesHost::Instance().SetAddress(a);
    }

    /// A fresh run of the game on its own private folder.
    void Launch(const std::string& folder)
    {
        world.reset();
        Files::SetDataDir((dir / folder).string());
        world = std::make_unique<World>();
        world->AddSystem(std::make_unique<HttpSystem>());
        manager = world->CreateObject("GameManager");
        tracker = manager->AddComponent<GameStatusTracker>();
        tracker->LoadGameStatus();
        cloud = manager->AddComponent<CloudSaveManager>();
        achievements = manager->AddComponent<AchievementsManager>();
        leaderboards = manager->AddComponent<LeaderboardManager>();
        manager->AddComponent<AnalyticsManager>();
        FbFunctions::Instance(*world)->CallFBInit();
        Frames(2);
    }
    FbFunctions& Social() { return *FbFunctions::Instance(*world); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world->Frame(1.0 / 60);
    }
    /// Runs frames until the condition holds, letting the services answer in real time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            world->Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
        return true;
    }
    SignInSheet* Sheet() { return world->FindObjectOfType<SignInSheet>(); }
    ShareSheet* Sharing() { return world->FindObjectOfType<ShareSheet>(); }

    /// Fills the open sign-in sheet and presses its button, as a player would.
    void Fill(const std::string& name, const std::string& password, bool registering)
    {
        ASSERT_TRUE(RunUntil([&] { return Sheet() != nullptr; })) << "no sign-in sheet";
        SignInSheet* sheet = Sheet();
        sheet->nameField.Get()->SetText(name);
        sheet->passwordField.Get()->SetText(password);
        (registering ? sheet->registerButton : sheet->signInButton).Get()->onClick.Invoke();
    }
    std::string SheetStatus()
    {
        SignInSheet* sheet = Sheet();
        return sheet && sheet->statusText.Get() ? sheet->statusText.Get()->text() : std::string();
    }
    /// Signs this run in through the sheet.
    void SignIn(const std::string& name, const std::string& password, bool registering)
    {
        bool ok = false;
        Social().CallFBLogin([&ok] { ok = true; }, [] {});
        Fill(name, password, registering);
        ASSERT_TRUE(RunUntil([&] { return ok; })) << SheetStatus();
    }
    bool Reported(Operation o, ResultOperation r) const
    {
        return !reports.empty() && reports.back() == std::make_pair(o, r);
    }
};

} // namespace vt::testing
