/*
 * Shows one avatar in the view that the base class draws, and passes playback, scale, colour and
 * direction on to it. Creation is asynchronous: the avatar is built under the camera's node, set
 * up, then handed to `Present`, which swaps it for the old one. Until that has succeeded once, and
 * again after `Dispose`, the setters do nothing.
 */
#include "app/rigs/view/DirUzoVevizave.h"

#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {

DirUzoVevizave::DirUzoVevizave(float orthographicSize, Vec2Int textureSize)
    : RigRawRenderer(orthographicSize, textureSize, "Diz")
{}

Task<> DirUzoVevizave::CreateHomAsync(fashion::Coordinate coordinate, std::vector<Color> pomletColors,
                                      AvatarDef::Direction direction, Vec2 offset)
{
    if (IsDisposed())
        co_return;
    const Ref<Diz> made =
        co_await ZizIviriza::CreateAsync(std::move(coordinate), std::move(pomletColors), CameraNode());
    if (!made)
        throw Error("The avatar of the view could not be made");
    // The view may have been disposed during the wait; the avatar has no other owner yet, so it is
    // destroyed here.
    if (IsDisposed()) {
        made->GetNode().Destroy();
        co_return;
    }
    made->SetScale(CharacterScale());
    made->SetDirection(direction);
    // `Present` destroys the old avatar on success and the new one on refusal, so the reference
    // changes only when it returns true.
    if (Present(made->GetNode(), offset))
        hom = made;
}

void DirUzoVevizave::PlayAnimation(Diz::AnimationTypeExtend type, bool loop, Callback<> onFinish)
{
    if (hom)
        hom->Animation()->Play(type, 0, loop, std::move(onFinish));
}

void DirUzoVevizave::PauseAnimation(bool run)
{
    if (hom)
        hom->Animation()->Pause(run);
}

float DirUzoVevizave::GetScale() const
{
    return hom ? hom->GetScale() : 0;
}

void DirUzoVevizave::SetScale(float scale)
{
    if (hom)
        hom->SetScale(scale);
}

void DirUzoVevizave::ChangeDirection()
{
    // Toggles between the two lower directions; an avatar facing any other way turns to
    // `LEFT_DOWN`.
    if (hom)
        hom->SetDirection(hom->GetDirection() == AvatarDef::Direction::LEFT_DOWN ? AvatarDef::Direction::RIGHT_DOWN
                                                                                 : AvatarDef::Direction::LEFT_DOWN);
}

void DirUzoVevizave::SetColor(AvatarDef::ColorType type, const std::vector<Color>& colors)
{
    if (hom)
        hom->SetColor(type, colors);
}

void DirUzoVevizave::Dispose()
{
    // Let go first, so that no call can reach the avatar once the base has destroyed its node.
    hom = nullptr;
    RigRawRenderer::Dispose();
}

void DirUzoVevizave::SetSpringBonesPaused(bool paused)
{
    if (!hom)
        return;
    if (paused)
        hom->PauseSpringBones();
    else
        hom->ResumeSpringBones();
}

Rect DirUzoVevizave::CharacterBounds()
{
    const RigBounds box = hom ? hom->BoundingBox() : RigBounds();
    return Rect::FromCorners(Vec2(box.min), Vec2(box.max));
}

} // namespace Verant::Pomlet
