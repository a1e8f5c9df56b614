#include "app/ui/toast/ToastImageLayer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ToastImageLayer);

namespace {

/// The largest icon that the banner holds; a picture shown at its own size is made smaller to fit, never larger.
constexpr float MaxIconSide = 88;

} // namespace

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
    iconImage->SetNativeSize();
    RectTransform& frame = iconImage->Rectangle();
    const Vec2 size = frame.Size();
    const float longest = std::max(size.x, size.y);
    if (longest > MaxIconSide) {
        frame.SetWidth(size.x * MaxIconSide / longest);
        frame.SetHeight(size.y * MaxIconSide / longest);
    }
}

} // namespace Verant::Pomlet
