#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet {

class ILayerHandler;
class ISoundHandler;
class Q7Button;
class Q7InputField;
class Q7Toggle;

/// The first step of leaving the game: a page of cautions that the player confirms having read, then a page that asks
/// why the player leaves. Its OK hands the reason to the confirmation.
class SecedeLayer final : public BottomSheetLayer {
public:
    enum class PageId { caution = 0, questionnaire = 1 };

    /// The longest reason that is taken.
    static constexpr int CommentMaxChar = 1000;

    /// `onOpenModelChangePage` shows how to move to another device instead; `onQuestionnaireOk` gets the reason.
    void Setup(ILayerHandler& layerHandler, ISoundHandler& soundHandler, Callback<> onOpenModelChangePage,
               Callback<void(std::string)> onQuestionnaireOk);
    /// Slides to the page; the OK buttons come back once it is there.
    void GotoPage(PageId page);
    PageId CurrentPage() const { return pageId; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreCurtainBack() const override { return true; }
    Task<> OnOpen() override;

private:
    void RefreshCautionOk();
    void RefreshQuestionnaireOk();
    void OnQuestionnaireChanged(const std::string& text);
    void OnCautionOk();
    void OnQuestionnaireOk();
    bool QuestionnaireFilled() const;
    void ShowPageButtons();

    Ref<RectTransform> bg;
    Ref<RectTransform> fotter;
    Ref<Q7Button> closeButton;
    Ref<RectTransform> viewPageScroll;
    Ref<Q7Button> modelChangeButton;
    Ref<Node> cautionCheckOwner;
    Ref<Q7Toggle> cautionCheckToggle;
    Ref<Q7Button> cautionOkButton;
    /// The covers that mark the two OK buttons unavailable, in the off look, and the questionnaire OK's own label.
    Ref<Node> cautionOkDisable;
    Ref<Q7InputField> questionnaireFreeInput;
    Ref<Q7Button> questionnaireOkButton;
    Ref<Node> questionnaireOkDisable;
    Ref<Node> questionnaireOkText;

    PageId pageId = PageId::caution;
    std::string validatedDescription;
    bool cautionChecked = false;
    Weak<ILayerHandler> layers;
    Weak<ISoundHandler> sound;
    Callback<> onOpenModelChangePage;
    Callback<void(std::string)> onQuestionnaireOk;
};

/// The last word before the account is closed, and then the word that it has been.
class SecedeConfirmPopup final : public ScalePopupLayer {
public:
    enum class PageId { confirm = 0, result = 1 };

    /// `onSubmit` asks the final question; `onOk` ends the flow once the account is closed.
    void Setup(Callback<> onSubmit, Callback<> onOk);
    /// The account has been closed: slides to the result page, whose OK shows once it is there.
    void OnRequestResult();
    PageId CurrentPage() const { return pageId; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreCurtainBack() const override { return true; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void Finish();

    Ref<RectTransform> viewPageScroll;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> submitButton;
    Ref<Q7Button> okButton;
    PageId pageId = PageId::confirm;
    Callback<> onSubmit;
    Callback<> onOk;
};

} // namespace Verant::Pomlet
