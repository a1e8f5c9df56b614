/*
 * Runs the two layers of the account closing flow. SecedeLayer slides a strip from the caution
 * page to the questionnaire: the ticked check box lets OnCautionOk move on, and a non-blank reason
 * lets OnQuestionnaireOk pass the text to its callback. SecedeConfirmPopup then asks for the final
 * word through onSubmit and waits until its owner calls OnRequestResult, which slides to the
 * result page. In both, pageId changes when a slide starts, while the target page's buttons appear
 * when it ends.
 */
#include "app/settings/SecedeLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SecedeLayer);
REGISTER_COMPONENT(SecedeConfirmPopup);

namespace {

constexpr float ForwardSlideSeconds = 0.15f;
constexpr float BackSlideSeconds = 0.2f;

/// The width of one page: that of the window the strip slides in.
float PageWidth(RectTransform& strip)
{
    // Falls back to the strip's own width when it has no parent or the parent has no
    // RectTransform.
    const Ref<Node> window = strip.GetNode().Parent();
    const Ref<RectTransform> frame = window ? window->Get<RectTransform>() : nullptr;
    return frame ? frame->Width() : strip.Width();
}

} // namespace

void SecedeLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, fotter, closeButton, viewPageScroll, modelChangeButton, cautionCheckOwner, cautionCheckToggle,
           cautionOkButton, cautionOkDisable, questionnaireFreeInput, questionnaireOkButton, questionnaireOkDisable,
           questionnaireOkText);
}

void SecedeLayer::Setup(ILayerHandler& layerHandler, ISoundHandler& soundHandler, Callback<> modelChange,
                        Callback<void(std::string)> questionnaireOk)
{
    layers = &layerHandler;
    sound = &soundHandler;
    onOpenModelChangePage = std::move(modelChange);
    onQuestionnaireOk = std::move(questionnaireOk);
}

Task<> SecedeLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionBottom(*fotter);
    closeButton->OnClick(this, [this] { Close(); });
    modelChangeButton->OnClick(this, [this] { onOpenModelChangePage ? onOpenModelChangePage() : void(); });
    // The page, the strip's position and the check box are reset together, so that they agree
    // before the first refresh. Only x is reset; the strip keeps its y.
    pageId = PageId::caution;
    viewPageScroll->SetAnchoredPosition({0, viewPageScroll->AnchoredPosition().y});
    cautionCheckToggle->SetIsOnWithoutNotify(false);
    cautionChecked = false;
    cautionCheckToggle->OnValueChanged(this, [this](bool on) {
        cautionChecked = on;
        RefreshCautionOk();
    });
    RefreshCautionOk();
    RefreshQuestionnaireOk();
    questionnaireFreeInput->SetCharacterLimit(CommentMaxChar);
    if (const Ref<Text> placeholder = questionnaireFreeInput->Placeholder())
        placeholder->SetText(Localize("{0}文字以内でご自由にお書きください", CommentMaxChar));
    questionnaireFreeInput->onValueChanged.Connect(this,
                                                   [this](const std::string& text) { OnQuestionnaireChanged(text); });
    cautionOkButton->OnClick(this, [this] { OnCautionOk(); });
    questionnaireOkButton->OnClick(this, [this] { OnQuestionnaireOk(); });
    co_await AbstractSubLayer::OnOpen();
}

void SecedeLayer::RefreshCautionOk()
{
    // The button still takes taps in its off look, which is why OnCautionOk tests the flag again
    // and answers with a toast.
    SetSwitchedOn(*cautionOkButton, cautionChecked, OffTap::TellsWhy, cautionOkDisable.Get());
}

bool SecedeLayer::QuestionnaireFilled() const
{
    // A reason of nothing but whitespace counts as empty. The trimming serves this test alone: the
    // text handed on keeps its spaces.
    return !Trim(validatedDescription).empty();
}

void SecedeLayer::RefreshQuestionnaireOk()
{
    const bool filled = QuestionnaireFilled();
    SetSwitchedOn(*questionnaireOkButton, filled, OffTap::TellsWhy, questionnaireOkDisable.Get());
    questionnaireOkText->SetActive(filled);
}

