#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Graphic;
class Image;
class Sprite;
} // namespace Engine

namespace Verant::Pomlet {

/// Shows one of two objects by a flag.
class ToggledGraphic : public Component {
public:
    bool Flag() const { return flag; }
    void SetFlag(bool value);
    void Toggle() { SetFlag(!flag); }

    void Describe(Fields& fields) override;

private:
    Ref<Node> imageOn;
    Ref<Node> imageOff;
    bool flag = false;
};

/// Gives the graphic on its node one of two colours by a flag.
class BoolColorChanger : public UiComponent {
public:
    bool Current() const { return current; }
    void SetCurrent(bool value);
    Color GetColor() const;
    void SetColor(const Color& color);
    Graphic& Target() const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override { SetCurrent(current); }

private:
    bool current = false;
    Color trueColor = Color::White();
    Color falseColor = Color::White();
    mutable Ref<Graphic> graphic;
};

/// Gives the image on its node one of two pictures by a flag.
class BoolSpriteChanger : public UiComponent {
public:
    bool Current() const { return current; }
    void SetCurrent(bool value);
    Image& Target() const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override { SetCurrent(current); }

private:
    bool current = false;
    Ref<Sprite> trueSprite;
    Ref<Sprite> falseSprite;
    mutable Ref<Image> image;
};

} // namespace Verant::Pomlet
