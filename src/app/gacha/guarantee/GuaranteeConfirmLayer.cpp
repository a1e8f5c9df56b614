/*
 * Drives the screens around a guaranteed pick: confirming the item, writing a message to the
 * character, and the closing notice. Each screen stores its callbacks in `Setup`, wires its
 * buttons in `OnOpen`, and reports the player's choice through those callbacks without calling a
 * server itself. `Setup` must have run before a button can be tapped, because the handlers call
 * the stored callbacks unchecked.
 */
#include "app/gacha/guarantee/GuaranteeConfirmLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GuaranteeConfirmLayer);
REGISTER_COMPONENT(GuaranteeCommentLayer);
REGISTER_COMPONENT(GuaranteeCompleteLayer);

void GuaranteeConfirmLayer::Describe(Fields& fields)
{
    ItemDetailLayer::Describe(fields);
    FIELDS(bottomBg, cancelButton, okButton);
}

Task<> GuaranteeConfirmLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bottomBg);
    cancelButton->OnClick(this, [this] { Cancel(); });
    okButton->OnClick(this, [this] { onOk(); });
    co_await ItemDetailLayer::OnOpen();
}

void GuaranteeConfirmLayer::Setup(ItemDetailViewParam viewParam, Callback<> ok, Callback<> cancel)
{
    ItemDetailLayer::Setup(std::move(viewParam), false, false, {}, false);
    onOk = std::move(ok);
    onCancel = std::move(cancel);
}

void GuaranteeConfirmLayer::SetButtons(bool active)
{
    SetSwitchedOn(*cancelButton, active);
    SetSwitchedOn(*okButton, active);
}

// Shared by the cancel button and the back key. The opener hears of the cancel before the screen
// starts to close.
void GuaranteeConfirmLayer::Cancel()
{
    onCancel();
    Close();
}

void GuaranteeConfirmLayer::OnBack(BackReason reason)
{
    // A back key pressed while the screen is still moving is dropped, so `onCancel` does not run
    // in the middle of a transition.
    if (!IsTransitionFinished())
        return;
    Cancel();
    ItemDetailLayer::OnBack(reason);
}

void GuaranteeCommentLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(postButton, inputDescription, errorMessage);
}

Task<> GuaranteeCommentLayer::OnOpen()
{
    // The background is looked up by name and may be absent; then nothing is stretched.
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    postButton->OnClick(this, [this] { Post(); });
    inputDescription->onValueChanged.Connect(this, [this](const std::string& text) { OnChange(text); });
    co_await AbstractSubLayer::OnOpen();
}

void GuaranteeCommentLayer::Setup(Callback<void(const std::string&)> post)
{
    onPost = std::move(post);
    // Nothing has been typed yet, so posting stays off until `OnChange` accepts a text that is
    // more than blanks.
    SetSwitchedOn(*postButton, false);
}

// Keeps `validatedDescription` equal to the last accepted text. The field is corrected through
// `SetTextWithoutNotify`, so a correction does not call this method again.
void GuaranteeCommentLayer::OnChange(const std::string& text)
{
    errorMessage->SetText("");
    // A change that brings in an emoji is undone as a whole: the field returns to the last
    // accepted text, and the post button keeps its state.
    if (TextValidator::ContainsEmoji(text)) {
        inputDescription->SetTextWithoutNotify(validatedDescription);
        return;
    }
    std::string accepted = text;
    if (Utf16Length(text) > CommentMaxChar) {
        // Kept as cut, so that the next change starts from what the field shows; a pair is never cut in half.
        accepted = Utf16Substring(text, 0, CommentMaxChar);
        inputDescription->SetTextWithoutNotify(accepted);
        errorMessage->SetText(Localize("最大{0}文字までです", CommentMaxChar));
    }
    validatedDescription = accepted;
    // Trimming serves this test only: a message of blanks cannot be posted, but `Post` passes on
    // the text with its outer blanks.
    SetSwitchedOn(*postButton, !Trim(validatedDescription).empty());
}

void GuaranteeCommentLayer::Post()
{
    const std::string& text = inputDescription->GetText();
    // Reads the field itself, not `validatedDescription`, so the limit is tested once more before
    // the text is reported.
    if (Utf16Length(text) > CommentMaxChar)
        return;
    onPost(text);
    Close();
}

void GuaranteeCompleteLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, presentBoxButton);
}

Task<> GuaranteeCompleteLayer::OnOpen()
{
    // Here the screen starts to close before the callback runs, the reverse of
    // `GuaranteeConfirmLayer::Cancel`. Only one of the two callbacks runs for a tap: going to the
    // present box does not also run `onClose`.
    closeButton->OnClick(this, [this] {
        Close();
        onClose();
    });
    presentBoxButton->OnClick(this, [this] {
        Close();
        onPresentBox();
    });
    co_await AbstractSubLayer::OnOpen();
}

// Has the same effect as the close button, once the transition has finished.
void GuaranteeCompleteLayer::OnBack(BackReason)
{
    if (!IsTransitionFinished())
        return;
    Close();
    onClose();
}

void GuaranteeCompleteLayer::Setup(Callback<> presentBox, Callback<> close)
{
    onPresentBox = std::move(presentBox);
    onClose = std::move(close);
}

} // namespace Verant::Pomlet
