#pragma once
// What the service components share: the services' address from the settings, and the frame
// loop's HTTP client that their calls go through.
namespace vt {

class World;
class HttpClient;
struct GameConfig;

/// Points the online clients at the services the settings name: the configured server, else
/// the local services (which the game starts itself when none answers).
void ConfigureServices(const GameConfig& config);
/// The world's HTTP client, added to the frame loop when it has none.
HttpClient& ServicesHttp(World& world);

} // namespace vt
