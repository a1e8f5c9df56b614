/*
 * Opens a banner on the front layer during a creator's talk and ties its button to the end of that
 * talk. Open waits for the layer handler to create the layer and only then fills it in, while
 * OnOpen stretches the background before the base class opens it.
 */
#include "app/creatorshop/talk/CreatorShopPackRecommendViewLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/talk/CreatorShopTalkScript.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopPackRecommendViewLayer);

void CreatorShopPackRecommendViewLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, banner, backButton);
}

Task<Ref<CreatorShopPackRecommendViewLayer>> CreatorShopPackRecommendViewLayer::Open(CreatorShopHandler& handler,
                                                                                     Weak<ICreatorShopTalkCloser> talk)
{
    const Ref<CreatorShopPackRecommendViewLayer> layer =
        co_await handler.LayerHandler().AddLayerAsync<CreatorShopPackRecommendViewLayer>(
            LayerType::Front, SubLayerType::CreatorShopPackRecommendViewLayer);
    // The button's handler reads this field when it is tapped, not when it is set up. The
    // reference is weak, so a talk that has already gone leaves the button closing just this
    // layer.
    layer->closer = std::move(talk);
    layer->banner->SetTextureAsync(handler.GetShopDetail().GpPackBanner());
    layer->backButton->SetOnClick(layer.Get(), [self = layer.Get()] {
        // The talk closes, and this banner with it.
        if (const Ref<ICreatorShopTalkCloser> talk = self->closer)
            talk->CloseTalk(Weak<AbstractSubLayer>(self));
        else
            self->Close();
    });
    co_return layer;
}

Task<> CreatorShopPackRecommendViewLayer::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(*bg), ExpansionDirection::Bottom);
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
