/*
 * Queues a toast that shows an icon for the kind of trick beside its message: the request hands a
 * factory to the feature toasts, and the layer is added and filled in when that factory runs.
 */
#include "app/park/header/ParkZodOvodiToastLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ZodOvodiToastIconSpriteHolder);
REGISTER_COMPONENT(ParkZodOvodiToastLayer);

void ParkZodOvodiToastLayer::Describe(Fields& fields)
{
    ToastLayer::Describe(fields);
    FIELDS(iconImage, spriteHolder);
}

void ParkZodOvodiToastLayer::Setup(const std::string& message, ZodOvodiActionType type, float displayTime, ToastTag tag)
{
    ToastLayer::Setup(message, displayTime, tag);
    iconImage->SetSprite(spriteHolder->Get(type));
}

namespace {

// The message comes by value, as it is needed again after the co_await.
Task<Ref<ToastLayer>> OpenToast(Weak<ILayerHandler> handler, std::string message, ZodOvodiActionType type)
{
    // The factory may run later than the request, so the layer handler is locked here; if it has
    // gone, no layer is added and null is returned.
    const Ref<ILayerHandler> layers = handler.Lock();
    if (!layers)
        co_return nullptr;
    const auto toast = co_await layers->AddLayerOverlappingAsync<ParkZodOvodiToastLayer>(
        LayerType::Front, SubLayerType::ParkZodOvodiToastLayer);
    toast->Setup(message, type, ParkZodOvodiToastLayer::DisplaySeconds, ToastTag::None);
    co_return toast;
}

} // namespace

void AddZodOvodiToast(ILayerHandler& layers, std::string message, ZodOvodiActionType type)
{
    // Weakly: the layer handler keeps the queued toast.
    const Weak<ILayerHandler> handler(&layers);
    layers.AddFeatureToast(
        {&layers, [handler, message = std::move(message), type] { return OpenToast(handler, message, type); }});
}

} // namespace Verant::Pomlet::Park
