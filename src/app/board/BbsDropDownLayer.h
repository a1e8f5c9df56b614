#pragma once

#include "app/board/BbsDefine.h"
#include "app/core/layer/AbstractSubLayer.h"

#include <map>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The menu that rises from the bottom edge with what may be done to one comment or reply. Its buttons are the rows of
/// `BbsOptionRows`, made from one prototype of its template; it shows those that the handler lists, each in its row's
/// place, and leaves closing to the action chosen.
class BbsDropDownLayer final : public AbstractSubLayer {
public:
    void Setup(const std::vector<BbsDefine::DropDownButtonType>& buttonList,
               Callback<void(BbsDefine::DropDownButtonType)> onSelect);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> rowPrototype;
    Ref<Node> bottom_expander;
    std::map<BbsDefine::DropDownButtonType, Ref<Q7Button>> buttons;
};

/// The board's own question before a comment is pinned, unpinned, deleted or reported, and before unsent words are
/// left. Each button runs its action first and then closes the dialog.
class BbsDialogLayer final : public AbstractSubLayer {
public:
    void Setup(BbsDefine::PopupType popupType, Callback<> onOk, Callback<> onCancel = {}, Callback<> onBack = {},
               Callback<> onClose = {});

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void Press(const Callback<>& action);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> centerButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Ref<Text> centerButtonText;
    Ref<Text> okText;
    Ref<Text> cancelText;
    Ref<Node> noteMax;
    Ref<Node> pinComment;
    Ref<Node> unPinComment;
    Ref<Node> deleteComment;
    Ref<Node> reportComment;
    Ref<Node> editingPage;
    Ref<Node> commentCompleted;
    Ref<Node> cannotDeleteComment;
    Callback<> onOk;
    Callback<> onCancel;
    Callback<> onBack;
    Callback<> onClose;
};

/// Chooses the text size of comments one step at a time, from -10 to +10 around the usual size; the board uses it
/// when it opens again.
class BbsFontSizeChangeLayer final : public AbstractSubLayer {
public:
    void Setup(int size, Callback<void(int)> applyFontSize);
    void UpdateFontSizeText(int size);
    void MakeBiggerFontSize();
    void MakeSmallerFontSize();
    int FontSize() const { return fontSize; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> upButton;
    Ref<Q7Button> downButton;
    Ref<Q7Button> applyButton;
    Ref<Q7Button> invisibleButton;
    Ref<Text> fontSizeText;
    int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
    Callback<void(int)> applyFontSize;
};

} // namespace Verant::Pomlet
