#pragma once
// Addresses, identifiers and links: settings in config.toml, each with a working default. The
// default links use reserved example domains; with no server configured the game uses one on
// this machine and starts it itself when none answers.
#include <string>

#include "protocol/Limits.h"

namespace vt {

class ConfigFile;

struct GameConfig {
    std::string serverHost = protocol::kDefaultHost;
    int serverPort = protocol::kDefaultPort; // rooms and chat (UDP)
    int serverHttpPort = 7641;               // accounts, data, achievements, analytics, promotion (HTTP)
    bool serverConfigured = false;
    double serverTimeoutSeconds = 10;     // the longest a services call may take
    bool serverTls = false;               // https to the services even on loopback
    std::string serverCaFile;             // certificates to trust for the services instead of the system's
    std::string servicesTitle = "vantor"; // the game's id on the cloud and game services
    std::string promoHost = "http://127.0.0.1:7641";
    std::string makerPage = "https://www.example.com/vantor";
    std::string storePage = "https://store.example.com/vantor";
    std::string ratePage = "https://store.example.com/vantor/rate";
    std::string siblingGamePage = "https://store.example.com/vantor-sibling";
    std::string privacyPolicy = "https://www.example.com/vantor/privacy";
    std::string youtubePage = "https://video.example.com/vantor";
    std::string instagramPage = "https://photos.example.com/vantor";
    std::string facebookPage = "https://social.example.com/vantor";
    std::string developerStorePage = "https://store.example.com/developer/vantor-makers";
    std::string secondSocialPage = "https://community.example.com/vantor";
    /// The second social network's share page; the link to share is appended.
    std::string secondSocialShare = "https://community.example.com/share?url=";
    /// The house adverts: banner, interstitial and rewarded clips. Off, no video can be watched.
    bool adverts = true;
    // Leaderboard identifiers of the game services.
    std::string leaderboardEarnings = "all_time_earnings";
    std::string leaderboardDistance = "overall_distance";
    std::string leaderboardLevel = "level_reached";
    std::string leaderboardHours = "hours_played";
    std::string sharePicture = "https://www.example.com/vantor/preview.png";

    /// Binds every setting to its key in the file.
    void Bind(ConfigFile& file);
    /// "HOST[:PORT]" from --server; false when it is not a host and port.
    bool SetServer(const std::string& hostPort, std::string* error);

    static GameConfig& Current();
};

} // namespace vt
