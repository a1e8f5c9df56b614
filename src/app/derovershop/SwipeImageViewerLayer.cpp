#include "app/derovershop/SwipeImageViewerLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/input/FlickGesture.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(SwipeImageViewerLayer);

SwipeImageViewerModel::SwipeImageViewerModel(std::vector<std::string> urls, std::vector<std::string> words, int first)
    : imageUrls(std::move(urls)), descriptions(std::move(words))
{
    if (imageUrls.empty())
        imageUrls.emplace_back();
    index = std::clamp(first, 0, Count() - 1);
}

std::string SwipeImageViewerModel::CurrentDescription() const
{
    return index < static_cast<int>(descriptions.size()) ? descriptions[index] : std::string();
}

void SwipeImageViewerModel::MoveTo(bool isNext)
{
    index = isNext ? (index + 1 >= Count() ? 0 : index + 1) : (index - 1 < 0 ? Count() - 1 : index - 1);
}

void SwipeImageViewerLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, prevButton, nextButton, bg, viewArea, image, description, container, indicatorBaseObject);
    fields.Add("gesture", gesture);
    fields.Add(Fields::Need::Optional, "minDistance, flickTime", minDistance, flickTime);
}

Task<Ref<SwipeImageViewerLayer>> SwipeImageViewerLayer::Open(Ref<ILayerHandler> layers, Arguments arguments)
{
    const auto viewer =
        co_await layers->AddLayerAsync<SwipeImageViewerLayer>(arguments.layerType, SubLayerType::SwipeImageViewerLayer);
    viewer->Init(std::move(arguments));
    co_return viewer;
}

void SwipeImageViewerLayer::Init(Arguments arguments)
{
    model = SwipeImageViewerModel(std::move(arguments.imageUrls), std::move(arguments.descriptions), arguments.index);
    onIndexChanged = std::move(arguments.onIndexChanged);
    onClose = std::move(arguments.onClose);
    closeButton->SetOnClick(this, [this] { Close(); });
    prevButton->SetOnClick(this, [this] { OnMove(false); });
    nextButton->SetOnClick(this, [this] { OnMove(true); });
    gesture->SetThreshold(minDistance, flickTime);
    gesture->onFlicked.Connect(this, [this](Vec2, Vec2 way) { OnMove(way.x < 0); });
    indicatorBaseObject->GetNode().SetActive(false);
    for (int each = 0; each < model.Count(); ++each) {
        const Ref<Engine::Toggle> dot = Instantiate(indicatorBaseObject, container);
        dot->GetNode().SetActive(true);
        indicators.push_back(dot);
    }
    ShowCurrent();
}

void SwipeImageViewerLayer::OnMove(bool isNext)
{
    model.MoveTo(isNext);
    ShowCurrent();
    if (onIndexChanged)
        onIndexChanged(model.Index());
}

void SwipeImageViewerLayer::ShowCurrent()
{
    // The words come at once, the picture once it has loaded, as wide as the view.
    description->SetText(model.CurrentDescription());
    image->SetTextureAsync(model.CurrentImageUrl(), 0, true,
                           {this, [this] {
                                const Vec2 size = RectTransform::Of(image->GetNode())->Size();
                                const float width = RectTransform::Of(*viewArea)->Size().x;
                                if (size.x > 0)
                                    image->GetNode().SetLocalScale({width / size.x, width / size.x, 0});
                            }});
    for (int each = 0; each < static_cast<int>(indicators.size()); ++each)
        indicators[each]->SetIsOnWithoutNotify(each == model.Index());
}

Task<> SwipeImageViewerLayer::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(*bg));
    co_await AbstractSubLayer::OnOpen();
}

Task<> SwipeImageViewerLayer::OnClose(CloseMode mode)
{
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
