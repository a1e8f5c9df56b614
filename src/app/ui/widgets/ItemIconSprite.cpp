/*
 * Loads an item's icon and shows it through the node's `SpriteRenderer`, scaled on request. The
 * public setters settle the icon type and the way of fitting, then meet in `Load`, which shows a
 * placeholder, subscribes to the loader and finishes in the callback. `shownId` names the icon
 * that has arrived, and `loading` holds the one request whose result still counts.
 */
#include "app/ui/widgets/ItemIconSprite.h"

#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include "enum/item_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ItemIconSprite);

void ItemIconSprite::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(defaultIcon);
}

IconType ItemIconSprite::CategoryToType(::item_enum::ItemCategory category)
{
    using namespace ::item_enum;
    switch (category) {
    case air_lottery_ticket:
    case prof_deco:
        return IconType::Unknown;
    default:
        return Q7Image::CategoryToType(category);
    }
}

IconType ItemIconSprite::IdToType(const std::string& id)
{
    return CategoryToType(Q7Image::CategoryOf(id));
}

void ItemIconSprite::SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, bool setNativeSize)
{
    Load(type, size, id, {.nativeSize = setNativeSize});
}

void ItemIconSprite::SetItemThumbnailAsync(::item_enum::ItemCategory category, IconSize size, const std::string& id,
                                           bool setNativeSize)
{
    Load(CategoryToType(category), size, id, {.nativeSize = setNativeSize});
}

void ItemIconSprite::SetItemThumbnailAsync(IconSize size, const std::string& id, bool setNativeSize)
{
    Load(IdToType(id), size, id, {.nativeSize = setNativeSize});
}

void ItemIconSprite::SetItemThumbnailAsync(IconSize size, const std::string& id, float preferredSize)
{
    Load(IdToType(id), size, id, {.preferredSize = preferredSize});
}

void ItemIconSprite::SetItemThumbnailAsync(IconType type, IconSize size, const std::string& id, float preferredSize)
{
    Load(type, size, id, {.preferredSize = preferredSize});
}

void ItemIconSprite::SetItemNoBgThumbnailAsync(const std::string& id, IconSize, bool setNativeSize)
{
    // The background is dropped by changing the icon type; the size argument is ignored.
    Load(Q7Image::NoBackground(IdToType(id)), IconSize::S, id, {.nativeSize = setNativeSize});
}

void ItemIconSprite::Load(IconType type, IconSize size, const std::string& id, Fit fit)
{
    SpriteRenderer* const renderer = Renderer();
    if (!renderer)
        return;
    // Ids are compared without regard to case. Type, size and fit are not compared, so a call for
    // the id already shown keeps the present icon and scale.
    if (renderer->GetSprite() && !shownId.empty() && ToLower(shownId) == ToLower(id))
        return;
    // Dropping the old subscription first keeps a late result of an earlier request from replacing
    // this one.
    loading.Dispose();
    // Empty until the icon arrives, so the check above does not take the placeholder for the item.
    shownId.clear();
    renderer->SetSprite(Placeholder());
    loading = Q7Image::LoadItemIconAsync(type, size, id).Subscribe(this, [this, id, fit](const Ref<Sprite>& sprite) {
        SpriteRenderer* const shown = Renderer();
        if (!shown)
            return;
        shown->SetEnabled(true);
        shown->SetSprite(sprite ? sprite : Placeholder());
        // After a failed load the id stays empty, and asking for the same id again starts a new
        // load.
        shownId = sprite ? id : "";
        if (!sprite)
            return;
        // A preferred size goes before `nativeSize`, which is true by default in `Fit`. With
        // neither fit the node keeps the scale it has.
        if (fit.preferredSize)
            FitToPreferredSize(*fit.preferredSize);
        else if (!fit.nativeSize)
            FitToRectSize();
    });
}

// The scale comes from the sprite's own bounds rather than the drawn ones, which already hold the scale of the last
// fit: a second icon of the same size must keep the same scale.
void ItemIconSprite::FitToRectSize()
{
    SpriteRenderer* const renderer = Renderer();
    const auto rect = Get<RectTransform>();
    if (!renderer || !renderer->GetSprite() || !rect)
        return;
    const Rect bounds = renderer->GetSprite()->Bounds();
    const Rect area = rect->LocalRect();
    // An empty sprite would make the scale below divide by zero.
    if (bounds.IsEmpty())
        return;
    // Each axis has its own scale, so proportions may change: bounds of 2 by 1 in an area of 3 by
    // 3 give 1.5 and 3.
    GetNode().SetLocalScale(Vec3(area.width / bounds.width, area.height / bounds.height, 1));
}

void ItemIconSprite::FitToPreferredSize(float preferredSize)
{
    SpriteRenderer* const renderer = Renderer();
    if (!renderer || !renderer->GetSprite())
        return;
    const Rect bounds = renderer->GetSprite()->Bounds();
    const float longer = std::max(bounds.width, bounds.height);
    if (longer <= 0)
        return;
    // With bounds of 0.5 by 0.25 and a preferred size of 25, the scale is 25 / (100 * 0.5) = 0.5
    // on both axes.
    const float scale = preferredSize / (100 * longer);
    GetNode().SetLocalScale(Vec3(scale, scale, 1));
}

SpriteRenderer* ItemIconSprite::Renderer()
{
    // Looked up on first use and kept; while the node has none, each call looks again and returns
    // null.
    if (!spriteRenderer)
        spriteRenderer = Get<SpriteRenderer>();
    return spriteRenderer.Get();
}

Ref<Sprite> ItemIconSprite::Placeholder() const
{
    return defaultIcon ? defaultIcon : Q7Image::LoadingIcon();
}

} // namespace Verant::Pomlet
