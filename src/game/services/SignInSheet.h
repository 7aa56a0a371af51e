#pragma once
// The social network's sign-in sheet: a name and a password, with a way to register a new
// account. It answers once, when it closes: signed in, or cancelled. A refused sign-in (a wrong
// password, a taken name, no server) is said on the sheet, which stays open for another try.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "online/ServicesHost.h"

namespace vt {

class FbFunctions;
struct LoginResult;

class SignInSheet : public Component {
public:
    /// The template content fills in; the sheet builds itself on its own canvas.
    static constexpr const char* kTemplate = "Services/SignInSheet";
    /// Opens the sheet (or keeps the open one); null when the sheet cannot be shown.
    static SignInSheet* Open(World& world, FbFunctions& client);

    Handle<ui::Text> titleText;
    Handle<ui::InputField> nameField;
    Handle<ui::InputField> passwordField;
    Handle<ui::Text> statusText;
    Handle<ui::Button> signInButton;
    Handle<ui::Button> registerButton;
    Handle<ui::Button> cancelButton;

    void Start() override;
    void OnDestroy() override;

    void SignIn() { Submit(false); }
    void Register() { Submit(true); }
    void Cancel();
    bool busy() const { return waiting; }

    /// Why a name or password cannot be sent; empty when it can.
    static std::string CheckName(const std::string& name);
    static std::string CheckPassword(const std::string& password);
    /// What the sheet says when the server turns a sign-in or a registration down.
    static std::string RefusalText(const online::ServiceResult& refusal);
    static constexpr int kWrongCredentials = 401, kNameTaken = 409; // HTTP statuses of the refusals

private:
    void Submit(bool registering);
    void Finish(const LoginResult& result);
    void SetStatus(const std::string& text);
    void SetBusy(bool value);
    static inline Handle<SignInSheet> openSheet;
    Handle<FbFunctions> client;
    bool waiting = false;
    bool reported = false;
};

} // namespace vt
