/*
 * Shows one wandering creature, made from an island item, in the view that the base class draws.
 * The creature is built under the camera's node, set up, and swapped in by `Present`; playback,
 * scale and direction calls then go to it, and do nothing while there is none.
 */
#include "app/rigs/view/RambleMiniPomletRawRenderer.h"

namespace Verant::Pomlet {

RambleMiniPomletRawRenderer::RambleMiniPomletRawRenderer(float orthographicSize, Vec2Int textureSize)
    : RigRawRenderer(orthographicSize, textureSize, "RambleMiniPomlet")
{}

Task<> RambleMiniPomletRawRenderer::CreateRambleMiniPomletAsync(std::string itemId, AvatarDef::Direction direction,
                                                                Vec2 offset)
{
    if (IsDisposed())
        co_return;
    const Ref<RambleMiniPomlet> made = co_await RambleMiniPomletCreator::CreateAsync(itemId, CameraNode());
    // An item without a wandering creature gives nothing: the one shown stays.
    if (!made)
        throw Error("The island item {0} has no wandering creature to show", itemId);
    // The wait may have outlasted the view. The new creature belongs to nobody yet, so it is
    // destroyed here instead of being presented.
    if (IsDisposed()) {
        made->GetNode().Destroy();
        co_return;
    }
    made->SetScale(CharacterScale(), CharacterScale());
    made->SetDirection(direction);
    // The reference follows `Present`: on success the old creature's node is gone, on refusal the
    // new one's is.
    if (Present(made->GetNode(), offset))
        rambleMiniPomlet = made;
}

void RambleMiniPomletRawRenderer::PlayAnimation(AnimationType type, bool loop, Callback<> onFinish)
{
    // With no creature or no animation the request is dropped, and `onFinish` is not called.
    if (rambleMiniPomlet && rambleMiniPomlet->Animation())
        rambleMiniPomlet->Animation()->Play(type, 0, loop, std::move(onFinish));
}

void RambleMiniPomletRawRenderer::PauseAnimation(bool run)
{
    if (rambleMiniPomlet && rambleMiniPomlet->Animation())
        rambleMiniPomlet->Animation()->Pause(run);
}

float RambleMiniPomletRawRenderer::GetScale() const
{
    // This rig scales each axis separately, but this class sets both to the same value, so x
    // stands for both.
    return rambleMiniPomlet ? rambleMiniPomlet->GetScaleVec().x : 0;
}

void RambleMiniPomletRawRenderer::SetScale(float scale)
{
    if (rambleMiniPomlet)
        rambleMiniPomlet->SetScale(scale, scale);
}

void RambleMiniPomletRawRenderer::SetWrapperScale(float scale)
{
    if (Wrapper())
        Wrapper()->SetLocalScale({scale, scale, 1});
}

void RambleMiniPomletRawRenderer::ChangeDirection()
{
    // Any direction other than `LEFT_DOWN` becomes `LEFT_DOWN`, so repeated calls settle into
    // switching between two.
    if (rambleMiniPomlet)
        rambleMiniPomlet->SetDirection(rambleMiniPomlet->GetDirection() == AvatarDef::Direction::LEFT_DOWN
                                           ? AvatarDef::Direction::RIGHT_DOWN
                                           : AvatarDef::Direction::LEFT_DOWN);
}

void RambleMiniPomletRawRenderer::Dispose()
{
    // Dropped before the base destroys the node that the creature lives on.
    rambleMiniPomlet = nullptr;
    RigRawRenderer::Dispose();
}

Rect RambleMiniPomletRawRenderer::CharacterBounds()
{
    if (!rambleMiniPomlet)
        return {};
    const auto [min, max] = rambleMiniPomlet->BoundingBox();
    return Rect::FromCorners(Vec2(min), Vec2(max));
}

} // namespace Verant::Pomlet
