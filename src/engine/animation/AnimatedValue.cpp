#include "engine/animation/AnimatedValue.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {

using Kind = AnimatedValue::Kind;
using Values = std::vector<std::unique_ptr<AnimatedValue>>;

constexpr int AxisZ = 2;
/// Below this, an element is too small on the screen for its steps to matter, and is left where its clip puts it.
constexpr float MinPixelsPerUnit = 1e-3f;
constexpr int AlphaChannel = 3;

// The parts of a node, for telling its values apart.
constexpr int FirstPositionPart = 0;
constexpr int FirstScalePart = 3;
constexpr int FirstAnglePart = 6;
constexpr int ActivePart = 9;

class NodeValue : public AnimatedValue {
protected:
    NodeValue(Node& of, int firstPart, int ofAxis, Kind kind)
        : AnimatedValue({&of, firstPart + ofAxis}, kind), node(of), axis(ofAxis)
    {}

    const Ref<Node> node;
    const int axis;
};

class PositionValue final : public NodeValue {
public:
    PositionValue(Node& of, int ofAxis) : NodeValue(of, FirstPositionPart, ofAxis, Kind::Sum) {}

    float Read() override { return node->LocalPosition()[axis]; }

    void Write(float value) override
    {
        // The other axes keep their full precision, on which the stacking of rigs depends.
        Vec3Precise position = node->PreciseLocalPosition();
        position[axis] = value;
        node->SetPreciseLocalPosition(position);
    }
};

/// A clip moves an element of a canvas in whole pixels of the screen: its picture is then the same at each place, only
/// shifted, and an element that drifts slowly is drawn again only when it comes to the next pixel.
class AnchoredValue final : public NodeValue {
public:
    AnchoredValue(Node& of, int ofAxis) : NodeValue(of, FirstPositionPart, ofAxis, Kind::Sum) {}

    float Read() override { return rectangle->AnchoredPosition()[axis]; }
    void Write(float value) override
    {
        if (const float pixels = PixelsPerUnit(); pixels > 0)
            value = std::round(value * pixels) / pixels;
        axis == AxisX ? rectangle->SetAnchoredX(value) : rectangle->SetAnchoredY(value);
    }

private:
    /// How far on the screen a step of one unit along the axis takes the element, or 0 if it is not on a screen.
    float PixelsPerUnit() const
    {
        const Ref<Node> parent = node->Parent();
        const Ref<Canvas> canvas = rectangle->GetCanvas();
        // A canvas in the world that no camera sees has no pixels to keep to.
        if (!parent || !canvas || (canvas->GetRenderMode() == RenderMode::World && !canvas->GetCamera()))
            return 0;
        Vec3 step(0);
        step[axis] = 1;
        const float pixels = glm::distance(canvas->WorldToScreen(parent->LocalToWorld(step)),
                                           canvas->WorldToScreen(parent->WorldPosition()));
        return std::isfinite(pixels) && pixels > MinPixelsPerUnit ? pixels : 0;
    }

    const Ref<RectTransform> rectangle = node->Get<RectTransform>();
};

class ScaleValue final : public NodeValue {
public:
    ScaleValue(Node& of, int ofAxis) : NodeValue(of, FirstScalePart, ofAxis, Kind::Factor) {}

    float Read() override { return node->LocalScale()[axis]; }

    void Write(float value) override
    {
        Vec3 scale = node->LocalScale();
        scale[axis] = value;
        node->SetLocalScale(scale);
    }
};

class AngleValue final : public NodeValue {
public:
    AngleValue(Node& of, int ofAxis) : NodeValue(of, FirstAnglePart, ofAxis, Kind::Angle) {}

    float Read() override
    {
        // Working the angles out is slow and loses whole turns, so it is done only after somebody else has turned it.
        if (node->LocalRotation() != rotation) {
            rotation = node->LocalRotation();
            euler = EulerOf(rotation);
        }
        return euler[axis];
    }

    void Write(float value) override
    {
        Read();
        euler[axis] = value;
        node->SetLocalEuler(euler);
        rotation = node->LocalRotation();
    }

private:
    Rotation rotation{1, 0, 0, 0};
    Vec3 euler{};
};

class ActiveValue final : public NodeValue {
public:
    explicit ActiveValue(Node& of) : NodeValue(of, ActivePart, 0, Kind::Stepped) {}

    float Read() override { return node->IsActiveSelf(); }
    void Write(float value) override { node->SetActive(value != 0); }
};

/// A float that is, or lies within, a described field.
class FloatField final : public AnimatedValue {
public:
    FloatField(Ref<Component> owner, float& of, Kind kind)
        : AnimatedValue({&of, 0}, kind), component(std::move(owner)), number(of)
    {}

    float Read() override { return number; }

    void Write(float value) override
    {
        number = value;
        if (component) {
            component->GetNode().MarkChanged();
            component->OnFieldsChanged();
        }
    }

private:
    const Ref<Component> component;
    float& number;
};

