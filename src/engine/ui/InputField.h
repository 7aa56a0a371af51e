#pragma once
// A one-line text field. Tapping it selects it; typed text then comes from the input layer
// through the event system (on a desktop the host opens a text prompt). Its text is always shown
// literally: what a player types is never read as markup.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vt::ui {

class InputField : public Selectable {
public:
    /// The label that shows the text, and the one shown while the field is empty.
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    /// The caret's picture (a thin image), blinking while the field is being edited.
    Handle<Graphic> caret;
    /// Most characters the field holds; 0 for no limit.
    int characterLimit = 0;
    /// Shows a dot for each character (a password); the text itself is unchanged.
    bool masked = false;
    Event<const std::string&> onValueChanged;
    /// Raised when the edit ends (Enter, Escape, or a tap elsewhere).
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    void SetText(const std::string& text, bool notify = true);
    /// Appends typed text, up to the character limit; control characters are dropped.
    void AppendText(const std::string& utf8);
    void Backspace();
    bool isFocused() const { return focused; }

    void OnSelect() override;
    void OnDeselect() override;
    void Start() override;
    void Update() override;

private:
    void Show();
    std::string value;
    bool focused = false;
    double blinkTime = 0;
};

} // namespace vt::ui
