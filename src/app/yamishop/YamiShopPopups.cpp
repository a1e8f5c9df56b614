/*
 * Runs the shop's small dialogs: a caller fills one through its setup method, and OnOpen wires the
 * buttons before it awaits the base popup's opening. The three question popups keep the caller's
 * callback in onSelect and pass it true for yes and false for no. They differ in what a tap does
 * next: two of them use the callback up and close, while the dd one keeps it and stays open. The
 * welcome popup has no callback and reveals its windows by index.
 */
#include "app/yamishop/YamiShopPopups.h"

#include "app/core/text/StringExtentions.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/yamishop/YamiShopDefines.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(YamiShopPopupLayer);
REGISTER_COMPONENT(YamiShopPurchaseConfirmPopupLayer);
REGISTER_COMPONENT(YamiShopNotEnoughDdPopupLayer);
REGISTER_COMPONENT(YamiShopWelcomePopupLayer);

void YamiShopPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, noButton, yesButton, noButtonLabel, yesButtonLabel, body);
}

void YamiShopPopupLayer::SetupForTwoButtons(const std::string& message, const std::string& yes, const std::string& no,
                                            Callback<void(bool)> select)
{
    // An empty label hides its button, which is how the one-button and message-only setups work
    // through this method.
    yesButton->GetNode().SetActive(!yes.empty());
    noButton->GetNode().SetActive(!no.empty());
    yesButtonLabel->SetText(yes);
    noButtonLabel->SetText(no);
    body->SetText(StringExtentions::WithLineBreaks(message));
    onSelect = std::move(select);
}

Task<> YamiShopPopupLayer::OnOpen()
{
    // The close button drops the popup without calling onSelect, so a caller hears nothing on that
    // path.
    closeButton->SetOnClick(this, [this] { Close(); });
    noButton->SetOnClick(this, [this] { Answer(false); });
    yesButton->SetOnClick(this, [this] { Answer(true); });
    co_await ScalePopupLayer::OnOpen();
}

void YamiShopPopupLayer::Answer(bool yes)
{
    // The callback leaves the member before it runs, so a second tap finds it empty and only calls
    // Close again.
    if (const auto select = std::exchange(onSelect, {}))
        select(yes);
    Close();
}

void YamiShopPurchaseConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, noButton, yesButton, body, countText);
}

void YamiShopPurchaseConfirmPopupLayer::Setup(const std::string& itemName, int count, Callback<void(bool)> select)
{
    body->SetText(YamiShopDefines::PurchaseConfirmMessage(itemName));
    countText->SetText(YamiShopDefines::PurchaseConfirmCountText(count));
    onSelect = std::move(select);
}

Task<> YamiShopPurchaseConfirmPopupLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    // The flag is captured by value, so each button keeps its own answer after the loop ends.
    for (const bool yes : {false, true})
        (yes ? yesButton : noButton)->SetOnClick(this, [this, yes] {
            // One answer: a second tap while the popup shrinks buys nothing twice.
            if (const auto select = std::exchange(onSelect, {}))
                select(yes);
            Close();
        });
    co_await ScalePopupLayer::OnOpen();
}

void YamiShopNotEnoughDdPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(closeButton, noButton, yesButton);
}

void YamiShopNotEnoughDdPopupLayer::Setup(Callback<void(bool)> select)
{
    onSelect = std::move(select);
}

Task<> YamiShopNotEnoughDdPopupLayer::OnOpen()
{
    // Closing counts as a no here, and onSelect is kept, so every tap answers again until the
    // popup is closed from outside.
    for (const Ref<Q7Button>& no : {closeButton, noButton})
        no->SetOnClick(this, [this] {
            if (onSelect)
                onSelect(false);
        });
    yesButton->SetOnClick(this, [this] {
        if (onSelect)
            onSelect(true);
    });
    co_await ScalePopupLayer::OnOpen();
}

void YamiShopWelcomePopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(raycastBlocker, windows, closeButton, okButton);
}

void YamiShopWelcomePopupLayer::OnCreate()
{
    ScalePopupLayer::OnCreate();
    // All pages start hidden. Setup has to come after this, or its first page would be hidden
    // again.
    for (const Ref<Node>& window : windows)
        window->SetActive(false);
}

Task<> YamiShopWelcomePopupLayer::OnOpen()
{
    for (const Ref<Q7Button>& close : {closeButton, okButton})
        close->SetOnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

void YamiShopWelcomePopupLayer::Setup()
{
    if (!windows.empty())
        windows[0]->SetActive(true);
}

void YamiShopWelcomePopupLayer::SetIgnoreBack(bool ignore)
{
    // One flag answers both back-key queries, and the blocker follows it, so the two are released
    // together.
    ignoreBack = ignore;
    raycastBlocker->SetActive(ignore);
}

void YamiShopWelcomePopupLayer::OpenWindow(int index)
{
    // An index without a window is ignored.
    if (index < 0 || index >= static_cast<int>(windows.size()))
        return;
    const Ref<Node>& window = windows[index];
    window->SetActive(true);
    // A running tween is stopped before the scale is reset, or it could overwrite the start value.
    // The page then grows from 0.7 to 1 in 0.26 seconds, passing full size briefly because of
    // OutBack.
    Tweens::Kill(window);
    window->SetLocalScale(PageStartScale);
    Tweens::Scale(window, 1.0f, PageGrowSeconds, Ease::OutBack);
}

} // namespace Verant::Pomlet
