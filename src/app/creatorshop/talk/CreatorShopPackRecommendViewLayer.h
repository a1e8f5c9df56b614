#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class CreatorShopHandler;
class ICreatorShopTalkCloser;
class Q7Button;
class Q7RawImage;

/// The enjoy pack's banner that the creator shows a player without the status during her talk. Its button ends the
/// talk together with the banner; the back key does nothing.
class CreatorShopPackRecommendViewLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    static Task<Ref<CreatorShopPackRecommendViewLayer>> Open(CreatorShopHandler& handler,
                                                             Weak<ICreatorShopTalkCloser> closer);

protected:
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return {0, 0, 0, 0}; }
    void OnBack(BackReason /*reason*/) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    Task<> OnOpen() override;

private:
    Ref<Node> bg;
    Ref<Q7RawImage> banner;
    Ref<Q7Button> backButton;
    Weak<ICreatorShopTalkCloser> closer;
};

} // namespace Verant::Pomlet
