/*
 * Fades a set of sprites in on Play and out on Stop, which also destroys the node.
 */
#include "app/care/PotShowerEffect.h"

#include "engine/animation/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotShowerEffect);

void PotShowerEffect::Describe(Fields& fields)
{
    FIELDS(fadeDuration, spriteRenderers);
}

void PotShowerEffect::Play()
{
    for (const Ref<SpriteRenderer>& sprite : spriteRenderers) {
        // Alpha goes to 0 first, so the fade starts from invisible whatever the sprites showed
        // before.
        sprite->SetColor(Color::White().WithAlpha(0));
        Tweens::Fade(sprite, 1.0f, fadeDuration);
    }
}

void PotShowerEffect::Stop()
{
    for (const Ref<SpriteRenderer>& sprite : spriteRenderers)
        Tweens::Fade(sprite, 0.0f, fadeDuration);
    // With no sprites there is no fade to wait for, and front() needs an element, so the node goes
    // at once.
    if (spriteRenderers.empty()) {
        GetNode().Destroy();
        return;
    }
    Tweens::Fade(spriteRenderers.front(), 0.0f, fadeDuration).OnComplete(this, [this] { GetNode().Destroy(); });
}

} // namespace Verant::Pomlet