void SecedeLayer::OnQuestionnaireChanged(const std::string& text)
{
    // One emoji rejects the whole edit: the field goes back to the last accepted text, without
    // notifying, so this handler is not entered again. With "abc" accepted, an edit to "abc" plus
    // an emoji shows "abc" again.
    if (TextValidator::ContainsEmoji(text)) {
        questionnaireFreeInput->SetTextWithoutNotify(validatedDescription);
        return;
    }
    validatedDescription = text;
    RefreshQuestionnaireOk();
}

void SecedeLayer::OnCautionOk()
{
    if (!cautionChecked) {
        if (layers)
            layers->AddToast(Localize("確認のチェックを入れてください"));
        PlaySe(SeType::NG);
        return;
    }
    PlaySe(SeType::Tap);
    GotoPage(PageId::questionnaire);
}

void SecedeLayer::OnQuestionnaireOk()
{
    if (!QuestionnaireFilled()) {
        if (layers)
            layers->AddToast(Localize("退会理由の文章を入力してください"));
        PlaySe(SeType::NG);
        return;
    }
    PlaySe(SeType::Tap);
    if (onQuestionnaireOk)
        onQuestionnaireOk(validatedDescription);
}

void SecedeLayer::GotoPage(PageId page)
{
    if (page == pageId)
        return;
    // The enum values give both the direction and the offset, so they must follow the order of the
    // pages on the strip.
    const bool forward = static_cast<int>(page) > static_cast<int>(pageId);
    pageId = page;
    // Both pages' controls stay hidden during the slide, so neither OK can be tapped halfway;
    // ShowPageButtons brings back those of the page reached.
    cautionOkButton->SetActive(false);
    cautionCheckOwner->SetActive(false);
    questionnaireOkButton->SetActive(false);
    // With a window 750 wide, the questionnaire (1) lies at x = -750 and the caution page (0) at
    // 0.
    const float x = -PageWidth(*viewPageScroll) * static_cast<float>(page);
    Tweens::SlideX(viewPageScroll, x, forward ? ForwardSlideSeconds : BackSlideSeconds).OnComplete(this, [this] {
        ShowPageButtons();
    });
}

void SecedeLayer::ShowPageButtons()
{
    const bool questionnaire = pageId == PageId::questionnaire;
    questionnaireOkButton->SetActive(questionnaire);
    cautionOkButton->SetActive(!questionnaire);
    cautionCheckOwner->SetActive(!questionnaire);
}

void SecedeConfirmPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(viewPageScroll, closeButton, submitButton, okButton);
}

void SecedeConfirmPopup::Setup(Callback<> submit, Callback<> ok)
{
    // Shown again here because submitting hides them.
    closeButton->SetActive(true);
    submitButton->SetActive(true);
    onSubmit = std::move(submit);
    onOk = std::move(ok);
}

Task<> SecedeConfirmPopup::OnOpen()
{
    pageId = PageId::confirm;
    okButton->SetActive(false);
    closeButton->OnClick(this, [this] {
        if (closeButton->IsActiveSelf())
            Close();
    });
    submitButton->OnClick(this, [this] {
        // The callback runs first, then both buttons vanish. That stops a second submit and, since
        // closing by button or back key tests closeButton, keeps the popup open while the answer
        // is awaited.
        if (onSubmit)
            onSubmit();
        closeButton->SetActive(false);
        submitButton->SetActive(false);
    });
    okButton->OnClick(this, [this] { Finish(); });
    co_await AbstractSubLayer::OnOpen();
}

void SecedeConfirmPopup::OnRequestResult()
{
    pageId = PageId::result;
    Tweens::SlideX(viewPageScroll, -PageWidth(*viewPageScroll), ForwardSlideSeconds).OnComplete(this, [this] {
        okButton->SetActive(true);
    });
}

// The back key does what the visible button would do. While an answer is awaited or the slide
// runs, neither button is active and the key does nothing.
void SecedeConfirmPopup::OnBack(BackReason reason)
{
    if (reason != BackReason::BackKey)
        return;
    if (pageId == PageId::confirm && closeButton->IsActiveSelf())
        Close();
    else if (pageId == PageId::result && okButton->IsActiveSelf())
        Finish();
}

void SecedeConfirmPopup::Finish()
{
    // The owner hears of the end before the popup starts to close.
    if (onOk)
        onOk();
    Close();
}

} // namespace Verant::Pomlet
