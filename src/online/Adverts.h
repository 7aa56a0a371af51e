#pragma once
// The advertising layer: house adverts for the game's own aircraft. Until it is built out it
// has no video to show: rewarded videos are unavailable and nothing is ever paid for one.
namespace vt::online {

class Adverts {
public:
    static Adverts& Instance();
    void Initialize() { ready = true; }
    bool initialised() const { return ready; }
    bool IsRewardedVideoAvailable() const { return false; }
    void HideBanner() {}

private:
    bool ready = false;
};

} // namespace vt::online
