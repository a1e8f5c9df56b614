/*
 * Shows a list of pictures one at a time, with buttons, flicks and page dots around one shared
 * index. The layer owns the model that holds this index; button clicks and flicks reach its OnMove
 * through weak references, so the parts do not keep the layer alive. OnMove advances the model,
 * then refreshes picture, words and dots, and tells the opener last. The parts hold no index of
 * their own, so a new way to turn pages should go through OnMove as well. Open adds the layer and
 * then calls Init, which fills the model before any part reads from it.
 */
#include "app/derovershop/SwipeImageViewerLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/input/FlickGesture.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(SwipeImageViewerUIController);
REGISTER_COMPONENT(SwipeImageViewerImageView);
REGISTER_COMPONENT(SwipeImageViewerGestureController);
REGISTER_COMPONENT(SwipeImageViewerIndicatorController);
REGISTER_COMPONENT(SwipeImageViewerLayer);

SwipeImageViewerModel::SwipeImageViewerModel(std::vector<std::string> urls, std::vector<std::string> words, int first)
    : imageUrls(std::move(urls)), descriptions(std::move(words))
{
    // One blank entry keeps the list from being empty, so CurrentImageUrl has an element to return
    // and the clamp below gets a valid range instead of 0 to -1.
    if (imageUrls.empty())
        imageUrls.emplace_back();
    // With three pictures, a start of 7 becomes 2 and a start of -1 becomes 0.
    index = std::clamp(first, 0, Count() - 1);
}

std::string SwipeImageViewerModel::CurrentDescription() const
{
    // There may be fewer texts than pictures: with three pictures and one text, indexes 1 and 2
    // give no words.
    return index < static_cast<int>(descriptions.size()) ? descriptions[index] : std::string();
}

void SwipeImageViewerModel::MoveTo(bool isNext)
{
    // With three pictures, next from 2 gives 0 and back from 0 gives 2; a single picture stays at
    // 0 either way.
    index = isNext ? (index + 1 >= Count() ? 0 : index + 1) : (index - 1 < 0 ? Count() - 1 : index - 1);
}

// The buttons and the ground.

void SwipeImageViewerUIController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(closeButton, prevButton, nextButton, bg, viewArea);
}

void SwipeImageViewerUIController::Init(Weak<ILayerVisible> layer, Weak<ISwipeImageViewerIndexMoveHandler> handler)
{
    viewer = std::move(layer);
    mover = std::move(handler);
    closeButton->SetOnClick(this, [this] {
        if (const Ref<ILayerVisible> layer = viewer)
            layer->CloseLayer();
    });
    prevButton->SetOnClick(this, [this] { Move(false); });
    nextButton->SetOnClick(this, [this] { Move(true); });
}

void SwipeImageViewerUIController::Move(bool isNext) const
{
    if (const Ref<ISwipeImageViewerIndexMoveHandler> handler = mover)
        handler->OnMove(isNext);
}

// The picture.

void SwipeImageViewerImageView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(image, viewArea, description);
}

void SwipeImageViewerImageView::SetImage(const std::string& url, const std::string& text)
{
    // The words come at once, the picture once it has loaded.
    description->SetText(text);
    image->SetTextureAsync(url, 0, true, {this, [this] { FitWidth(); }});
}

void SwipeImageViewerImageView::FitWidth()
{
    // At its own size the picture is as large as its texture: one scale on both axes makes it as wide as the view.
    const float textureWidth = RectTransform::Of(image->GetNode())->Size().x;
    const float width = RectTransform::Of(*viewArea)->Size().x;
    // A width of zero cannot be divided by, so the picture then keeps the scale it had.
    if (textureWidth <= 0)
        return;
    // A view 750 wide and a texture 1500 wide give 0.5. The height follows the same factor and may
    // differ from the view's.
    const float scale = width / textureWidth;
    image->GetNode().SetLocalScale({scale, scale, 0});
}

// The flick.

void SwipeImageViewerGestureController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(gesture);
    OPTIONAL_FIELDS(minDistance, flickTime);
}

