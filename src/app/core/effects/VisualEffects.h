#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/render/ImageEffect.h"
#include "engine/ui/MeshEffect.h"

#include <vector>

namespace Engine {
class Material;
class Texture;
} // namespace Engine

namespace Trellis {
class NativeInputField;
} // namespace Trellis

namespace Verant::Pomlet {

/// Colours the element it sits on with a gradient of two colours, top to bottom or left to right, in place of its
/// tint.
class Gradation final : public MeshEffect {
public:
    enum class ColorDirection { Vertical = 0, Horizontal = 1 };

    const Color& SourceColor() const { return sourceColor; }
    void SetSourceColor(const Color& color);
    const Color& DestinationColor() const { return destinationColor; }
    void SetDestinationColor(const Color& color);

    void ModifyVertices(std::span<Vertex> vertices) override;
    void Describe(Fields& fields) override;

private:
    ColorDirection direction = ColorDirection::Vertical;
    Color sourceColor = Color::White();
    Color destinationColor = Color::White();
};

/// Hands its picture and its rectangle to the materials of other elements, which draw only inside it.
class TextureMask : public UiComponent {
public:
    static constexpr std::string_view ClipRangePropertyName = "_ClipRange";
    static constexpr std::string_view ClipTexturePropertyName = "_ClipTex";

    /// Where the mask is, in the canvas's units: a point maps to p * (z, w) + (x, y), from -1 to 1 across it.
    Vec4 ClipRange() const { return clipRange; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void LateUpdate() override { UpdateClipRange(); }
    virtual void UpdateClipRange();

private:
    Ref<Texture> maskTexture;
    std::vector<Ref<Material>> targetMaterials;
    Vec4 clipRange{};
};

/// Blurs its camera's picture outwards from the middle, as the park's billboard does while it turns.
class RadialBlur final : public ImageEffect {
public:
    static constexpr std::string_view MaterialPath = "Material/RadialBlur";
    static constexpr std::string_view SampleCountPropertyName = "_SampleCount";
    static constexpr std::string_view StrengthPropertyName = "_Strength";

    int SampleCount() const { return sampleCount; }
    /// From 1 to 16.
    void SetSampleCount(int value);
    float Strength() const { return strength; }
    /// From 0 to 1.
    void SetStrength(float value);

    Ref<Material> EffectMaterial() override;
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    int sampleCount = 1;
    float strength = 0;
    Ref<Material> material;
};

/// Keeps its element as wide as the column it stands in, less the column's padding.
class ForceUpdateChildWidth final : public UiComponent {
public:
    void UpdateWidth();

protected:
    void OnEnable() override;
    void OnCreate() override;

private:
    Weak<RectTransform> parentRectTransform;
    ScopedSubscription resized;
};

/// Grows a panel with a text field by a line whenever the text takes more lines than the field has room for; it
/// never shrinks back.
class VariableTextfield final : public UiComponent {
public:
    /// Runs at each change of the field's text.
    void variableFieldSizeHeight();

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Trellis::NativeInputField> inputField;
    Vec2 DefaultSizeDelta{};
    Vec2 DefaultInputFieldSizeDelta{};
};

} // namespace Verant::Pomlet
