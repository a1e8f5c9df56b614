/*
 * Holds UI and camera effects that recompute colours, material values or sizes when something
 * changes. Gradation rewrites vertex colours, while TextureMask and RadialBlur pass their state to
 * materials. ForceUpdateChildWidth and VariableTextfield resize rectangles, the first from an
 * enclosing column and the second from the line count of a text field.
 */
#include "app/core/effects/VisualEffects.h"

#include "engine/assets/Resources.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/Arrangement.h"
#include "framework/text/NativeInputField.h"
#include "framework/text/NativeText.h"
#include "framework/text/NativeTextService.h"

#include <algorithm>
#include <ranges>

namespace Verant::Pomlet {

REGISTER_COMPONENT(Gradation);
REGISTER_COMPONENT(TextureMask);
REGISTER_COMPONENT(RadialBlur);
REGISTER_COMPONENT(ForceUpdateChildWidth);
REGISTER_COMPONENT(VariableTextfield);

namespace {

bool SameColor(const Color& a, const Color& b)
{
    // The limit applies to the squared distance, so it means about 0.00001. One step of an 8-bit
    // channel is about 0.004, so a visible change still gets through and only float noise skips
    // the mesh rebuild.
    const float distance =
        (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
    return distance < 1e-10f;
}

std::uint8_t ChannelByte(float channel)
{
    // Clamping comes first because a value outside 0 to 255 would not fit the byte. 0.2 becomes
    // 51.
    return static_cast<std::uint8_t>(RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255.0));
}

} // namespace

void Gradation::Describe(Fields& fields)
{
    MeshEffect::Describe(fields);
    OPTIONAL_FIELDS(direction, sourceColor, destinationColor);
}

void Gradation::SetSourceColor(const Color& color)
{
    if (SameColor(color, sourceColor))
        return;
    sourceColor = color;
    InvalidateMesh();
}

void Gradation::SetDestinationColor(const Color& color)
{
    if (SameColor(color, destinationColor))
        return;
    destinationColor = color;
    InvalidateMesh();
}

void Gradation::ModifyVertices(std::span<Vertex> vertices)
{
    if (vertices.empty())
        return;
    const bool vertical = direction == ColorDirection::Vertical;
    const auto along = [vertical](const Vertex& vertex) { return vertical ? vertex.position.y : vertex.position.x; };
    // The gradient spans the vertices' own extent, whatever the size of the rectangle.
    const auto [low, high] = std::ranges::minmax(vertices | std::views::transform(along));
    for (Vertex& vertex : vertices) {
        // One line of vertices takes the source colour.
        float t = high > low ? (along(vertex) - low) / (high - low) : 0;
        // The highest y must take the source colour, so t is turned round. With y from 0 to 40, a
        // vertex at 10 has 0.25 and ends at 0.75, three quarters of the way to the destination
        // colour.
        if (vertical)
            t = 1 - t;
        t = std::clamp(t, 0.0f, 1.0f);
        const auto mix = [t](float from, float to) { return ChannelByte(from + (to - from) * t); };
        vertex.color = {mix(sourceColor.r, destinationColor.r), mix(sourceColor.g, destinationColor.g),
                        mix(sourceColor.b, destinationColor.b), mix(sourceColor.a, destinationColor.a)};
    }
}

void TextureMask::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    OPTIONAL_FIELDS(maskTexture, targetMaterials);
}

void TextureMask::OnCreate()
{
    UiComponent::OnCreate();
    for (const Ref<Material>& material : targetMaterials) {
        // The texture is handed over once here, whereas the clip range follows in each LateUpdate.
        // Both are written to the referenced materials themselves, so everything drawn with them
        // is affected.
        if (material)
            material->SetTexture(ClipTexturePropertyName, maskTexture);
    }
}

// Builds the mapping that ClipRange describes. For a 200-wide mask with a centred pivot, equal
// scales and its node at x = 300 in the canvas, canvasHere.x is -300, z is 1 / 100 and x becomes
// -3. Canvas points 200, 300 and 400 then map to -1, 0 and 1. Without a canvas the last range
// stays.
void TextureMask::UpdateClipRange()
{
    const Ref<Canvas> canvas = Rectangle().GetCanvas();
    if (!canvas)
        return;
    const Vec3 ownScale = GetNode().WorldScale();
    const Vec3 canvasScale = canvas->GetNode().WorldScale();
    // The ratio turns the mask's local units into canvas units; a canvas scale of zero gives 0
    // instead of a division by zero.
    const float sx = canvasScale.x != 0 ? ownScale.x / canvasScale.x : 0;
    const float sy = canvasScale.y != 0 ? ownScale.y / canvasScale.y : 0;
    const Vec2 pivot = Rectangle().Pivot();
    const Vec2 size = Rectangle().Size();
    const Vec3 canvasHere = GetNode().WorldToLocal(canvas->GetNode().WorldPosition());

    // The pivot term moves the origin from the pivot to the middle of the rectangle; it vanishes
    // for a pivot of 0.5.
    float x = sx * canvasHere.x + sx * (pivot.x - 0.5f) * size.x;
    float y = sy * canvasHere.y + sy * (pivot.y - 0.5f) * size.y;
    const float z = sx * size.x != 0 ? 1 / (sx * size.x * 0.5f) : 0;
    const float w = sy * size.y != 0 ? 1 / (sy * size.y * 0.5f) : 0;
    if (z != 0)
        x *= z;
    if (w != 0)
        y *= w;
    clipRange = {x, y, z, w};
    for (const Ref<Material>& material : targetMaterials) {
        if (material)
            material->SetVector(ClipRangePropertyName, clipRange);
    }
}