void SwipeImageViewerGestureController::Init(Weak<ISwipeImageViewerIndexMoveHandler> handler)
{
    mover = std::move(handler);
    // The gesture has one threshold for the distance a flick covers and for the movement that starts one.
    gesture->SetThreshold(minDistance, flickTime);
    gesture->onFlicked.Connect(this, [this](Vec2, Vec2 way) {
        if (const Ref<ISwipeImageViewerIndexMoveHandler> handler = mover)
            handler->OnMove(way.x < 0);
    });
}

// The dots.

void SwipeImageViewerIndicatorController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(indicatorBaseObject, container);
}

void SwipeImageViewerIndicatorController::Init(int count, int index)
{
    // The template is given up at the end of the first call, so a later call stops here and adds
    // no second row of dots.
    if (!indicatorBaseObject)
        return;
    // Hidden first, so that the template does not show as an extra dot; Create switches each copy
    // on.
    indicatorBaseObject->GetNode().SetActive(false);
    for (int each = 0; each < count; ++each)
        indicators.push_back(Create());
    SetIndex(index);
    indicatorBaseObject->GetNode().Destroy();
    indicatorBaseObject = {};
    // Not awaited, so the dots already exist when Init returns and just the layout pass comes a
    // frame later.
    RebuildLayoutNextFrame().Forget();
}

Ref<Engine::Toggle> SwipeImageViewerIndicatorController::Create()
{
    const Ref<Engine::Toggle> dot = Instantiate(indicatorBaseObject, container);
    dot->GetNode().SetActive(true);
    return dot;
}

void SwipeImageViewerIndicatorController::SetIndex(int index)
{
    // Set without notifying, so lighting a dot does not run the toggles' change listeners. An
    // index that has no dot leaves them all off.
    for (int each = 0; each < static_cast<int>(indicators.size()); ++each)
        indicators[each]->SetIsOnWithoutNotify(each == index);
}

Task<> SwipeImageViewerIndicatorController::RebuildLayoutNextFrame()
{
    co_await NextFrame(Lifetime());
    if (const auto rect = RectTransform::Of(*container))
        rect->InvalidateLayout();
}

// The viewer.

void SwipeImageViewerLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController, imageView, gestureController, indicatorController);
}

Task<Ref<SwipeImageViewerLayer>> SwipeImageViewerLayer::Open(Ref<ILayerHandler> layers, Arguments arguments)
{
    const auto viewer =
        co_await layers->AddLayerAsync<SwipeImageViewerLayer>(arguments.layerType, SubLayerType::SwipeImageViewerLayer);
    // The arguments are moved only here, after their layer type has been read for adding the
    // layer.
    viewer->Init(std::move(arguments));
    co_return viewer;
}

void SwipeImageViewerLayer::Init(Arguments arguments)
{
    model = SwipeImageViewerModel(std::move(arguments.imageUrls), std::move(arguments.descriptions), arguments.index);
    onIndexChanged = std::move(arguments.onIndexChanged);
    onClose = std::move(arguments.onClose);
    const Weak<ISwipeImageViewerIndexMoveHandler> mover(this);
    uiController->Init(Weak<ILayerVisible>(this), mover);
    ShowCurrent();
    gestureController->Init(mover);
    // The count comes from the model, not from the caller's list, so an empty list still gets the
    // one dot that matches its blank entry.
    indicatorController->Init(model.Count(), model.Index());
}

void SwipeImageViewerLayer::OnMove(bool isNext)
{
    model.MoveTo(isNext);
    ShowCurrent();
    indicatorController->SetIndex(model.Index());
    // Told last, so the opener's callback finds picture, dots and Index() already on the new page.
    // Opening the first picture does not call it.
    if (onIndexChanged)
        onIndexChanged(model.Index());
}

void SwipeImageViewerLayer::ShowCurrent()
{
    imageView->SetImage(model.CurrentImageUrl(), model.CurrentDescription());
}

Task<> SwipeImageViewerLayer::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(uiController->Bg()));
    SafeAreaExpansionTop(*RectTransform::Of(uiController->ViewArea()));
    co_await AbstractSubLayer::OnOpen();
}

Task<> SwipeImageViewerLayer::OnClose(CloseMode mode)
{
    // Emptied before the call, so the opener hears of the close at most once, even if its callback
    // leads back here.
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
