/*
 * Draws one character into a texture with a camera of its own, placed far out in the scene. The
 * nodes form a chain: the camera holds the wrapper, and the wrapper holds the character. Offsets,
 * fitting and exit motion act on the wrapper, so they leave the character's own scale and position
 * free for the derived classes. Those build a character under `CameraNode` and give it to
 * `Present`, which from then on owns its node; after `Dispose` nothing more is accepted.
 */
#include "app/rigs/view/RigRawRenderer.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Verant::Pomlet {
namespace {

constexpr float MaximumFit = 0.45f;

} // namespace

Vec3 OffScreenPlace()
{
    // Scattering the cameras keeps views that are open together from seeing each other's
    // characters. A random value of 0.5 gives a coordinate of 5010.
    Random& random = Random::Shared();
    const float x = 10000 * random.Value() + 10;
    const float y = 10000 * random.Value() + 10;
    return {x, y, 0};
}

RigRawRenderer::RigRawRenderer(float orthographicSize, Vec2Int textureSize, std::string wrapperName)
{
    const Ref<Node> cameraNode = Node::Create("RawCamera");
    cameraNode->SetWorldPosition(OffScreenPlace());
    camera = cameraNode->Add<Camera>();
    camera->SetClear(CameraClear::SolidColor);
    camera->SetBackgroundColor(Color::Black());
    camera->SetSize(orthographicSize);
    // The range has to contain the wrapper, which `Present` puts at depth 1.
    camera->SetPlanes(-1, 10);
    texture = Make<RenderTexture>(textureSize.x, textureSize.y);
    camera->SetTarget(texture);
    wrapper = Node::Create(std::move(wrapperName), cameraNode);
}

RigRawRenderer::~RigRawRenderer()
{
    // The wrapper is a child of the camera's node and the character a child of the wrapper, so
    // removing that node is enough for a view that was not disposed.
    if (!disposed && camera)
        camera->GetNode().Destroy();
}

void RigRawRenderer::Dispose()
{
    texture = nullptr;
    if (character)
        character->Destroy();
    character = nullptr;
    if (wrapper)
        wrapper->Destroy();
    wrapper = nullptr;
    if (camera) {
        camera->SetTarget(nullptr);
        camera->GetNode().Destroy();
    }
    disposed = true;
}

void RigRawRenderer::SetTexture(Ref<RenderTexture> value)
{
    texture = std::move(value);
    if (camera)
        camera->SetTarget(texture);
}

Ref<Node> RigRawRenderer::CameraNode() const
{
    return camera ? Ref<Node>(camera->GetNode()) : nullptr;
}

bool RigRawRenderer::Present(const Ref<Node>& made, Vec2 offset)
{
    if (!made)
        return false;
    // A refused node is destroyed here, so callers must not use or destroy it after a false
    // result.
    if (disposed || !wrapper) {
        made->Destroy();
        return false;
    }
    wrapper->SetLocalPosition({offset.x, offset.y, 1});
    made->SetParent(wrapper, Keep::Local);
    made->SetLocalPosition({0, 0, 0});
    made->SetActive(true);
    // The old character goes only once the new one is in place; presenting the same node again
    // must not destroy it.
    if (character && character != made.Get())
        character->Destroy();
    character = made;
    return true;
}

void RigRawRenderer::SetPosition(int orthographicSize, Vec2 position)
{
    SetPosition(orthographicSize, Vec3(position, wrapper ? wrapper->LocalPosition().z : 0));
}

void RigRawRenderer::SetPosition(int orthographicSize, Vec3 position)
{
    if (!camera || !wrapper)
        return;
    // Springs would take the sudden jump for fast movement and whip about, so they rest while the
    // wrapper moves.
    SetSpringBonesPaused(true);
    camera->SetSize(static_cast<float>(orthographicSize));
    wrapper->SetLocalPosition(position);
    SetSpringBonesPaused(false);
}

void RigRawRenderer::SetPosition(Vec3 delta)
{
    // Shifts the character itself in world space; the wrapper and the camera stay where they are.
    if (character)
        character->SetWorldPosition(character->WorldPosition() + delta);
}

void RigRawRenderer::TweenCameraSize(float orthographicSize, float seconds)
{
    if (!camera)
        return;
    // The weak references let the camera go while the tween is still running; the setter then does
    // nothing.
    Tweens::Property(
        camera, [camera = Weak<Camera>(camera)] { return camera ? camera->Size() : 0.0f; },
        [camera = Weak<Camera>(camera)](float size) {
            if (camera)
                camera->SetSize(size);
        },
        orthographicSize, seconds);
}

void RigRawRenderer::TweenPosition(int orthographicSize, Vec3 position, float seconds, Callback<> onFinish)
{
    if (!camera || !wrapper)
        return;
    SetSpringBonesPaused(true);
    TweenCameraSize(orthographicSize, seconds);
    Tweens::MoveLocal(*wrapper, position, seconds).OnComplete(this, [this, onFinish = std::move(onFinish)] {
        SetSpringBonesPaused(false);
        onFinish();
    });
}

void RigRawRenderer::ShrinkToRect(float width, float height)
{
    if (!character || !wrapper)
        return;
    // The character is measured at scale 1, since the wrapper carries the whole fit.
    SetCharacterScale(1);
    const Vec2 size = CharacterBounds().Size();
    // A character of 2 by 4 in a space of 1 by 1 gets 0.25; one of 1 by 1 would get 1 but is held
    // to 0.45.
    const float fit = std::min({width / size.x, height / size.y, MaximumFit});
    wrapper->SetLocalScale({fit, fit, 1});
}

void RigRawRenderer::FitToRect(float width, float height)
{
    if (!character || !wrapper)
        return;
    SetCharacterScale(1);
    const Vec2 size = CharacterBounds().Size();
    if (size.x <= 0 || size.y <= 0)
        return;
    // Has no upper limit, unlike `ShrinkToRect`, so it can enlarge: 2 by 4 in a space of 8 by 8
    // gives 2.
    const float fit = std::min(width / size.x, height / size.y);
    wrapper->SetLocalScale({fit, fit, 1});
}

void RigRawRenderer::PlayOutSequence()
{
    if (!wrapper)
        return;
    SetSpringBonesPaused(true);
    Node& node = *wrapper;
    // Stretches up, narrows, then shrinks while rising; the three scale steps take 0.7 seconds
    // together.
    Tweens::NewSequence()
        .Append(Tweens::ScaleY(node, 1.3f, 0.16666667f))
        .Append(Tweens::Scale(node, Vec3(0.9f, 2, 1), 0.43333334f))
        .Append(Tweens::Scale(node, Vec3(0.6f, 1.3f, 1), 0.1f))
        .Join(Tweens::MoveLocalY(node, 8, 0.06666667f))
        .OnComplete(this, [this] {
            // `Dispose` may have cleared the wrapper before the sequence ends.
            if (wrapper)
                wrapper->SetActive(false);
        });
}

} // namespace Verant::Pomlet
