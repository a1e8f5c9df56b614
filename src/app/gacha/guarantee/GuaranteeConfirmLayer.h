#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/items/ItemDetailLayer.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7InputField;

/// The detail of the item that a guaranteed pick or the connect card is about to take, with OK and cancel. OK only
/// reports: the opener closes the screen once the pick has gone through. Cancel and the back key report and close.
class GuaranteeConfirmLayer final : public ItemDetailLayer {
public:
    void Setup(ItemDetailViewParam viewParam, Callback<> onOk, Callback<> onCancel);
    /// Makes both buttons inert while a request runs.
    void SetButtons(bool active);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return false; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void Cancel();

    Ref<RectTransform> bottomBg;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Callback<> onOk;
    Callback<> onCancel;
};

/// The player's own message to the calling character at the end of the call: at most 200 UTF-16 units, no emoji.
class GuaranteeCommentLayer final : public AbstractSubLayer {
public:
    static constexpr int CommentMaxChar = 200;

    void Setup(Callback<void(const std::string&)> onPost);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void OnChange(const std::string& text);
    void Post();

    Ref<Q7Button> postButton;
    Ref<Q7InputField> inputDescription;
    Ref<Text> errorMessage;
    std::string validatedDescription;
    Callback<void(const std::string&)> onPost;
};

/// The end of a guaranteed pick: the item waits in the present box.
class GuaranteeCompleteLayer final : public AbstractSubLayer {
public:
    void Setup(Callback<> onPresentBox, Callback<> onClose);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> presentBoxButton;
    Callback<> onPresentBox;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
