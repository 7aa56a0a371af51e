/*
 * Keeps the text of a one-line field and mirrors it in a label, a placeholder and a blinking
 * caret. Typing and deleting both go through SetText, which cleans and limits the text, and each
 * change of text or focus ends in Show, which rebuilds the visible parts from the stored state.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace vt::ui {

namespace {
constexpr double kBlinkSeconds = 0.53; // one half of the caret's on-off cycle
}

void InputField::Start()
{
    Show();
}

void InputField::SetText(const std::string& text, bool notify)
{
    std::string clean;
    // Dropping everything below 0x20 also removes tabs and line breaks, which keeps pasted text on
    // one line.
    for (uint32_t cp : DecodeUtf8(text))
        if (cp >= 0x20 && cp != 0x7F)
            clean += EncodeUtf8(cp);
    if (characterLimit > 0) {
        auto cps = DecodeUtf8(clean);
        // The limit counts code points, not bytes, so a multi-byte character is never split.
        if (int(cps.size()) > characterLimit) {
            clean.clear();
            for (int i = 0; i < characterLimit; ++i)
                clean += EncodeUtf8(cps[size_t(i)]);
        }
    }
    bool changed = clean != value;
    value = clean;
    Show();
    if (changed && notify)
        onValueChanged.Invoke(value);
}

void InputField::AppendText(const std::string& utf8)
{
    if (!IsInteractable())
        return;
    // The joined text is cut at its end, so what is already there wins: with a limit of 5, "abcd"
    // plus "xyz" gives "abcdx".
    SetText(value + utf8);
}

void InputField::Backspace()
{
    if (!IsInteractable() || value.empty())
        return;
    std::string v = value;
    PopLastCharacter(v);
    SetText(v);
}

void InputField::OnSelect()
{
    focused = true;
    // Restarting the cycle makes the caret visible at once, whatever phase it stopped in.
    blinkTime = 0;
    Show();
}

void InputField::OnDeselect()
{
    bool was = focused;
    focused = false;
    Show();
    // Focus is already cleared when listeners run, and a field that was not focused raises
    // nothing.
    if (was)
        onEndEdit.Invoke(value);
}

void InputField::Show()
{
    if (Text* t = textComponent.Get()) {
        if (masked) {
            std::string dots;
            // Continuation bytes look like 10xxxxxx and are skipped, so a two-byte character adds
            // one dot.
            for (unsigned char c : value)
                if ((c & 0xC0) != 0x80)
                    dots += "\u2022";
            t->SetLiteral(dots);
        } else {
            t->SetLiteral(value);
        }
    }
    if (Text* p = placeholder.Get())
        p->object().SetActive(value.empty() && !focused);
    if (Graphic* c = caret.Get()) {
        bool visible = focused && std::fmod(blinkTime, 2 * kBlinkSeconds) < kBlinkSeconds;
        c->object().SetActive(visible);
        if (visible)
            if (Text* t = textComponent.Get())
                if (auto* crt = c->rectTransform()) {
                    Vec3f at = t->CaretPosition();
                    // The caret sits in the text label's own space, offset from its pivot.
                    RectTransform* trt = t->rectTransform();
                    Vec2f labelPos = trt ? Vec2f(float(trt->transform().localPosition().x),
                                                 float(trt->transform().localPosition().y))
                                         : Vec2f(0, 0);
                    // Anchors sit at the parent's middle, so the field's own centre is subtracted
                    // from the position below.
                    crt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                    crt->SetPivot({0, 0});
                    crt->SetSizeDelta({2.5f, std::max(at.z, 10.f)});
                    Vec2f center{0, 0};
                    if (auto* own = object().GetComponent<RectTransform>())
                        center = own->rect().center();
                    crt->SetAnchoredPosition(
                        {labelPos.x + at.x + 1 - center.x, labelPos.y + at.y - center.y});
                }
    }
}

void InputField::Update()
{
    Selectable::Update();
    if (focused) {
        blinkTime += world().time.unscaledDeltaTime;
        Show();
    }
}

} // namespace vt::ui
