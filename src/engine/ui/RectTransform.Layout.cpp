#include "engine/ui/RectTransform.h"

#include "engine/core/Global.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/LayoutContent.h"

#include <typeinfo>
#include <unordered_map>

// Layout runs in two directions. Sizes are asked for from the top down, widths first and then heights for those widths,
// and remembered; a change makes a rectangle and those above it forget. Places are then handed down, and stop at a
// rectangle that has kept its size and forgotten nothing.
namespace Engine {

namespace {

/// Whether a kind of component arranges its node's children or has a size of its own.
struct LayoutRoles {
    bool arranges = false;
    bool sized = false;
};

struct LayoutState {
    std::uint64_t changeCount = 1;
    /// Counts the sizes worked out and the rectangles arranged, each of which a change has to undo again.
    std::uint64_t workCount = 0;
    bool isPlacing = false;
    std::vector<Weak<RectTransform>> resized;
    std::unordered_map<const std::type_info*, LayoutRoles> roles;
};

/// The roles of a component's kind, worked out once for each kind: most components have neither, and a cast that
/// fails has to walk all the bases of the kind first, which surveying every rectangle that changed did many times a
/// frame.
LayoutRoles RolesOf(Component& component)
{
    auto& known = Global<LayoutState>().roles;
    const std::type_info* kind = &typeid(component);
    auto found = known.find(kind);
    if (found == known.end()) {
        const LayoutRoles roles{.arranges = dynamic_cast<LayoutContainer*>(&component) != nullptr,
                                .sized = dynamic_cast<LayoutContent*>(&component) != nullptr};
        found = known.emplace(kind, roles).first;
    }
    return found->second;
}

} // namespace

void RectTransform::OnEnable()
{
    JoinParent();
}

/// A plain node between a canvas and a rectangle is part of the interface too.
void RectTransform::JoinParent()
{
    Node* parent = GetNode().ParentPointer();
    if (parent && !Parent() && parent->GetInParents<Canvas>())
        Of(*parent);
}

void RectTransform::InvalidateLayout()
{
    LayoutState& state = Global<LayoutState>();
    ++state.changeCount;
    // A rectangle that forgot in this way, with nothing worked out and nothing moved in the hierarchy since, has its
    // rectangles above forgotten too: a node whose rectangles all change as it appears stops there.
    const ForgottenAt now{state.workCount, Node::HierarchyVersion()};
    for (RectTransform* changed = this; changed && changed->forgottenAt != now;
         changed = changed->IsActiveSelf() ? changed->Parent() : nullptr) {
        changed->Forget();
        changed->forgottenAt = now;
    }
}

void RectTransform::CountWork()
{
    ++Global<LayoutState>().workCount;
}

void RectTransform::Forget()
{
    // The lists keep their room for the next survey, which a row coming into sight takes of every rectangle in it.
    isSurveyed = false;
    survey.contents.clear();
    survey.flowing.clear();
    survey.anchored.clear();
    measures = {};
    needsArranging = true;
    surveyedVersion = Node::HierarchyVersion();
}

/// What is shown, added or switched on or off below it, in the hierarchy, changes what it knows, whether it is shown
/// itself or not; a rectangle or a content below whose values change says so with `InvalidateLayout`. A row that is
/// hidden and shown again as it was keeps what it knew: only what changed in it is measured again.
void RectTransform::ForgetIfTouched()
{
    if (GetNode().HierarchyVersionBelow() > surveyedVersion)
        Forget();
}

const RectTransform::Survey& RectTransform::GetSurvey()
{
    if (isSurveyed)
        return survey;
    isSurveyed = true;
    Survey& found = survey;
    found.arrangement = {};
    for (const Ref<Component>& component : GetNode().Components()) {
        if (!component)
            continue;
        const LayoutRoles roles = RolesOf(*component);
        // A scroll view that is switched off stops moving, but its content stays where it is.
        if (roles.arranges)
            found.arrangement = component.As<LayoutContainer>()->GetArrangement();
        if (roles.sized && component->IsEnabled())
            found.contents.emplace_back(component.As<LayoutContent>());
    }
    for (const Ref<Node>& child : GetNode().Children()) {
        if (!child || !child->IsActiveSelf())
            continue;
        if (const Ref<RectTransform> rectangle = child->Get<RectTransform>())
            (rectangle->anchors ? found.anchored : found.flowing).push_back(rectangle);
    }
    return found;
}

float RectTransform::Constrain(Axis axis, float length) const
{
    return std::max(minSize[axis], std::min(maxSize[axis], length));
}

float RectTransform::PreferredWidth()
{
    if (const auto fixed = FixedSize(AxisX))
        return Constrain(AxisX, *fixed);
    if (const auto height = FixedSize(AxisY); height && aspect > 0)
        return Constrain(AxisX, *height * aspect);

    ForgetIfTouched();
    if (!measures.width) {
        const Survey& known = GetSurvey();
        float width = NaturalWidth(known.arrangement, known.flowing);
        for (const Weak<LayoutContent>& content : known.contents)
            width = std::max(width, content ? content->PreferredWidth() : 0);
        measures.width = Constrain(AxisX, width + padding.Total().x);
        CountWork();
    }
    return *measures.width;
}

float RectTransform::PreferredHeight(float width)
{
    if (const auto fixed = FixedSize(AxisY))
        return Constrain(AxisY, *fixed);
    if (aspect > 0)
        return Constrain(AxisY, width / aspect);

    ForgetIfTouched();
    if (!measures.height || measures.heightIsFor != width) {
        const Survey& known = GetSurvey();
        const float innerWidth = std::max(0.0f, width - padding.Total().x);
        float height = Arrange(known.arrangement, known.flowing, innerWidth, std::nullopt).height;
        for (const Weak<LayoutContent>& content : known.contents)
            height = std::max(height, content ? content->PreferredHeight(innerWidth) : 0);
        measures.height = Constrain(AxisY, height + padding.Total().y);
        measures.heightIsFor = width;
        CountWork();
    }
    return *measures.height;
}

bool RectTransform::ResistsStretching(Axis axis)
{
    if (fixedSize[axis] || Fits(axis) || (aspect > 0 && (axis == AxisY || FixedSize(AxisY))))
        return true;
    if (alignSelf == Align::Stretch)
        return false;
    ForgetIfTouched();
    return std::ranges::any_of(GetSurvey().contents,
                               [](const auto& content) { return content && content->ResistsStretching(); });
}

bool RectTransform::Yields(Axis axis)
{
    ForgetIfTouched();
    if (!measures.yields) {
        const Survey& known = GetSurvey();
        glm::bvec2 yields = known.arrangement.scrolls;
        for (const Ref<RectTransform>& child : known.flowing)
            yields = yields || glm::bvec2(child->Yields(AxisX), child->Yields(AxisY));
        measures.yields = yields;
        CountWork();
    }
    return !FixedSize(axis) && (*measures.yields)[axis];
}

void RectTransform::UpdateLayout()
{
    LayoutState& state = Global<LayoutState>();
    const std::uint64_t version = state.changeCount + Node::HierarchyVersion();
    if (checkedVersion == version || state.isPlacing || IsDestroyed())
        return;
    checkedVersion = version;

    RectTransform* parent = Parent();
    if (parent)
        parent->UpdateLayout();
    if (!parent || !IsActiveSelf()) {
        const auto placing = RaiseFlag(state.isPlacing);
        PlaceAlone();
    }
}

/// Places a rectangle that no parent places: a topmost one, or a hidden one, which is treated as an only child.
void RectTransform::PlaceAlone()
{
    RectTransform* parent = Parent();
    const Ref<RectTransform> self = this;
    if (!parent) {
        const float width = PreferredWidth();
        Place({width, PreferredHeight(width)}, Vec2(0));
    } else if (anchors) {
        PlaceByAnchors(parent->PlacedRect());
    } else {
        parent->PlaceFlowing({&self, 1});
    }
}

void RectTransform::PlaceByAnchors(const Rect& parentArea)
{
    const Rect area = margin.Inside(parentArea);
    const Vec2 lower = area.Min() + area.Size() * anchors->min;
    const Vec2 span = area.Size() * (anchors->max - anchors->min);
    const auto lengthOn = [&](Axis axis, auto preferred) {
        if (Stretches(axis) && !fixedSize[axis] && !Fits(axis))
            return Constrain(axis, span[axis] + sizeDelta[axis]);
        return Yields(axis) ? Constrain(axis, std::min(preferred(), area.Size()[axis])) : preferred();
    };
    const float width = lengthOn(AxisX, [&] { return PreferredWidth(); });
    const float height = lengthOn(AxisY, [&] { return PreferredHeight(width); });
    Place({width, height}, lower + span * Pivot());
}

void RectTransform::PlaceFlowing(Rectangles children)
{
    const Rect area = padding.Inside(PlacedRect());
    const Placement placement = Arrange(GetSurvey().arrangement, children, area.width, area.height);
    for (std::size_t index = 0; index < children.size(); ++index) {
        RectTransform& child = *children[index];
        const Rect& frame = placement.frames[index];
        const float bottom = area.Max().y - frame.y - frame.height;
        const Rect inner = child.margin.Inside({area.x + frame.x, bottom, frame.width, frame.height});
        child.Place(inner.Size(), inner.Min() + inner.Size() * child.Pivot());
    }
}

void RectTransform::Place(Vec2 newSize, Vec2 newRest)
{
    if (WasNodeMoved())
        offset = HasJoinedALine() ? Vec2(0) : Vec2(GetNode().LocalPosition()) - newRest;
    placedUnder = GetNode().ParentPointer();
    rest = newRest;
    MoveNode();

    ForgetIfTouched();
    const bool isResized = std::exchange(size, newSize) != newSize;
    if (isResized)
        MarkChanged();
    if (isResized && onResized.HasListeners())
        Global<LayoutState>().resized.emplace_back(this);
    if (!std::exchange(needsArranging, false) && !isResized)
        return;
    CountWork();

    PlaceFlowing(GetSurvey().flowing);
    for (const Ref<RectTransform>& child : GetSurvey().anchored)
        child->PlaceByAnchors(PlacedRect());
}

/// A node that comes into a row, a column or a grid takes its place there, wherever it stood in the world before.
bool RectTransform::HasJoinedALine() const
{
    RectTransform* parent = Parent();
    return !anchors && parent && placedUnder != GetNode().ParentPointer() &&
           parent->GetSurvey().arrangement.kind != LayoutKind::Stack;
}

void RectTransform::MoveNode()
{
    placedAt = rest + offset;
    if (WasNodeMoved())
        GetNode().SetPreciseLocalPosition({placedAt, GetNode().PreciseLocalPosition().z});
}

bool RectTransform::AnnounceResizes()
{
    const std::vector<Weak<RectTransform>> resized = std::exchange(Global<LayoutState>().resized, {});
    for (const Weak<RectTransform>& rectangle : resized) {
        if (rectangle)
            rectangle->onResized.EmitGuarded();
    }
    return !resized.empty();
}

} // namespace Engine
