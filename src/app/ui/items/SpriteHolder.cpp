#include "app/ui/items/SpriteHolder.h"

#include "app/localization/LocalizeManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IntKeySpriteHolder);
REGISTER_COMPONENT(ItemRaritySpriteHolder);
REGISTER_COMPONENT(ItemAttributeSpriteHolder);
REGISTER_COMPONENT(ItemCategorySpriteHolder);
REGISTER_COMPONENT(ItemTypeSpriteHolder);
REGISTER_COMPONENT(GpSaleSpriteHolder);
REGISTER_COMPONENT(NumberSpriteHolder);

void SpriteHolderBase::Item::Describe(Fields& fields)
{
    FIELDS(key);
    OPTIONAL_FIELDS(name, value, jaSprite, enSprite, zhtwSprite);
}

Ref<Sprite> SpriteHolderBase::Item::Picture() const
{
    if (value)
        return value;
    const std::string& language = LocalizeManager::Instance().CurrentLang();
    if (language == "ja")
        return jaSprite;
    return language == "zh-TW" ? zhtwSprite : enSprite;
}

void SpriteHolderBase::Describe(Fields& fields)
{
    FIELDS(items);
}

Ref<Sprite> SpriteHolderBase::GetByKey(int key) const
{
    for (const Item& item : items) {
        if (item.key == key)
            return item.Picture();
    }
    return nullptr;
}

} // namespace Verant::Pomlet
