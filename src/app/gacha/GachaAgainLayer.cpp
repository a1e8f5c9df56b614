/*
 * Drives three layers shown around a gacha result: the footer for drawing again, the popup that
 * confirms a retry, and the footer that offers a retry or a guaranteed item. Each one wires its
 * buttons, takes its callbacks through Setup and reports the player's choice through them. The
 * callbacks are called without a check for being empty, so Setup must have supplied them before a
 * button can be pressed.
 */
#include "app/gacha/GachaAgainLayer.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaAgainLayer);
REGISTER_COMPONENT(GachaRetryPopupLayer);
REGISTER_COMPONENT(GachaRetryOrGuaranteeLayer);

void GachaAgainLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, confirmButton, closeButton, retryButton, retryBalloon, bgImage, closeButtonImage, closeButtonIcon,
           againButtonImage, retryButtonImage, againButtonText, retryButtonText);
}

Task<> GachaAgainLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    closeButton->OnClick(this, [this] {
        Close();
        onConfirm(false);
    });
    co_await AbstractSubLayer::OnOpen();
}

// The back key counts as leaving, with the same steps in the same order as the close button.
void GachaAgainLayer::OnBack(BackReason reason)
{
    Close();
    onConfirm(false);
    AbstractSubLayer::OnBack(reason);
}

// An ordinary function that returns a task: buttons and colours are set during the call itself,
// and only onFinish waits for the transition. The skin pointer is therefore not needed after the
// call returns.
Task<> GachaAgainLayer::Setup(bool isAgain, Callback<void(bool)> confirm, bool isRetry, Callback<> onRetry,
                              bool isRetryBalloon, Callback<> onFinish, const PomletSkinSetting* skin)
{
    onConfirm = std::move(confirm);
    confirmButton->SetActive(isAgain);
    confirmButton->OnClick(this, [this] { onConfirm(true); });
    retryButton->SetActive(isRetry);
    // Its holder keeps the room for the hint, which a device's first footers show with or without a retry to offer;
    // with neither it goes too, so that the buttons left share the footer.
    if (Node* holder = retryButton->GetNode().ParentPointer())
        holder->SetActive(isRetry || isRetryBalloon);
    // Unlike confirm, onRetry is not kept in a member; the button's handler holds its own copy.
    retryButton->OnClick(this, [onRetry] { onRetry(); });
    retryBalloon->SetActive(isRetryBalloon);
    if (skin)
        ApplySkin(*skin);
    return CallWhenRisen(std::move(onFinish));
}

// onFinish is taken by value so that it lives in the coroutine across the wait.
Task<> GachaAgainLayer::CallWhenRisen(Callback<> onFinish)
{
    co_await WaitTransition();
    onFinish();
}

// The background colour also goes on the close icon and the draw-again label, which sit on buttons
// painted in the base colour.
void GachaAgainLayer::ApplySkin(const PomletSkinSetting& skin)
{
    bgImage->SetColor(skin.gachaBgColor);
    closeButtonIcon->SetColor(skin.gachaBgColor);
    closeButtonImage->SetColor(skin.gachaBaseColor);
    againButtonImage->SetColor(skin.gachaBaseColor);
    againButtonText->SetColor(skin.gachaBgColor);
    retryButtonImage->SetColor(skin.gachaRetryButtonColor);
    retryButtonText->SetColor(skin.gachaRetryTextColor);
}

Vec3 GachaAgainLayer::CloseButtonPosition() const
{
    return closeButton->GetNode().WorldPosition();
}

void GachaRetryPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(cancelButton, okButton, beforeCount, afterCount);
}

Task<> GachaRetryPopupLayer::OnOpen()
{
    cancelButton->OnClick(this, [this] { Choose(false); });
    okButton->OnClick(this, [this] { Choose(true); });
    co_await AbstractSubLayer::OnOpen();
}

// A retry costs one ticket: with 3 held, the popup shows 3 and 2. The count is not clamped, so it
// must be at least 1.
void GachaRetryPopupLayer::Setup(int ticketCount, Callback<void(bool)> select)
{
    onSelect = std::move(select);
    beforeCount->SetText(std::to_string(ticketCount));
    afterCount->SetText(std::to_string(ticketCount - 1));
}

// The answer is reported while the popup is still open, and closing follows.
void GachaRetryPopupLayer::Choose(bool retry)
{
    onSelect(retry);
    Close();
}

void GachaRetryOrGuaranteeLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, retryButton, guaranteeButton, helpButton);
}

// The handlers read the callbacks when pressed, not when wired, which is what lets Setup come
// after opening.
Task<> GachaRetryOrGuaranteeLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg->Get<RectTransform>());
    retryButton->OnClick(this, [this] { onRetry(); });
    guaranteeButton->OnClick(this, [this] { onGuarantee(); });
    helpButton->OnClick(this, [this] { onHelp(); });
    co_await AbstractSubLayer::OnOpen();
}

void GachaRetryOrGuaranteeLayer::Setup(Callback<> retry, Callback<> guarantee, Callback<> help)
{
    onRetry = std::move(retry);
    onGuarantee = std::move(guarantee);
    onHelp = std::move(help);
}

} // namespace Verant::Pomlet
