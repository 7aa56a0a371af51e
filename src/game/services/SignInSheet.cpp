/*
 * Collects a name and password, checks them locally and sends them as a sign-in or a registration
 * through the account client. Both buttons lead to Submit; a refusal returns the sheet to the
 * player, while success and Cancel go through Finish, which hands a LoginResult to FbFunctions. If
 * the sheet is destroyed first, OnDestroy delivers a cancelled result instead. The reported flag
 * keeps these endings to a single result.
 */
#include "game/services/SignInSheet.h"

#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/controls/UserInputManager.h"
#include "game/core/TextLoaderManager.h"
#include "game/services/FbFunctions.h"
#include "online/AccountClient.h"
#include "protocol/ServicesApi.h"

namespace vt {

namespace api = protocol::services;

SignInSheet* SignInSheet::Open(World& world, FbFunctions& client)
{
    (void)world;
    // Unlike the share sheet, an open sheet is kept with what was typed into it, and it goes on
    // answering to the client it was opened with.
    if (SignInSheet* open = openSheet.Get(); open && !open->reported)
        return open;
    Object* o = Resources::Instantiate(kTemplate);
    auto* sheet = o ? o->GetComponent<SignInSheet>() : nullptr;
    if (!sheet) {
        if (o)
            world.Destroy(o);
        return nullptr;
    }
    sheet->client = &client;
    openSheet = sheet;
    return sheet;
}

std::string SignInSheet::CheckName(const std::string& name)
{
    // This check must stay first and the minimum at least 1, since front() and back() below need a
    // non-empty name. size() counts bytes, so in UTF-8 an accented letter counts as two or more.
    if (name.size() < api::kMinNameLength || name.size() > api::kMaxNameLength)
        return TextLoaderManager::GetText(TextIds::NameLength);
    // Only a space at either end is turned down; spaces inside the name pass.
    if (name.front() == ' ' || name.back() == ' ')
        return TextLoaderManager::GetText(TextIds::NameSpaces);
    return {};
}

std::string SignInSheet::CheckPassword(const std::string& password)
{
    if (password.size() < api::kMinPasswordLength || password.size() > api::kMaxPasswordLength)
        return TextLoaderManager::GetText(TextIds::PasswordLength);
    return {};
}

// Goes by the status, not the message: 401 and 409 have texts of their own, and any other failure
// shows its error in capitals.
std::string SignInSheet::RefusalText(const online::ServiceResult& r)
{
    // The server's refusals in the player's language; anything else as the server put it.
    if (r.status == kWrongCredentials)
        return TextLoaderManager::GetText(TextIds::WrongNameOrPassword);
    if (r.status == kNameTaken)
        return TextLoaderManager::GetText(TextIds::NameTaken);
    return TextLoaderManager::ToUpper(r.error);
}

void SignInSheet::Start()
{
    if (auto* b = signInButton.Get())
        b->onClick.Add(this, "signin", [this] { SignIn(); });
    if (auto* b = registerButton.Get())
        b->onClick.Add(this, "register", [this] { Register(); });
    if (auto* b = cancelButton.Get())
        b->onClick.Add(this, "cancel", [this] { Cancel(); });
    // The back key cancels, and reaches nothing under the sheet.
    UserInputManager::HoldBackKey(this, [this] { Cancel(); });
    if (auto* f = passwordField.Get())
        f->masked = true;
    // The sheet comes up from a share or a cloud save: it says first what the account is for.
    SetStatus(TextLoaderManager::GetText(TextIds::SignInWhy));
}

void SignInSheet::SetStatus(const std::string& text)
{
    if (auto* t = statusText.Get())
        t->SetLiteral(text);
}

// The cancel button is left out on purpose of the rule: the player can leave while a request is
// out. The flag also stops Submit when it is called without a button.
void SignInSheet::SetBusy(bool value)
{
    waiting = value;
    for (auto* b : {signInButton.Get(), registerButton.Get()})
        if (b)
            b->SetInteractable(!value);
}

void SignInSheet::Submit(bool registering)
{
    FbFunctions* fb = client.Get();
    if (waiting || !fb)
        return;
    // A missing field reads as empty text and so ends in the length message, not in a request.
    const std::string name = nameField.Get() ? nameField.Get()->text() : std::string();
    const std::string password = passwordField.Get() ? passwordField.Get()->text() : std::string();
    std::string problem = CheckName(name);
    // One problem is shown at a time, the name's first. Nothing has been sent or disabled yet, so
    // the player can correct it and press again.
    if (problem.empty())
        problem = CheckPassword(password);
    if (!problem.empty())
        return SetStatus(problem);
    SetBusy(true);
    SetStatus(TextLoaderManager::GetText(TextIds::Waiting) + "...");
    Handle<SignInSheet> self = this;
    auto answer = [self](const online::ServiceResult& r) {
        SignInSheet* sheet = self.Get();
        // The player may have cancelled while waiting. A destroyed sheet ends here; one that has
        // reported but still exists is stopped by the check in Finish.
        if (!sheet)
            return;
        sheet->SetBusy(false);
        // Finish is not called, so reported stays false and the same sheet can submit again;
        // SetBusy(false) has already given the buttons back.
        if (!r.ok) {
            sheet->SetStatus(RefusalText(r));
            return;
        }
        LoginResult result;
        result.rawResult = "signed in";
        if (FbFunctions* c = sheet->client.Get())
            result.grantedPermissions = c->Permissions();
        sheet->Finish(result);
    };
    if (registering)
        fb->Accounts().Register(name, password, answer);
    else
        fb->Accounts().SignIn(name, password, answer);
}

void SignInSheet::Cancel()
{
    LoginResult result;
    result.cancelled = true;
    result.rawResult = "cancelled";
    Finish(result);
}

void SignInSheet::Finish(const LoginResult& result)
{
    if (reported)
        return;
    // Must come before Destroy, or OnDestroy would send a cancelled result on top of this one.
    reported = true;
    // Copied out so that the handler can be reached without touching the sheet after Destroy.
    Handle<FbFunctions> fb = client;
    world().Destroy(&object());
    if (FbFunctions* c = fb.Get())
        c->LoginResultHandler(result);
}

void SignInSheet::OnDestroy()
{
    UserInputManager::ReleaseBackKey(this);
    // Gone with its scene before an answer: that is a cancel.
    if (!reported) {
        reported = true;
        LoginResult result;
        result.cancelled = true;
        result.rawResult = "closed";
        // The text "closed" tells this ending from the "cancelled" of the button and the back key;
        // both set the cancelled flag.
        if (FbFunctions* c = client.Get())
            c->LoginResultHandler(result);
    }
}

} // namespace vt
