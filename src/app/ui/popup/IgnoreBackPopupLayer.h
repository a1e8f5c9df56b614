#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/core/layer/ScalePopupLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// A notice that must be acknowledged: only its OK button closes it, neither the back key nor the curtain.
class IgnoreBackPopupLayer : public ScalePopupLayer {
public:
    void Setup(const std::string& messageText, const std::string& okText, Callback<> onOkCallback);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreCurtainBack() const override { return true; }
    void OnBack(BackReason) override {}
    Task<> OnOpen() override;

private:
    Ref<Text> message;
    Ref<Text> okLabel;
    Ref<Q7Button> okButton;
    Callback<> onOk;
};

/// A sheet from the bottom with two title lines, a message, and up to two buttons besides its close button.
class PomletConfirmLayer : public BottomSheetLayer {
public:
    /// An empty caption hides its button.
    void Setup(const std::string& title1Text, const std::string& title2Text, const std::string& messageText,
               const std::string& okCaption, const std::string& cancelCaption, Callback<> onOk, Callback<> onCancel);
    void SetColor(const Color& background, const Color& text);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<RectTransform> bg;
    Ref<Text> title1;
    Ref<Text> title2;
    Ref<Text> message;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Text> okText;
    Ref<Q7Button> cancelButton;
    Ref<Text> cancelText;
};

} // namespace Verant::Pomlet
