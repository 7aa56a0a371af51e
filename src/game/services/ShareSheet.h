#pragma once
// The share sheet: what will be shared (title, description, link) with Share and Cancel. On a
// desktop, sharing copies the link to the clipboard and says so; the share counts once the
// service has taken it. It answers once, when it closes: shared, or not.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vt {

class FbFunctions;

struct ShareContent {
    std::string title;
    std::string description;
    std::string link;
    std::string picture;
};

class ShareSheet : public Component {
public:
    static constexpr const char* kTemplate = "Services/ShareSheet";
    /// Seconds the sheet stays to say the link was copied, before it closes.
    static constexpr double kDoneSeconds = 1.2;

    /// Opens the sheet; null when it cannot be shown. A sheet already open is closed unshared.
    static ShareSheet* Open(World& world, FbFunctions& client, const ShareContent& content,
                            std::function<void(bool shared)> done);

    Handle<ui::Text> titleText;
    Handle<ui::Text> bodyText;
    Handle<ui::Text> statusText;
    Handle<ui::Button> shareButton;
    Handle<ui::Button> cancelButton;

    void Start() override;
    void OnDestroy() override;
    void Share();
    void Cancel();
    bool busy() const { return waiting; }

private:
    void Finish(bool shared);
    void SetStatus(const std::string& text);
    static inline Handle<ShareSheet> openSheet;
    Handle<FbFunctions> client;
    ShareContent content;
    std::function<void(bool)> done;
    bool waiting = false;
    bool reported = false;
};

} // namespace vt
