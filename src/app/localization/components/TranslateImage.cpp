/*
 * Chooses one of three pictures by the current language when the component starts and puts it on
 * the node's image, leaving the image alone when no picture is set for that language.
 */
#include "app/localization/components/TranslateImage.h"

#include "app/localization/components/LanguageChoice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslateImage);

void TranslateImage::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(jaSprite, enSprite, zhtwSprite, isSetNativeSize);
}

void TranslateImage::OnStart()
{
    const auto image = GetNode().Get<Image>();
    const Ref<Sprite>& sprite = ByLanguage(jaSprite, enSprite, zhtwSprite);
    if (!image || !sprite)
        return;
    // The picture goes in first, because the native size is taken from it.
    image->SetSprite(sprite);
    if (isSetNativeSize)
        image->SetNativeSize();
}

} // namespace Verant::Pomlet
