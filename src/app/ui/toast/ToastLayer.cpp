#include "app/ui/toast/ToastLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ToastLayer);

namespace {

/// Above and below a message that takes more lines than the box was made for.
constexpr float MessageMargin = 12;

} // namespace

void ToastLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(message, button);
}

Task<> ToastLayer::OnOpen()
{
    if (const Ref<Node> gradient = GetNode().Find("grad"))
        SafeAreaExpansionTop(*gradient->Get<RectTransform>());
    co_await AbstractSubLayer::OnOpen();
    opened = true;
}

void ToastLayer::Setup(const std::string& text, float displayTime, ToastTag toastTag)
{
    message->SetText(text);
    FitMessage();
    tag = toastTag;
    button->OnClick(this, &ToastLayer::Finish);
    displayTimer = After(displayTime, this, &ToastLayer::Finish);
}

void ToastLayer::SetupNotClose(const std::string& text)
{
    message->SetText(text);
    FitMessage();
}

void ToastLayer::FitMessage()
{
    RectTransform& box = *button->GetNode().Get<RectTransform>();
    RectTransform& words = *message->GetNode().Get<RectTransform>();
    // A message that breaks its own lines keeps them, shrunk as far as it may to do so, rather than have the box break
    // one again where it had not meant to; one that needs more lines even at its smallest size takes them.
    words.SetHeight(std::nullopt);
    if (const std::string& text = message->GetText(); text.find('\n') != std::string::npos) {
        TextStyle ownLines = message->Style();
        ownLines.maxLines = static_cast<int>(std::ranges::count(text, '\n')) + 1;
        const TextLayout kept(text, ownLines, Vec2(words.Size().x, TextLayout::Unbounded));
        if (!kept.Overflows())
            words.SetHeight(std::ceil(kept.Size().y));
    }
    const float extra = words.Size().y + 2 * MessageMargin - box.Size().y;
    if (extra <= 0)
        return;
    box.SetHeight(box.Size().y + extra);
    Rectangle().SetHeight(Rectangle().Size().y + extra);
}

void ToastLayer::ExpandForHeaderSize(bool showHeader)
{
    if (rectSize == Vec2())
        rectSize = Rectangle().Size();
    Rectangle().SetHeight(rectSize.y + (showHeader ? HeaderRoom : 0));
    leavesHeaderRoom = showHeader;
}

Rect ToastLayer::BoxBounds() const
{
    return button->GetNode().Get<RectTransform>()->WorldBounds();
}

Rect ToastLayer::BoxScreenBounds() const
{
    return button->GetNode().Get<RectTransform>()->ScreenBounds();
}

void ToastLayer::SetTakesTaps(bool takes)
{
    takesTaps = takes;
    // While it opens, the open step decides; it asks `InteractableAfterOpen` at its end.
    if (opened && !HasBegunClosing())
        SetInteractable(takes);
}

void ToastLayer::Finish()
{
    if (HasBegunClosing())
        return;
    button->onClick.Clear();
    displayTimer.Dispose();
    // The callback may drop the last handle to this toast: keep it until the close has begun.
    const Ref<ToastLayer> self = this;
    const auto closed = std::exchange(onClose, {});
    closed(*this);
    Close();
}

void ToastLayer::CloseWithDelay(int milliseconds)
{
    After(milliseconds / 1000.0, this, [this] { Close(CloseMode::Force); });
}

} // namespace Verant::Pomlet
