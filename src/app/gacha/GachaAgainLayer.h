#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Math.h"

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
struct PomletSkinSetting;

/// The footer under a finished draw: draw once more, retry the draw with a retry ticket, or leave. Drawing again
/// reports true and leaves the footer to its caller; leaving closes it and reports false.
class GachaAgainLayer final : public AbstractSubLayer {
public:
    /// `onFinish` runs once the footer has risen into place.
    Task<> Setup(bool isAgain, Callback<void(bool)> onConfirm, bool isRetry, Callback<> onRetry, bool isRetryBalloon,
                 Callback<> onFinish, const PomletSkinSetting* skin);
    /// Where the tutorial points its arrow.
    Vec3 CloseButtonPosition() const;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void ApplySkin(const PomletSkinSetting& skin);
    Task<> CallWhenRisen(Callback<> onFinish);

    Ref<Node> bg;
    Ref<Q7Button> confirmButton;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> retryButton;
    Ref<Node> retryBalloon;
    Ref<Graphic> bgImage;
    Ref<Graphic> closeButtonImage;
    Ref<Graphic> closeButtonIcon;
    Ref<Graphic> againButtonImage;
    Ref<Graphic> retryButtonImage;
    Ref<Text> againButtonText;
    Ref<Text> retryButtonText;
    Callback<void(bool)> onConfirm;
};

/// Asks before a retry, with the retry tickets held before and after it.
class GachaRetryPopupLayer final : public AbstractSubLayer {
public:
    void Setup(int ticketCount, Callback<void(bool)> onSelect);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void Choose(bool retry);

    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Ref<Text> beforeCount;
    Ref<Text> afterCount;
    Callback<void(bool)> onSelect;
};

/// The footer offered in place of drawing again when the draw may be retried and a guaranteed item may be picked.
/// Its buttons only report; the caller closes it. The back key does nothing.
class GachaRetryOrGuaranteeLayer final : public AbstractSubLayer {
public:
    /// May come before or after the footer has opened.
    void Setup(Callback<> onRetry, Callback<> onGuarantee, Callback<> onHelp);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Node> bg;
    Ref<Q7Button> retryButton;
    Ref<Q7Button> guaranteeButton;
    Ref<Q7Button> helpButton;
    Callback<> onRetry;
    Callback<> onGuarantee;
    Callback<> onHelp;
};

} // namespace Verant::Pomlet
