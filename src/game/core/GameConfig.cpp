/*
 * Holds the one shared set of settings and controls what may enter it. Bind ties each key of the
 * config file to a field together with a range or a check, and SetServer takes a server from the
 * command line as "host" or "host:port". Both use ValidHost, so a host is held to the same rule
 * whichever way it comes in.
 */
#include "game/core/GameConfig.h"

#include <cctype>

#include "engine/io/ConfigFile.h"
#include "engine/io/Platform.h"

namespace vt {

GameConfig& GameConfig::Current()
{
    static GameConfig config;
    return config;
}

namespace {
bool ValidHost(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    // A colon is allowed so that IPv6 addresses pass. The cast matters because isalnum is
    // undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':')
            return false;
    return true;
}
} // namespace

void GameConfig::Bind(ConfigFile& file)
{
    file.Bind("server.host", &serverHost, ValidHost, "a host name or address");
    file.Bind("server.port", &serverPort, 1, 65535);
    file.Bind("server.http_port", &serverHttpPort, 1, 65535);
    file.Bind("server.timeout", &serverTimeoutSeconds, 0.5, 120);
    file.Bind("server.tls", &serverTls);
    file.Bind(
        "server.ca_file", &serverCaFile, [](const std::string& s) { return s.size() < 4096; }, "a file path");
    file.Bind(
        "services.title", &servicesTitle,
        [](const std::string& s) {
            // Emptiness needs its own test, since find_first_not_of finds nothing wrong in an
            // empty string.
            return !s.empty() && s.size() <= 64 &&
                   s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-") ==
                       std::string::npos;
        },
        "letters, digits, '_', '.' and '-'");
    auto link = [](const std::string& s) { return Platform::IsWebLink(s); };
    file.Bind("links.promo_host", &promoHost, link, "an http or https link");
    file.Bind("links.maker", &makerPage, link, "an http or https link");
    file.Bind("links.store", &storePage, link, "an http or https link");
    file.Bind("links.rate", &ratePage, link, "an http or https link");
    file.Bind("links.sibling_game", &siblingGamePage, link, "an http or https link");
    file.Bind("links.privacy_policy", &privacyPolicy, link, "an http or https link");
    file.Bind("links.youtube", &youtubePage, link, "an http or https link");
    file.Bind("links.instagram", &instagramPage, link, "an http or https link");
    file.Bind("links.facebook", &facebookPage, link, "an http or https link");
    file.Bind("links.developer_store", &developerStorePage, link, "an http or https link");
    file.Bind("links.second_social", &secondSocialPage, link, "an http or https link");
    file.Bind("links.second_social_share", &secondSocialShare, link, "an http or https link");
    file.Bind("services.adverts", &adverts);
    auto id = [](const std::string& s) { return !s.empty() && s.size() <= 100; };
    file.Bind("services.leaderboard_earnings", &leaderboardEarnings, id, "a leaderboard identifier");
    file.Bind("services.leaderboard_distance", &leaderboardDistance, id, "a leaderboard identifier");
    file.Bind("services.leaderboard_level", &leaderboardLevel, id, "a leaderboard identifier");
    file.Bind("services.leaderboard_hours", &leaderboardHours, id, "a leaderboard identifier");
    file.Bind("links.share_picture", &sharePicture, link, "an http or https link");
}

bool GameConfig::SetServer(const std::string& hostPort, std::string* error)
{
    // Host and port are worked out in local copies and stored only after both have passed, so a
    // refused argument changes no setting. Without a port in the argument the current one stays.
    std::string host = hostPort;
    int port = serverPort;
    auto colon = hostPort.rfind(':');
    // Only a single colon separates a port: "example:8080" gives "example" and 8080, while "::1"
    // has two and is taken whole as the host.
    if (colon != std::string::npos && hostPort.find(':') == colon) {
        host = hostPort.substr(0, colon);
        std::string p = hostPort.substr(colon + 1);
        // At most five digits keeps std::stoi from overflowing, and text such as "" or "12a" is
        // refused before it is called. "99999" is converted and then fails the range.
        bool digits = !p.empty() && p.size() <= 5;
        for (char c : p)
            digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (!digits || std::stoi(p) < 1 || std::stoi(p) > 65535) {
            if (error)
                *error = "--server: the port must be a whole number from 1 to 65535";
            return false;
        }
        port = std::stoi(p);
    }
    // This also catches an empty host, as in ":8080".
    if (!ValidHost(host)) {
        if (error)
            *error = "--server: '" + host + "' is not a host name or address";
        return false;
    }
    serverHost = host;
    serverPort = port;
    serverConfigured = true;
    return true;
}

} // namespace vt
