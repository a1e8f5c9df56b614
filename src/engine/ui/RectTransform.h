#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/Anchors.h"
#include "engine/ui/layout/Arrangement.h"

#include <array>
#include <optional>

namespace Engine {

class Canvas;
class LayoutContent;

/// The axes on which a rectangle takes the size of its content even though it has been given one.
enum class Fit { None, Width, Height, Both };

/// The rectangle of an interface node, in canvas units with y upwards; the node's origin is its pivot.
///
/// With anchors it hangs in its parent's rectangle; without, its parent's layout places it. Either way the anchored
/// position shifts it from there, so it can be tweened. A side that has no size takes that of the content.
/// Whatever is read is up to date, also on a hidden node: there is no need to wait a frame or to force a rebuild.
class RectTransform final : public Component {
public:
    /// The node's rectangle, which is added if it has none.
    static Ref<RectTransform> Of(Node& node) { return node.GetOrAdd<RectTransform>(); }
    /// A new node with nothing but a rectangle.
    static Ref<RectTransform> Create(std::string name, const Ref<Node>& parent);

    /// The rectangle of the parent node; null at the top of the interface.
    RectTransform* Parent() const;
    /// The nearest canvas on this node or above.
    Ref<Canvas> GetCanvas() const;

    // Size

    Vec2 Size();
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    /// Fixes a side; with nothing it follows the layout and the content again.
    void SetWidth(std::optional<float> width);
    void SetHeight(std::optional<float> height);
    void SetSize(Vec2 value);
    std::optional<float> FixedSize(Axis axis) const;
    Vec2 MinSize() const { return minSize; }
    void SetMinWidth(float width);
    void SetMinHeight(float height);
    void SetMaxWidth(float width);
    void SetMaxHeight(float height);
    void SetFit(Fit value);
    /// Its share of the room that is left in a row or column. A fixed size holds over it.
    float Grow() const { return grow; }
    void SetGrow(float share);
    std::optional<Align> AlignSelf() const { return alignSelf; }
    void SetAlignSelf(std::optional<Align> align);
    /// The room around it: from its neighbours, or from the edges it is anchored to.
    const Insets& Margin() const { return margin; }
    void SetMargin(const Insets& value);
    /// The room between its edges and its text, its picture and the children that it lays out.
    const Insets& Padding() const { return padding; }
    void SetPadding(const Insets& value);

    // Place

    /// How far it is from where its anchors or its parent's layout put it. Templates and clips call it `offset`.
    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }
    Vec2 Pivot() const { return pivot.value_or(anchors.value_or(Anchors()).pivot); }
    void SetPivot(Vec2 value);

    bool IsAnchored() const { return anchors.has_value(); }
    Vec2 AnchorMin() const { return anchors.value_or(Anchors()).min; }
    Vec2 AnchorMax() const { return anchors.value_or(Anchors()).max; }
    /// Takes it out of its parent's layout. An axis on which the anchors differ gives up its fixed size.
    void SetAnchors(Vec2 min, Vec2 max);
    /// Hands it back to its parent's layout.
    void ClearAnchors();
    /// Its size less the distance between its anchors. Setting it fixes both sides; see `SetWidth` and `SetHeight`.
    Vec2 SizeDelta();
    void SetSizeDelta(Vec2 delta);
    /// Its bottom left corner from the lower anchor. Setting it leaves the opposite corner where it is.
    Vec2 OffsetMin() { return AnchoredPosition() - SizeDelta() * Pivot(); }
    void SetOffsetMin(Vec2 value) { MoveEdges(value - OffsetMin(), Vec2(0)); }
    /// Its top right corner from the upper anchor.
    Vec2 OffsetMax() { return AnchoredPosition() + SizeDelta() * (1.0f - Pivot()); }
    void SetOffsetMax(Vec2 value) { MoveEdges(Vec2(0), value - OffsetMax()); }

    /// Whether what lies outside it, here and below, is neither drawn nor touched.
    bool Clips() const { return clip; }
    void SetClips(bool value)
    {
        if (std::exchange(clip, value) != value)
            MarkChanged();
    }
    /// How far in from each edge the clip lies; a negative margin lets it reach beyond the rectangle.
    const Insets& ClipMargin() const { return clipMargin; }
    void SetClipMargin(const Insets& value)
    {
        if (std::exchange(clipMargin, value) != value)
            MarkChanged();
    }
    /// How far in from the clip's edges, across and up, what it shows fades in; zero for hard edges.
    Vec2 ClipSoftness() const { return clipSoftness; }
    void SetClipSoftness(Vec2 value)
    {
        if (std::exchange(clipSoftness, value) != value)
            MarkChanged();
    }
    /// The area that a clipping rectangle shows, in its own plane.
    Rect ClipRect() { return clipMargin.Inside(LocalRect()); }

    // Geometry

