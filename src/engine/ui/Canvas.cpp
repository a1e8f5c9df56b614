/*
 * Keeps the list of enabled canvases and fits those at the top of their hierarchy to the screen or
 * to their camera's view. Each layout phase runs `UpdateAll`, which fits every canvas, lays out
 * its rectangles and repeats while resizes are announced. Setters that affect the fit call
 * `FitToScreen` at once. Camera, scale and visibility are asked of the canvas that `Root` finds,
 * so a nested canvas follows the one at the top.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasContents.h"
#include "engine/ui/input/PointerRouter.h"

namespace Engine {

namespace {

/// Listeners to a resize may resize other things. What has not settled after this many rounds goes on next frame.
constexpr int MaxLayoutRounds = 4;

struct Canvases final : Object {
    Canvases()
    {
        FrameLoop::On(Phase::Layout).Connect(this, [] { Canvas::UpdateAll(); });
        PointerRouter::Get();
    }

    std::vector<Canvas*> enabled;
};

} // namespace

REGISTER_COMPONENT(Canvas);

Canvas::Canvas() : contents(std::make_unique<CanvasContents>()) {}

Canvas::~Canvas() = default;

void Canvas::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    FIELDS(renderMode, planeDistance, referenceSize, overrideSorting);
    OPTIONAL_FIELDS(camera);
}

Ref<Canvas> Canvas::Create(std::string name, int sortingOrder, const Ref<Node>& parent)
{
    Ref<Canvas> canvas = Node::Create(std::move(name), parent)->Add<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

const std::vector<Canvas*>& Canvas::All()
{
    return Global<Canvases>().enabled;
}

void Canvas::OnEnable()
{
    Renderer::OnEnable();
    Global<Canvases>().enabled.push_back(this);
    FitToScreen();
}

void Canvas::OnDisable()
{
    Renderer::OnDisable();
    contents->Forget();
    std::erase(Global<Canvases>().enabled, this);
}

const Canvas& Canvas::Root() const
{
    // Only a canvas above that is destroyed, and not yet taken off its node, goes without a change in the hierarchy.
    if (rootVersion == Node::HierarchyVersion() && (root == this || !root->IsDestroyed()))
        return *root;
    // The search starts at the parent, leaving this canvas as the answer when none is above.
    // Asking the one above for its own root fills the caches on the way up.
    const Node* parent = GetNode().ParentPointer();
    const Ref<Canvas> above = parent ? parent->GetInParents<Canvas>() : nullptr;
    root = above ? &above->Root() : this;
    rootVersion = Node::HierarchyVersion();
    return *root;
}

void Canvas::SetRenderMode(RenderMode mode)
{
    renderMode = mode;
    MarkChanged();
    FitToScreen();
}

Ref<Camera> Canvas::GetCamera() const
{
    const Canvas& root = Root();
    // A camera that is set but not in use, as on an overlay, does not count. Only a root in the
    // world falls back to the main camera.
    if (root.HasOwnCamera())
        return root.camera;
    return root.renderMode == RenderMode::World ? Camera::Main() : nullptr;
}

void Canvas::SetCamera(const Ref<Camera>& value)
{
    camera = value;
    FitToScreen();
}

void Canvas::SetPlaneDistance(float distance)
{
    planeDistance = distance;
    FitToScreen();
}

void Canvas::SetReferenceSize(Vec2 size)
{
    referenceSize = size;
    FitToScreen();
}

float Canvas::ScaleFactor() const
{
    const Ref<Camera> viewer = GetCamera();
    // The floor of 1 keeps a reference size of 0 from dividing by zero.
    const Vec2 ratios = (viewer ? viewer->PixelSize() : Screen::Size()) / glm::max(Root().referenceSize, Vec2(1));
    return std::min(ratios.x, ratios.y);
}

bool Canvas::IsSeenBy(const Camera& viewer) const
{
    const Canvas& root = Root();
    return root.renderMode == RenderMode::Camera ? root.camera == &viewer : Renderer::IsSeenBy(viewer);
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const
{
    const Ref<Camera> viewer = GetCamera();
    return {viewer ? Vec2(viewer->ScreenToWorld(screen)) : screen, GetNode().WorldPosition().z};
}

Vec2 Canvas::WorldToScreen(Vec3 world) const
{
    const Ref<Camera> viewer = GetCamera();
    return viewer ? viewer->WorldToScreen(world) : world;
}

void Canvas::FitToScreen()
{
    // A canvas in the world or below another is not fitted here and keeps the size it has.
    if (renderMode == RenderMode::World || &Root() != this)
        return;
    // As its own root it has the camera and the reference size, which need not be looked up above it again.
    const Ref<Camera> viewer = GetCamera();
    const Vec2 pixels = viewer ? viewer->PixelSize() : Screen::Size();
    Node& node = GetNode();
    const Matrix above = node.Parent() ? node.Parent()->WorldMatrix() : Matrix(1);
    // Only an overlay takes this way out, as a camera may move or zoom without any of these values
    // changing. The rectangle's size is not among them, so it is set again.
    if (!viewer && fitted && fitted->pixels == pixels && fitted->referenceSize == referenceSize &&
        fitted->above == above && node.LocalScale() == fitted->scale &&
        node.PreciseLocalPosition() == fitted->position) {
        Rectangle().SetSize(fitted->size);
        return;
    }
    // The smaller ratio lets the whole reference area fit, and the other side gains room: 1920 x
    // 1080 pixels for 1280 x 800 units give ratios of 1.5 and 1.35, so the scale is 1.35 and the
    // canvas about 1422 x 800.
    const Vec2 ratios = pixels / glm::max(referenceSize, Vec2(1));
    const float scaleFactor = std::min(ratios.x, ratios.y);
    const Vec2 size = pixels / scaleFactor;
    Rectangle().SetSize(size);

    const Vec3 middle(pixels / 2.0f, viewer ? planeDistance : 0);
    const Vec3 position = viewer ? viewer->ScreenToWorld(middle) : middle;
    // Under a camera, pixels become world units: a size of 5 over 1080 pixels makes 10 / 1080,
    // about 0.0093 for each pixel.
    const float worldScale = scaleFactor * (viewer ? 2 * viewer->Size() / pixels.y : 1);
    // Dividing by the parent's scale cancels it, so the canvas comes out at `worldScale` in the
    // world.
    const Vec3 scale = worldScale / (node.Parent() ? node.Parent()->WorldScale() : Vec3(1));
    // Writing a transform makes every node below work its own out again.
    if (node.LocalScale() != scale)
        node.SetLocalScale(scale);
    if (node.WorldPosition() != position)
        node.SetWorldPosition(position);
    // The scale and position are read back from the node after writing, so the next comparison is
    // with what it really holds.
    if (viewer)
        fitted.reset();
    else
        fitted = Fitted{pixels, referenceSize, above, size, node.LocalScale(), node.PreciseLocalPosition()};
}

void Canvas::UpdateAll()
{
    for (int round = 0; round < MaxLayoutRounds; ++round) {
        for (Canvas* canvas : All()) {
            // The size has to be set before the layout, which works from it.
            canvas->FitToScreen();
            canvas->Rectangle().UpdateLayout();
        }
        if (!RectTransform::AnnounceResizes())
            return;
    }
}

void Canvas::Draw(DrawList& list)
{
    // A canvas that does not sort itself is drawn as part of the one above, and drawing it here
    // too would show it twice.
    if (SortsItself())
        contents->Draw(*this, list);
}

} // namespace Engine
