#include "app/ui/widgets/ItemIconSprite.h"

#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Strings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemIconSprite);

void ItemIconSprite::SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, bool)
{
    const auto renderer = Get<SpriteRenderer>();
    if (!renderer)
        return;
    if (renderer->GetSprite() && ToLower(shownId) == ToLower(id))
        return;
    wantedId = id;
    shownId.clear();
    renderer->SetSprite(Q7Image::LoadingIcon());
    loading = Q7Image::LoadItemIconAsync(type, size, id).Subscribe(this, [this, id](const Ref<Sprite>& sprite) {
        const auto shown = Get<SpriteRenderer>();
        if (!shown || !sprite || wantedId != id)
            return;
        shown->SetSprite(sprite);
        shownId = id;
    });
}

} // namespace Verant::Pomlet
