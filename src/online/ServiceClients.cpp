/*
 * Answers social, cloud save and score calls by reporting the service as unavailable: those that
 * take a callback log a line and run it with Unavailable(), the two Show calls log and return
 * false.
 */
#include "online/ServiceClients.h"

#include "engine/io/Log.h"

namespace vt::online {

namespace {
// Runs done before returning, so a caller must be ready for its callback inside its own call. An
// empty callback is skipped, since calling an empty std::function throws.
void Answer(const char* what, const ServiceCallback& done)
{
    Log::Info("{}: the service is unavailable", what);
    if (done)
        done(Unavailable());
}
} // namespace

SocialClient& SocialClient::Instance()
{
    static SocialClient client;
    return client;
}

void SocialClient::Login(ServiceCallback done)
{
    Answer("social login", done);
}

void SocialClient::ShareLink(const std::string&, const std::string&, const std::string&, const std::string&,
                             ServiceCallback done)
{
    Answer("social share", done);
}

CloudClient& CloudClient::Instance()
{
    static CloudClient client;
    return client;
}

void CloudClient::Write(const std::string&, const std::string&, ServiceCallback done)
{
    Answer("cloud save", done);
}

// Reports by itself because its callback also takes the loaded text, which a ServiceCallback
// cannot carry.
void CloudClient::Read(const std::string&,
                       std::function<void(const ServiceAnswer&, const std::string& text)> done)
{
    Log::Info("cloud load: the service is unavailable");
    if (done)
        done(Unavailable(), "");
}

GameServicesClient& GameServicesClient::Instance()
{
    static GameServicesClient client;
    return client;
}

void GameServicesClient::SubmitScore(const std::string& leaderboard, long long, ServiceCallback done)
{
    Log::Info("score for {}: the service is unavailable", leaderboard);
    if (done)
        done(Unavailable());
}

bool GameServicesClient::ShowLeaderboards()
{
    Log::Info("leaderboards: the service is unavailable");
    return false;
}

bool GameServicesClient::ShowAchievements()
{
    Log::Info("achievements: the service is unavailable");
    return false;
}

} // namespace vt::online
