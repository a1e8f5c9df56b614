#include "app/ui/toast/ToastImageLayer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ToastImageLayer);

void ToastImageLayer::Describe(Fields& fields)
{
    ToastLayer::Describe(fields);
    FIELDS(iconImage);
}

void ToastImageLayer::SetIcon(Ref<Sprite> icon, const Color& color, bool setNativeSize)
{
    iconImage->SetSprite(std::move(icon));
    iconImage->SetColor(color);
    if (setNativeSize)
        iconImage->SetNativeSize();
}

} // namespace Verant::Pomlet
