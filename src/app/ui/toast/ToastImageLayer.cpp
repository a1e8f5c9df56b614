#include "app/ui/toast/ToastImageLayer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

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
    if (!setNativeSize)
        return;
    // A picture shown at its own size is made smaller to fit the template's frame, never larger, so that it keeps
    // clear of the banner's edges.
    RectTransform& frame = iconImage->Rectangle();
    const float room = std::max(frame.Size().x, frame.Size().y);
    iconImage->SetNativeSize();
    const Vec2 size = frame.Size();
    const float longest = std::max(size.x, size.y);
    if (longest > room && room > 0) {
        frame.SetWidth(size.x * room / longest);
        frame.SetHeight(size.y * room / longest);
    }
}

} // namespace Verant::Pomlet
