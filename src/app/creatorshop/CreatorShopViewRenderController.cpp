/*
 * Sizes a texture to a laid-out picture and lends it to the stage's camera until the component is
 * destroyed. Init waits for the layout, makes the texture, shows it in the image and hands the
 * same one to the stage. Release undoes the lending through the weak reference and flag that Init
 * kept.
 */
#include "app/creatorshop/CreatorShopViewRenderController.h"

#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "engine/async/Wait.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopViewRenderController);

namespace {

/// How many frames the picture may take to be given its size by the layout.
constexpr int MaxLayoutFrames = 10;

} // namespace

void CreatorShopViewRenderController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image);
}

Task<> CreatorShopViewRenderController::Init(Ref<CreatorShopObjectLayouter> stage, bool talk)
{
    layouter = stage;
    isTalk = talk;
    Rect rect;
    for (int frame = 0; frame < MaxLayoutFrames; ++frame) {
        co_await NextFrame(Lifetime());
        rect = RectTransform::Of(image->GetNode())->LocalRect();
        if (rect.width >= 1 && rect.height >= 1)
            break;
    }
    if (!stage)
        co_return;
    // Fractions are cut off and each side is raised to at least 1: 300.7 by 0.5 gives 300 by 1.
    texture =
        Make<RenderTexture>(std::max(1, static_cast<int>(rect.width)), std::max(1, static_cast<int>(rect.height)));
    image->SetTexture(texture);
    stage->SetRenderTexture(texture, isTalk);
}

// A set texture means that Init reached the camera, so a second call does nothing.
void CreatorShopViewRenderController::Release()
{
    if (!texture)
        return;
    if (const Ref<CreatorShopObjectLayouter> stage = layouter)
        stage->ReleaseRenderTexture(isTalk);
    texture = nullptr;
}

void CreatorShopViewRenderController::OnDestroy()
{
    Release();
    UiComponent::OnDestroy();
}

} // namespace Verant::Pomlet
