#pragma once

#include "app/park/zodovodi/ZodOvodiActionType.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/toast/ToastLayer.h"

#include <string>

namespace Verant::Pomlet {
class ILayerHandler;
class Q7Image;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// The icons of the trick toasts, by the kind of trick.
class ZodOvodiToastIconSpriteHolder final : public SpriteHolder<ZodOvodiActionType> {
public:
    std::vector<int> NeededKeys() const override
    {
        return KeysFrom(ZodOvodiActionType::Stamp, ZodOvodiActionType::Log);
    }
};

/// A toast that tells the player that a trick concerns them, with the trick's icon before its message.
class ParkZodOvodiToastLayer final : public ToastLayer {
public:
    static constexpr float DisplaySeconds = 3;

    void Describe(Fields& fields) override;
    void Setup(const std::string& message, ZodOvodiActionType type, float displayTime, ToastTag tag);

private:
    Ref<Q7Image> iconImage;
    Ref<ZodOvodiToastIconSpriteHolder> spriteHolder;
};

/// Queues a trick's toast behind the others; nothing while a screen is loading.
void AddZodOvodiToast(ILayerHandler& layers, std::string message, ZodOvodiActionType type);

} // namespace Verant::Pomlet::Park
