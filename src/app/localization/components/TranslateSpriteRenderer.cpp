/*
 * Replaces the picture of the node's sprite renderer by the current language, once, at the
 * component's start.
 */
#include "app/localization/components/TranslateSpriteRenderer.h"

#include "app/localization/components/LanguageChoice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TranslateSpriteRenderer);

void TranslateSpriteRenderer::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(jaSprite, enSprite, zhtwSprite);
}

void TranslateSpriteRenderer::OnStart()
{
    const auto renderer = GetNode().Get<SpriteRenderer>();
    // ByLanguage returns a copy of the chosen reference, and binding it to a const reference keeps
    // that copy alive until the method ends.
    const Ref<Sprite>& sprite = ByLanguage(jaSprite, enSprite, zhtwSprite);
    if (renderer && sprite)
        renderer->SetSprite(sprite);
}

} // namespace Verant::Pomlet