/// A whole number, a bool or an enumeration. An enumeration cannot be read, and rests at 0.
class SteppedField final : public AnimatedValue {
public:
    SteppedField(Ref<Component> owner, const Field& of)
        : AnimatedValue({of.address, 0}, Kind::Stepped),
          component(std::move(owner)),
          field(of),
          whole(of.As<int>()),
          flag(of.As<bool>())
    {}

    float Read() override { return whole ? static_cast<float>(*whole) : flag ? *flag : lastWritten; }

    void Write(float value) override
    {
        lastWritten = value;
        if (component && field.type->SetNumber(field.address, value)) {
            component->GetNode().MarkChanged();
            component->OnFieldsChanged();
        }
    }

private:
    const Ref<Component> component;
    const Field field;
    const int* whole;
    const bool* flag;
    float lastWritten = 0;
};

std::vector<float*> FloatsOf(const Field& field)
{
    if (auto* number = field.As<float>())
        return {number};
    if (auto* optional = field.As<std::optional<float>>())
        return {&optional->emplace(optional->value_or(0))};
    if (auto* vector = field.As<Vec2>())
        return {&vector->x, &vector->y};
    if (auto* vector = field.As<Vec3>())
        return {&vector->x, &vector->y, &vector->z};
    if (auto* vector = field.As<Vec4>())
        return {&vector->x, &vector->y, &vector->z, &vector->w};
    if (auto* color = field.As<Color>())
        return {&color->r, &color->g, &color->b, &color->a};
    return {};
}

Values ValuesOf(const Ref<Component>& component, const Field& field)
{
    const Kind kind = field.As<Color>() || field.name == "alpha" ? Kind::Factor : Kind::Sum;
    Values values;
    for (float* number : FloatsOf(field))
        values.push_back(std::make_unique<FloatField>(component, *number, kind));
    if (values.empty())
        values.push_back(std::make_unique<SteppedField>(component, field));
    return values;
}

/// `property` is a field's name, or `Component.field` where several components of the node have one.
Values FindField(Node& node, std::string_view property)
{
    const std::size_t dot = property.find('.');
    const ComponentType* type = dot == std::string_view::npos ? nullptr : ComponentType::Find(property.substr(0, dot));
    for (const Ref<Component>& component : node.Components()) {
        if (!component || (type && !type->isInstance(*component)))
            continue;
        const Fields fields = Fields::Of(*component);
        if (const Field* field = fields.Find(type ? property.substr(dot + 1) : property))
            return ValuesOf(component, *field);
    }
    return {};
}

/// An interface node fades as a group; any other by a field of that name, or else by its colour.
Values FindAlpha(Node& node)
{
    if (node.Get<RectTransform>()) {
        const Ref<CanvasGroup> group = CanvasGroup::Of(node);
        return ValuesOf(group, *Fields::Of(*group).Find("alpha"));
    }
    Values values = FindField(node, "alpha");
    if (Values channels = FindField(node, "color"); values.empty() && channels.size() > AlphaChannel)
        values.push_back(std::move(channels[AlphaChannel]));
    return values;
}

std::unique_ptr<AnimatedValue> MakePosition(Node& node, int axis)
{
    if (axis != AxisZ && node.Get<RectTransform>())
        return std::make_unique<AnchoredValue>(node, axis);
    return std::make_unique<PositionValue>(node, axis);
}

template<typename Value>
std::unique_ptr<AnimatedValue> MakeValue(Node& node, int axis)
{
    return std::make_unique<Value>(node, axis);
}

struct TransformProperty {
    std::string_view name;
    std::unique_ptr<AnimatedValue> (*make)(Node&, int axis);
    /// Without one it is x and y, and z too for a curve of three numbers.
    std::optional<int> axis;
};

constexpr TransformProperty TransformProperties[] = {
    {"position", MakePosition, {}},
    {"x", MakePosition, AxisX},
    {"y", MakePosition, AxisY},
    {"z", MakePosition, AxisZ},
    {"scale", MakeValue<ScaleValue>, {}},
    {"scaleX", MakeValue<ScaleValue>, AxisX},
    {"scaleY", MakeValue<ScaleValue>, AxisY},
    {"angle", MakeValue<AngleValue>, AxisZ},
    {"angleY", MakeValue<AngleValue>, AxisY},
};

} // namespace

Values AnimatedValue::Find(Node& node, std::string_view property, int width)
{
    Values values;
    const auto* transform = std::ranges::find(TransformProperties, property, &TransformProperty::name);
    if (transform != std::end(TransformProperties)) {
        const int lastAxis = transform->axis.value_or(width > 2 ? AxisZ : AxisY);
        for (int axis = transform->axis.value_or(AxisX); axis <= lastAxis; ++axis)
            values.push_back(transform->make(node, axis));
    } else if (property == "active") {
        values.push_back(std::make_unique<ActiveValue>(node));
    } else {
        values = property == "alpha" ? FindAlpha(node) : FindField(node, property);
    }
    return values;
}

} // namespace Engine
