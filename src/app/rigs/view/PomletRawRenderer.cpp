/*
 * Shows one creature in the view that the base class draws. Both ways of creating go through
 * `TryCreatePomletAsync`, which builds the creature under the camera's node, sets it up and lets
 * `Present` swap it in; `CreatePomletAsync` only turns a failure into an exception. The remaining
 * calls pass through to the creature shown, and do nothing or return an empty value when there is
 * none.
 */
#include "app/rigs/view/PomletRawRenderer.h"

#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/core/Log.h"

namespace Verant::Pomlet {

PomletRawRenderer::PomletRawRenderer(float orthographicSize, Vec2Int textureSize)
    : RigRawRenderer(orthographicSize, textureSize, "Pomlet")
{}

// The id and the list are taken by value because a coroutine outlives the caller's arguments. The
// id is copied into the inner call, not moved, since the error message needs it afterwards.
Task<> PomletRawRenderer::CreatePomletAsync(std::string pomletId, std::vector<std::string> itemIds,
                                            AvatarDef::Direction direction, Vec2 offset)
{
    // A view disposed meanwhile wants no creature, whether one was made or not.
    if (!co_await TryCreatePomletAsync(pomletId, std::move(itemIds), direction, offset) && !IsDisposed())
        throw Error("The creature {0} of the view could not be made", pomletId);
}

Task<bool> PomletRawRenderer::TryCreatePomletAsync(std::string pomletId, std::vector<std::string> itemIds,
                                                   AvatarDef::Direction direction, Vec2 offset)
{
    if (IsDisposed())
        co_return false;
    const Ref<Pomlet> made = co_await PomletCreator::CreateAsync(pomletId, std::move(itemIds), CameraNode());
    // Checked before the null test, so a view closed during the wait ends quietly, without the
    // warning. A creature that was made still has to be destroyed here.
    if (IsDisposed()) {
        if (made)
            made->GetNode().Destroy();
        co_return false;
    }
    // The factory gives nothing for a species without a body, or when the body's load failed or was cut short, as
    // the way back to the title cuts every load short: the creature shown stays.
    if (!made) {
        Log::Warning("The creature {0} of the view could not be made", pomletId);
        co_return false;
    }
    // Scale, direction and shader are set before `Present` activates the node, so the creature
    // never shows with its default look.
    made->SetScale(CharacterScale());
    made->SetDirection(direction);
    made->SetShaderForRenderTexture();
    // On refusal `Present` has already destroyed the new creature, so there is nothing to clean up
    // and the reference stays as it was.
    if (!Present(made->GetNode(), offset))
        co_return false;
    pomlet = made;
    co_return true;
}

void PomletRawRenderer::PlayAnimation(PomletAnimationType type, bool loop, Callback<> onFinish)
{
    // A creature may have no animation; the call is then dropped and `onFinish` is not called.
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
    // Multiplies with the creature's own scale: 0.5 inside a wrapper at 2 shows at 1.
    // `ShrinkToRect` and `FitToRect` overwrite this value.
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
    // Released before the base destroys the node, so later calls find no creature.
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
    // Only width and height matter to the fitting, so the depth of the box is dropped.
    const auto [min, max] = pomlet->BoundingBox();
    return Rect::FromCorners(Vec2(min), Vec2(max));
}

} // namespace Verant::Pomlet