    /// Its area around its pivot.
    Rect LocalRect();
    /// The same without the padding.
    Rect ContentRect() { return padding.Inside(LocalRect()); }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners();
    /// The box around it in world space, which on an overlay canvas is the screen.
    Rect WorldBounds();
    /// The box around it in the space of another rectangle.
    Rect BoundsIn(RectTransform& space);
    /// The box around it and all active rectangles below it, in its own space.
    Rect BoundsWithChildren();
    /// The box around it in the screen's pixels.
    Rect ScreenBounds();
    Vec2 ScreenToLocal(Vec2 screen);
    Vec2 LocalToScreen(Vec2 local);
    bool ContainsScreenPoint(Vec2 screen) { return LocalRect().Contains(ScreenToLocal(screen)); }
    /// Moves it so that its pivot is at a point of the screen.
    void SetScreenPosition(Vec2 screen);

    // Layout

    /// The width it asks for: its fixed one or its content's, within its limits.
    float PreferredWidth();
    /// The height it asks for when it is `width` wide.
    float PreferredHeight(float width);
    /// A length brought within its limits.
    float Constrain(Axis axis, float length) const;
    /// Whether a layout that has room to spare leaves it at the size it asks for.
    bool ResistsStretching(Axis axis);
    /// Whether it can do with less than it asks for, because something in it scrolls.
    bool Yields(Axis axis);

    /// Says that its content has changed size.
    void InvalidateLayout();
    /// Brings its place and all below it up to date now. Only needed before reading positions from the nodes.
    void UpdateLayout();
    /// Emits `onResized` for every rectangle whose size has changed. Tells whether there was one.
    static bool AnnounceResizes();

    /// Fires in the layout phase of a frame in which its size changed.
    Signal<> onResized;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { InvalidateLayout(); }

private:
    /// What it knows of its node and children since the last change.
    struct Survey {
        Arrangement arrangement;
        std::vector<Weak<LayoutContent>> contents;
        std::vector<Ref<RectTransform>> flowing;
        std::vector<Ref<RectTransform>> anchored;
    };

    /// The sizes that it has worked out since the last change.
    struct Measures {
        std::optional<float> width;
        std::optional<float> height;
        float heightIsFor = 0;
        std::optional<glm::bvec2> yields;
    };

    void OnEnable() override;
    void OnParentChanged() override { JoinParent(); }
    void OnChildrenChanged() override { InvalidateLayout(); }

    template<typename Value>
    void Change(Value& field, const Value& value);
    void SetSizeDelta(Axis axis, float delta);
    void MoveEdges(Vec2 lowerBy, Vec2 upperBy);
    bool Stretches(Axis axis) const { return anchors && anchors->Stretches(axis); }
    bool Fits(Axis axis) const { return fit == Fit::Both || fit == (axis == AxisX ? Fit::Width : Fit::Height); }
    Rect PlacedRect() const { return Rect::FromCorners(-size * Pivot(), size * (1.0f - Pivot())); }

    /// When a change last made it forget: the work done by then, and the hierarchy's version.
    struct ForgottenAt {
        std::uint64_t work = ~std::uint64_t{0};
        std::uint64_t hierarchy = 0;
        bool operator==(const ForgottenAt&) const = default;
    };

    void JoinParent();
    void Forget();
    static void CountWork();
    void ForgetIfTouched();
    const Survey& GetSurvey();
    void PlaceAlone();
    void PlaceByAnchors(const Rect& parentArea);
    void PlaceFlowing(Rectangles children);
    void Place(Vec2 newSize, Vec2 newRest);
    bool WasNodeMoved() const { return Vec2(GetNode().LocalPosition()) != placedAt; }
    bool HasJoinedALine() const;
    void MoveNode();

    std::optional<Anchors> anchors;
    std::optional<Vec2> pivot;
    Vec2 offset{};
    Vec2 sizeDelta{};
    std::array<std::optional<float>, 2> fixedSize;
    Vec2 minSize{0};
    Vec2 maxSize{std::numeric_limits<float>::max()};
    float aspect = 0;
    float grow = 0;
    Fit fit = Fit::None;
    std::optional<Align> alignSelf;
    Insets margin;
    Insets padding;
    bool clip = false;
    Insets clipMargin;
    Vec2 clipSoftness{0};

    Vec2 size{};
    /// Where its pivot is, in the parent's space, when the offset is zero.
    Vec2 rest{};
    /// The position last given to the node. Any other one means that somebody has moved the node itself.
    Vec2 placedAt{};
    Weak<Node> placedUnder;
    Survey survey;
    bool isSurveyed = false;
    Measures measures;
    bool needsArranging = true;
    std::uint64_t surveyedVersion = 0;
    std::uint64_t checkedVersion = 0;
    ForgottenAt forgottenAt;
};

} // namespace Engine
