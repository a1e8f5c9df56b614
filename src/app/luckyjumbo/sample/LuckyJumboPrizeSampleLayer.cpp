/*
 * Fills a help page from the server's texts and shows the sample creatures live on it, filmed by a
 * camera into a texture. `Init` sets the page and the camera up at once, while the gesture layer
 * opens on its own and is joined to the creatures only when it has arrived. `OnClose` takes this
 * down in order: the caller's callback, the gestures, the gesture layer, then the texture. The
 * handlers and the gesture layer are held weakly, so the page does not keep them alive.
 */
#include "app/luckyjumbo/sample/LuckyJumboPrizeSampleLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/luckyjumbo/IGetLuckyJumboHandlers.h"
#include "app/luckyjumbo/sample/LuckyJumboCreatureGestureLayer.h"
#include "app/luckyjumbo/sample/LuckyJumboSampleGestureController.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboPrizeSampleLayer);

// The header only declares the controller's class, so it is made here, where the type is complete.
// It exists from the start, so `OnClose` can call it even when `Init` never ran.
LuckyJumboPrizeSampleLayer::LuckyJumboPrizeSampleLayer() : gestureController(Make<LuckyJumboSampleGestureController>())
{}

LuckyJumboPrizeSampleLayer::~LuckyJumboPrizeSampleLayer() = default;

void LuckyJumboPrizeSampleLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, titleText, descriptionText, bgImage, creatureImage, gestureParent);
}

Task<> LuckyJumboPrizeSampleLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

float LuckyJumboPrizeSampleLayer::GetScaleFactor() const
{
    // With a canvas 1280 units high on a screen of 2560 pixels the factor is 0.5, so a move of 100
    // pixels is 50 units. Without a canvas above, units count as pixels.
    const auto canvas = GetNode().GetInParents<Canvas>();
    const auto rect = canvas ? canvas->GetNode().Get<RectTransform>() : nullptr;
    return rect ? rect->Size().y / static_cast<float>(Screen::Height) : 1.0f;
}

Rect LuckyJumboPrizeSampleLayer::ImageRect() const
{
    return bgImage->GetNode().Get<RectTransform>()->WorldBounds();
}

void LuckyJumboPrizeSampleLayer::Init(const ::luckyjumbo::HelpInfo& help, IGetLuckyJumboHandlers& owner,
                                      ILuckyJumboGestureCreatureController& creatureController,
                                      const Ref<Camera>& camera, Callback<> close)
{
    creatureCamera = camera;
    handlers = Weak<IGetLuckyJumboHandlers>(&owner);
    onClose = std::move(close);
    // The server's own words about its prizes.
    titleText->SetText(help.title());
    descriptionText->SetText(help.detail());
    bgImage->GetNode().SetActive(true);
    bgImage->SetTextureAsync(help.image_url());
    // Not awaited: the rest of `Init` does not depend on the gesture layer.
    OpenGestureLayer(Weak<ILuckyJumboGestureCreatureController>(&creatureController)).Forget();

    creatureImage->GetNode().Get<RectTransform>()->SetSize(Screen::Size());
    // This also switches the camera off; the block below gives it the new texture and switches it
    // on again.
    ReleaseTexture();
    texture = Make<RenderTexture>(Screen::Width, Screen::Height);
    if (creatureCamera) {
        creatureCamera->SetTarget(texture);
        creatureCamera->GetNode().SetActive(true);
    }
    creatureImage->SetTexture(texture);
    creatureImage->GetNode().SetActive(true);
}

Task<> LuckyJumboPrizeSampleLayer::OpenGestureLayer(Weak<ILuckyJumboGestureCreatureController> creatureController)
{
    // The strong reference keeps the handlers alive across the wait below.
    const Ref<IGetLuckyJumboHandlers> owner = handlers;
    if (!owner)
        co_return;
    const auto layer = co_await owner->GetLayerHandler().AddLayerAsync<LuckyJumboCreatureGestureLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboCreatureGestureLayer, Overlap::No);
    // The page may have closed while the layer opened: then the layer goes too.
    if (IsDestroyed() || !GetNode().IsActiveInHierarchy()) {
        layer->Close(CloseMode::Force);
        co_return;
    }
    gestureLayer = layer;
    auto& rect = layer->Rect();
    layer->GetNode().SetParent(gestureParent, Keep::Local);
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    // The creatures may have gone during the wait; then the layer stays open with nobody
    // listening.
    if (const Ref<ILuckyJumboGestureCreatureController> controller = creatureController)
        gestureController->Init(*controller, *layer);
}

void LuckyJumboPrizeSampleLayer::ReleaseTexture()
{
    // The camera lets go of the texture before our own reference is dropped, and is switched off
    // so that it films nothing further.
    if (creatureCamera) {
        creatureCamera->SetTarget(nullptr);
        creatureCamera->GetNode().SetActive(false);
    }
    texture = nullptr;
}

Task<> LuckyJumboPrizeSampleLayer::OnClose(CloseMode mode)
{
    // The callback is emptied before it runs, so it runs once at most, even if it leads back here.
    if (onClose)
        std::exchange(onClose, {})();
    // Unhooked before the wait below, so that no drag reaches the creatures while the layer is
    // being removed.
    gestureController->UnregisterGestures();
    if (const Ref<IGetLuckyJumboHandlers> owner = handlers)
        co_await owner->GetLayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                                {SubLayerType::LuckyJumboCreatureGestureLayer});
    ReleaseTexture();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
