#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopHandler;
class Gradation;
class Q7Button;
class Q7Image;

/// The creator's souvenir for a frequent buyer: the item, its name and words. Its button claims it into the present
/// box. A claim that the server refuses closes the popup all the same, the souvenir left unreceived, so that the talk
/// goes on; the back key does nothing.
class CreatorShopNoveltyItemPopupLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    static Task<Ref<CreatorShopNoveltyItemPopupLayer>> Open(CreatorShopHandler& handler, Callback<> onClose);

protected:
    bool UseCurtain() const override { return true; }
    void OnBack(BackReason /*reason*/) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void Init(CreatorShopHandler& handler, Callback<> onClose);
    Task<> ReceiveNovelty();

    Ref<Gradation> bgGradation;
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> itemName;
    Ref<Engine::Text> description;
    Ref<Q7Button> closeButton;
    Weak<CreatorShopHandler> handler;
    Callback<> onClose;
    bool claiming = false;
};

} // namespace Verant::Pomlet
