/*
 * Runs three small layers of the board: the option menu of a comment, the dialog that asks or
 * tells something, and the text size chooser. In each, the buttons are wired to callbacks that the
 * owner hands over in Setup, and the layers themselves change no comment and save no setting. The
 * menu makes its buttons once on creation, and Setup then only picks among them. The dialog hides
 * its parts when it opens, and Setup shows those of one kind.
 */
#include "app/board/BbsDropDownLayer.h"

#include "app/board/BbsOptionRows.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsDropDownLayer);
REGISTER_COMPONENT(BbsDialogLayer);
REGISTER_COMPONENT(BbsFontSizeChangeLayer);

using namespace BbsDefine;

// The menu

void BbsDropDownLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, rowPrototype, bottom_expander);
}

void BbsDropDownLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // The buttons are made here once and kept by type. Setup finds them in this map, so it has
    // nothing to show until this has run.
    for (const BbsOptionRow& row : BbsOptionRows())
        buttons[row.type] = MakeMenuRow(rowPrototype, row.look);
}

Task<> BbsDropDownLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bottom_expander));
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void BbsDropDownLayer::Setup(const std::vector<DropDownButtonType>& buttonList,
                             Callback<void(DropDownButtonType)> onSelect)
{
    // Everything is hidden first, so a button from an earlier list does not stay when Setup is
    // called again.
    for (const auto& [type, button] : buttons)
        button->GetNode().SetActive(false);
    // The list says which show; each keeps its place in the template.
    for (const DropDownButtonType type : buttonList) {
        const auto found = buttons.find(type);
        // A type that has no row is passed over, and the rest of the list still shows.
        if (found == buttons.end())
            continue;
        found->second->GetNode().SetActive(true);
        // The lambda holds its own copies of onSelect and type, as it runs long after Setup has
        // returned. It does not close the menu; that is left to the callback.
        found->second->OnClick(this, [onSelect, type] {
            if (onSelect)
                onSelect(type);
        });
    }
}

// The dialog

void BbsDialogLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, centerButton, okButton, cancelButton, centerButtonText, okText, cancelText, noteMax, pinComment,
           unPinComment, deleteComment, reportComment, editingPage, commentCompleted, cannotDeleteComment);
}

// Runs the action while the dialog is still open, then closes it. With no action given, the button
// simply closes.
void BbsDialogLayer::Press(const Callback<>& action)
{
    if (action)
        action();
    Close();
}

Task<> BbsDialogLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Press(onClose); });
    okButton->OnClick(this, [this] { Press(onOk); });
    cancelButton->OnClick(this, [this] { Press(onCancel); });
    // The centre button only confirms a notice, so it has no callback to run.
    centerButton->OnClick(this, [this] { Close(); });
    // This hiding happens before the first wait in OnOpen. Setup only switches on what its kind
    // needs, so it has to come after this, or its choice would be hidden again.
    for (const Ref<Node>& hidden :
         {Ref<Node>(closeButton->GetNode()), Ref<Node>(okButton->GetNode()), Ref<Node>(cancelButton->GetNode()),
          noteMax, pinComment, unPinComment, deleteComment, reportComment, editingPage, cannotDeleteComment})
        hidden->SetActive(false);
    co_await AbstractSubLayer::OnOpen();
}

// Leaving by back runs onBack alone; neither onCancel nor onClose is called, so an owner that
// treats back as a refusal has to pass that callback too.
void BbsDialogLayer::OnBack(BackReason)
{
    // Also while it scales in.
    if (onBack)
        onBack();
    Close(CloseMode::Force);
}

void BbsDialogLayer::Setup(PopupType popupType, Callback<> ok, Callback<> cancel, Callback<> back, Callback<> close)
{
    onOk = std::move(ok);
    onCancel = std::move(cancel);
    onBack = std::move(back);
    onClose = std::move(close);
    // Shared by the kinds that have two answers: it labels and shows both buttons and hides the
    // centre one. Each case then adds its own text node.
    const auto question = [&](SourceText okLabel, SourceText cancelLabel) {
        okText->SetText(Localize(okLabel));
        cancelText->SetText(Localize(cancelLabel));
        okButton->GetNode().SetActive(true);
        cancelButton->GetNode().SetActive(true);
        centerButton->GetNode().SetActive(false);
    };
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // without a branch here.
    switch (popupType) {
    case PopupType::PinComment:
        question("ピン留めする", "キャンセル");
        pinComment->SetActive(true);
        return;
    case PopupType::UnPinComment:
        question("解除する", "キャンセル");
        unPinComment->SetActive(true);
        return;
    case PopupType::DeleteComment:
        question("削除する", "キャンセル");
        deleteComment->SetActive(true);
        return;
    case PopupType::ReportComment:
        question("通報する", "キャンセル");
        reportComment->SetActive(true);
        return;
    // Three ways out: onOk for saving, onCancel for discarding, and the close button with onClose
    // for neither.
    case PopupType::EditingPage:
        question("保存する", "破棄する");
        closeButton->GetNode().SetActive(true);
        editingPage->SetActive(true);
        return;
    case PopupType::CommentCompleted:
        centerButtonText->SetText(Localize("OK"));
        okButton->GetNode().SetActive(false);
        cancelButton->GetNode().SetActive(false);
        centerButton->GetNode().SetActive(true);
        commentCompleted->SetActive(true);
        return;
    // A plain notice: only the close button is switched on, and its tap runs onClose.
    case PopupType::NoteMax:
        closeButton->GetNode().SetActive(true);
        noteMax->SetActive(true);
        return;
    case PopupType::CannotDeleteComment:
        closeButton->GetNode().SetActive(true);
        cannotDeleteComment->SetActive(true);
        return;
    }
}

// The text size

void BbsFontSizeChangeLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(upButton, downButton, applyButton, invisibleButton, fontSizeText);
}

Task<> BbsFontSizeChangeLayer::OnOpen()
{
    upButton->OnClick(this, [this] { MakeBiggerFontSize(); });
    downButton->OnClick(this, [this] { MakeSmallerFontSize(); });
    // The size chosen so far lives only in this layer until this tap hands it to the owner. The
    // invisible button and back close without calling applyFontSize, so the change is dropped.
    applyButton->OnClick(this, [this] {
        if (applyFontSize)
            applyFontSize(fontSize);
        Close();
    });
    invisibleButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void BbsFontSizeChangeLayer::OnBack(BackReason)
{
    Close();
}

void BbsFontSizeChangeLayer::Setup(int size, Callback<void(int)> apply)
{
    fontSize = size;
    applyFontSize = std::move(apply);
    UpdateFontSizeText(fontSize);
}

void BbsFontSizeChangeLayer::MakeBiggerFontSize()
{
    // Stops at 38, as its counterpart stops at 18. At the limit a tap leaves the size alone and
    // the same text is written again.
    if (fontSize < Define::MAX_BBS_FONT_SIZE)
        ++fontSize;
    UpdateFontSizeText(fontSize);
}

void BbsFontSizeChangeLayer::MakeSmallerFontSize()
{
    if (fontSize > Define::MIN_BBS_FONT_SIZE)
        --fontSize;
    UpdateFontSizeText(fontSize);
}

void BbsFontSizeChangeLayer::UpdateFontSizeText(int size)
{
    // Shows the distance from the usual size of 28, not the size itself: 30 reads "+2", 28 reads
    // "0" and 25 reads "-3", whose minus sign comes from to_string.
    const int step = size - Define::DEFAULT_BBS_FONT_SIZE;
    fontSizeText->SetText((step > 0 ? "+" : "") + std::to_string(step));
}

} // namespace Verant::Pomlet
