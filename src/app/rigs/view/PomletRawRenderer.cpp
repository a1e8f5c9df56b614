#include "app/rigs/view/PomletRawRenderer.h"

#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"

namespace Verant::Pomlet {

PomletRawRenderer::PomletRawRenderer(float orthographicSize, Vec2Int textureSize)
    : RigRawRenderer(orthographicSize, textureSize, "Pomlet")
{}

Task<> PomletRawRenderer::CreatePomletAsync(std::string pomletId, std::vector<std::string> itemIds,
                                            AvatarDef::Direction direction, Vec2 offset)
{
    if (IsDisposed())
        co_return;
    const Ref<Pomlet> made = co_await PomletCreator::CreateAsync(pomletId, std::move(itemIds), CameraNode());
    // The factory gives nothing for a species without a body: the creature shown stays.
    if (!made)
        throw Error("The creature {0} of the view could not be made", pomletId);
    if (IsDisposed()) {
        made->GetNode().Destroy();
        co_return;
    }
    made->SetScale(CharacterScale());
    made->SetDirection(direction);
    made->SetShaderForRenderTexture();
    if (Present(made->GetNode(), offset))
        pomlet = made;
}

void PomletRawRenderer::PlayAnimation(PomletAnimationType type, bool loop, Callback<> onFinish)
{
    if (pomlet && pomlet->Animation())
        pomlet->Animation()->Play(type, 0, loop, std::move(onFinish));
}

void PomletRawRenderer::PauseAnimation(bool run)
{
    if (pomlet && pomlet->Animation())
        pomlet->Animation()->Pause(run);
}

float PomletRawRenderer::GetScale() const
{
    return pomlet ? pomlet->GetScale() : 0;
}

void PomletRawRenderer::SetScale(float scale)
{
    if (pomlet)
        pomlet->SetScale(scale);
}

void PomletRawRenderer::SetWrapperScale(float scale)
{
    if (Wrapper())
        Wrapper()->SetLocalScale({scale, scale, 1});
}

void PomletRawRenderer::ChangeDirection()
{
    if (pomlet)
        pomlet->SetDirection(pomlet->GetDirection() == AvatarDef::Direction::LEFT_DOWN
                                 ? AvatarDef::Direction::RIGHT_DOWN
                                 : AvatarDef::Direction::LEFT_DOWN);
}

BodyColors PomletRawRenderer::GetColor() const
{
    return pomlet ? pomlet->GetColor() : BodyColors{};
}

void PomletRawRenderer::SetColor(const BodyColors& colors)
{
    if (pomlet)
        pomlet->SetColor(colors);
}

std::vector<int> PomletRawRenderer::GetHsvColorIndices() const
{
    return pomlet ? pomlet->GetHsvIndices() : std::vector<int>{};
}

void PomletRawRenderer::Dispose()
{
    pomlet = nullptr;
    RigRawRenderer::Dispose();
}

void PomletRawRenderer::SetSpringBonesPaused(bool paused)
{
    if (!pomlet)
        return;
    if (paused)
        pomlet->PauseSpringBones();
    else
        pomlet->ResumeSpringBones();
}

Rect PomletRawRenderer::CharacterBounds()
{
    if (!pomlet)
        return {};
    const auto [min, max] = pomlet->BoundingBox();
    return Rect::FromCorners(Vec2(min), Vec2(max));
}

} // namespace Verant::Pomlet
