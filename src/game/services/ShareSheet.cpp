/*
 * Asks the player to confirm a share, sends it through the account client and reports the outcome
 * to the caller's callback. The reported flag is the one gate for that report: success, Cancel and
 * destruction each set it before calling back, so the callback runs at most once. The waiting flag
 * only blocks a second Share while a request is out; Cancel still works then.
 */
#include "game/services/ShareSheet.h"

#include "engine/io/Log.h"
#include "engine/io/Platform.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/controls/UserInputManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/FbFunctions.h"
#include "online/AccountClient.h"

namespace vt {

ShareSheet* ShareSheet::Open(World& world, FbFunctions& client, const ShareContent& content,
                             std::function<void(bool)> done)
{
    // The old sheet's callback hears false here, before the new sheet exists. A sheet that has
    // already reported is left to close by its own timer.
    if (ShareSheet* open = openSheet.Get(); open && !open->reported)
        open->Cancel();
    Object* o = Resources::Instantiate(kTemplate);
    auto* sheet = o ? o->GetComponent<ShareSheet>() : nullptr;
    if (!sheet) {
        if (o)
            world.Destroy(o);
        return nullptr;
    }
    sheet->client = &client;
    sheet->content = content;
    sheet->done = std::move(done);
    if (auto* t = sheet->titleText.Get())
        t->SetLiteral(TextLoaderManager::ToUpper(content.title));
    if (auto* t = sheet->bodyText.Get())
        t->SetLiteral(content.description + "\n" + content.link);
    openSheet = sheet;
    return sheet;
}

void ShareSheet::Start()
{
    if (auto* b = shareButton.Get())
        b->onClick.Add(this, "share", [this] { Share(); });
    if (auto* b = cancelButton.Get())
        b->onClick.Add(this, "cancel", [this] { Cancel(); });
    // The back key cancels, and reaches nothing under the sheet.
    UserInputManager::HoldBackKey(this, [this] { Cancel(); });
}

void ShareSheet::SetStatus(const std::string& text)
{
    if (auto* t = statusText.Get())
        t->SetLiteral(text);
}

void ShareSheet::Share()
{
    FbFunctions* fb = client.Get();
    // Stops a second request while one is out, and a new one during the time the finished sheet
    // stays up.
    if (waiting || reported || !fb)
        return;
    waiting = true;
    if (auto* b = shareButton.Get())
        b->SetInteractable(false);
    SetStatus(TextLoaderManager::GetText(TextIds::Waiting) + "...");
    Handle<ShareSheet> self = this;
    fb->Accounts().Share(content.link, content.title, content.description, content.picture,
                         [self](const online::ServiceResult& r) {
                             ShareSheet* sheet = self.Get();
                             // After a cancel the sheet may still exist for a while, so a live
                             // handle is not enough: reported tells that the caller already has
                             // its answer.
                             if (!sheet || sheet->reported)
                                 return;
                             sheet->waiting = false;
                             // A refusal is not reported to the caller. The button comes back and
                             // the sheet stays open, so the player can try again or cancel.
                             if (!r.ok) {
                                 if (auto* b = sheet->shareButton.Get())
                                     b->SetInteractable(true);
                                 sheet->SetStatus(TextLoaderManager::ToUpper(r.error));
                                 return;
                             }
                             // The share counts even if the clipboard refuses the link; only the
                             // wording changes.
                             bool copied = Platform::SetClipboardText(sheet->content.link);
                             sheet->SetStatus(
                                 TextLoaderManager::GetText(copied ? TextIds::LinkCopied : TextIds::Shared));
                             if (auto* b = sheet->cancelButton.Get())
                                 b->SetInteractable(false);
                             // Set ahead of the callback and the timer, so the back key during the
                             // last 1.2 seconds does nothing in Finish, and OnDestroy does not
                             // report a false after the true.
                             sheet->reported = true;
                             auto answer = std::move(sheet->done);
                             sheet->Invoke("Close", kDoneSeconds, [self] {
                                 if (ShareSheet* s = self.Get())
                                     s->world().Destroy(&s->object());
                             });
                             // The caller hears true now, not when the sheet closes. The callback
                             // was moved to a local first, so it no longer depends on the sheet
                             // should the call end it.
                             if (answer)
                                 answer(true);
                         });
}

void ShareSheet::Cancel()
{
    Finish(false);
}

void ShareSheet::Finish(bool shared)
{
    if (reported)
        return;
    // Set before Destroy, because OnDestroy would otherwise report as well. The callback runs last
    // and from a local, when the sheet's own state is settled.
    reported = true;
    auto answer = std::move(done);
    world().Destroy(&object());
    if (answer)
        answer(shared);
}

void ShareSheet::OnDestroy()
{
    UserInputManager::ReleaseBackKey(this);
    // The sheet went away without Finish, for example with its scene, so the caller still gets its
    // one answer: not shared.
    if (!reported) {
        reported = true;
        if (auto answer = std::move(done))
            answer(false);
    }
}

} // namespace vt
