/*
 * Builds a canvas with a stretched contents area under it, switches and destroys that canvas, and
 * passes the back key to its stack of screens.
 */
#include "framework/layer/Layer.h"

#include "engine/ui/Canvas.h"
#include "framework/ui/RectTransformExtension.h"

namespace Trellis {

// `canvas` must stay declared before `contentsArea`, which is created under the canvas's node.
Layer::Layer(std::string name, int sortingOrder, Node& canvasRoot, Vec2 resolution)
    : canvas(Canvas::Create(std::move(name), sortingOrder, &canvasRoot)),
      contentsArea(RectTransform::Create("ContentsArea", &canvas->GetNode()))
{
    canvas->SetReferenceSize(resolution);
    RectTransformExtension::Stretch(*contentsArea);
}

bool Layer::ActiveCanvas() const
{
    return canvas->IsActiveSelf();
}

void Layer::SetActiveCanvas(bool active)
{
    canvas->SetActive(active);
}

bool Layer::OnBack()
{
    const auto taker = list.FirstOrDefault([](const SubLayerCore& subLayer) { return !subLayer.IgnoreBack(); });
    if (!taker)
        return false;
    taker->OnBack(SubLayerCore::BackReason::BackKey);
    // The key counts as used even when the screen's own `OnBack` keeps it open.
    return true;
}

void Layer::Dispose()
{
    canvas->GetNode().Destroy();
}

} // namespace Trellis
