/*
 * Swaps what is seen by a flag: the setters store the new value and apply it at once, even if it
 * equals the old one. The colour and picture changers also apply the stored value each time they
 * are enabled.
 */
#include "app/ui/widgets/ToggledGraphic.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ToggledGraphic);
REGISTER_COMPONENT(BoolColorChanger);
REGISTER_COMPONENT(BoolSpriteChanger);

void ToggledGraphic::Describe(Fields& fields)
{
    FIELDS(imageOn, imageOff);
    OPTIONAL_FIELDS(flag);
}

void ToggledGraphic::SetFlag(bool value)
{
    flag = value;
    imageOn->SetActive(flag);
    imageOff->SetActive(!flag);
}

void BoolColorChanger::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(current, trueColor, falseColor);
}

Graphic& BoolColorChanger::Target() const
{
    // Looked up on first use and kept, hence the mutable field. The node must carry a Graphic, as
    // the result is dereferenced unchecked.
    if (!graphic)
        graphic = Get<Graphic>();
    return *graphic;
}

void BoolColorChanger::SetCurrent(bool value)
{
    current = value;
    Target().SetColor(current ? trueColor : falseColor);
}

Color BoolColorChanger::GetColor() const
{
    return Target().GetColor();
}

void BoolColorChanger::SetColor(const Color& color)
{
    // Leaves the flag alone, so the next SetCurrent or enabling puts the flag's colour back.
    Target().SetColor(color);
}

void BoolSpriteChanger::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(current, trueSprite, falseSprite);
}

Image& BoolSpriteChanger::Target() const
{
    if (!image)
        image = Get<Image>();
    return *image;
}

void BoolSpriteChanger::SetCurrent(bool value)
{
    current = value;
    Target().SetSprite(current ? trueSprite : falseSprite);
}

} // namespace Verant::Pomlet
