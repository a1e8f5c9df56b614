#pragma once

#include "app/Prelude.h"
#include "engine/ui/controls/Toggle.h"

#include <array>
#include <string>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

enum class UISeType;

/// From where a tab's highlight grows.
enum class ToggleAnimationType { NONE, BOTTOM, TOP, RIGHT, LEFT };

/// The animated tab of the home footer and of tab bars: a highlight grows behind it, its icon moves and grows, and its
/// labels change colour.
class PomletToggle : public Toggle {
public:
    using SeMethod = Callback<void(const std::string&)>;

    static void SetPlaySeMethod(SeMethod playSe);

    /// Applies the colours of the current state again.
    void SetColor();
    void SetColor(Color background, Color normalIcon, Color selectedIcon, Color normalText, Color selectedText);
    /// The five colours of the call above, in its order.
    std::array<Color, 5> Colors() const
    {
        return {bgColor, normalIconColor, selectedIconColor, normalTextColor, selectedTextColor};
    }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnStateChanged() override;
    virtual void PlaySe(bool on);

private:
    void ShowPose(bool on);
    void Animate(bool on);
    bool Horizontal() const;

    UISeType onSe{};
    UISeType offSe{};
    ToggleAnimationType toggleAnimationType = ToggleAnimationType::NONE;
    Color bgColor = Color::White();
    Ref<Graphic> selectedImage;
    float onSelectedImageDuration = 0.5f;
    float offSelectedImageDuration = 0.4f;
    Ref<Graphic> icon;
    Color normalIconColor = Color::White();
    Color selectedIconColor = Color::White();
    float selectedIconSize = 1.2f;
    float selectedIconMoveDistance = 0;
    float onIconDuration = 0.5f;
    float offIconDuration = 0.4f;
    Ref<Text> text;
    Color normalTextColor = Color::White();
    Color selectedTextColor = Color::White();

    Vec2 iconPosition{};
};

} // namespace Verant::Pomlet