void RadialBlur::Describe(Fields& fields)
{
    ImageEffect::Describe(fields);
    OPTIONAL_FIELDS(sampleCount, strength);
}

void RadialBlur::SetSampleCount(int value)
{
    sampleCount = std::clamp(value, 1, 16);
}

void RadialBlur::SetStrength(float value)
{
    strength = std::clamp(value, 0.0f, 1.0f);
}

void RadialBlur::OnCreate()
{
    ImageEffect::OnCreate();
    // The copy keeps this component's sample count and strength out of the shared material. If the
    // load fails, material stays empty.
    if (const Ref<Material> shared = Resources::TryLoad<Material>(MaterialPath))
        material = shared->Copy();
}

Ref<Material> RadialBlur::EffectMaterial()
{
    // Without its material the picture passes as it is.
    if (!material)
        return nullptr;
    // The values are pushed whenever the material is asked for, so the setters need not touch it
    // and work before it exists.
    material->SetInt(SampleCountPropertyName, sampleCount);
    material->SetFloat(StrengthPropertyName, strength);
    return material;
}

void ForceUpdateChildWidth::OnCreate()
{
    UiComponent::OnCreate();
    // This listens to the element's own rectangle, not the column's. Enabling the element also
    // updates the width.
    resized = Rectangle().onResized.Connect(this, [this] { UpdateWidth(); });
}

void ForceUpdateChildWidth::OnEnable()
{
    UiComponent::OnEnable();
    UpdateWidth();
}

void ForceUpdateChildWidth::UpdateWidth()
{
    // The column found is remembered weakly, so the search runs again once it is gone.
    Ref<RectTransform> column = parentRectTransform.Lock();
    if (!column) {
        for (Ref<Node> node = GetNode(); node && !column; node = node->Parent()) {
            for (const Ref<Component>& component : node->Components()) {
                const auto layout = component.As<LayoutContainer>();
                if (layout && layout->GetArrangement().kind == LayoutKind::Column) {
                    // A column layout without a RectTransform leaves this null, and the outer loop
                    // goes on to the parent.
                    column = node->Get<RectTransform>();
                    break;
                }
            }
        }
        if (!column)
            return;
        parentRectTransform = column;
        Rectangle().SetPivot({0, 1});
    }
    const Insets& padding = column->Padding();
    // A column 400 wide with paddings of 10 and 20 gives 370.
    Rectangle().SetWidth(column->Width() - (padding.left + padding.right));
}

void VariableTextfield::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(inputField);
}

void VariableTextfield::OnCreate()
{
    UiComponent::OnCreate();
    // Both sizes are taken before the handler is connected, because later growth is measured from
    // them.
    DefaultSizeDelta = Rectangle().Size();
    DefaultInputFieldSizeDelta = inputField->Rectangle().Size();
    inputField->onValueChanged.Connect(this, [this](const std::string&) { variableFieldSizeHeight(); });
}

void VariableTextfield::variableFieldSizeHeight()
{
    const Ref<Trellis::NativeText>& text = inputField->TextComponent();
    const int lines = text ? Trellis::NativeTextService::GetLineCount(*text) : 0;
    // No lines means nothing to measure, and the division below would be by zero.
    if (lines < 1)
        return;
    RectTransform& field = inputField->Rectangle();
    // Room for one line more than the text has.
    const float height =
        inputField->PreferredHeight(field.Width()) / static_cast<float>(lines) * static_cast<float>(lines + 1);
    if (height <= DefaultInputFieldSizeDelta.y)
        return;
    // The growth is added to the starting size, so repeated changes do not pile up. With a
    // starting field height of 50 and a new one of 80, the panel gains 30.
    Rectangle().SetSize({DefaultSizeDelta.x, DefaultSizeDelta.y + (height - DefaultInputFieldSizeDelta.y)});
    field.SetSize({DefaultInputFieldSizeDelta.x, height});
}

} // namespace Verant::Pomlet
