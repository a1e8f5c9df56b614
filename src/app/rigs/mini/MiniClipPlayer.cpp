/*
 * Passes play, speed, enable and dispose calls straight to the shared ClipSlots, which must not be
 * null because no call checks it.
 */
#include "app/rigs/mini/MiniClipPlayer.h"

#include "app/rigs/pomlet/ClipSlots.h"

namespace Verant::Pomlet {

MiniClipPlayer::MiniClipPlayer(Ref<ClipSlots> slots) : slots(std::move(slots)) {}

MiniClipPlayer::~MiniClipPlayer() = default;

void MiniClipPlayer::Play(const std::string& path, float blendTime, bool loop, Finished onFinish)
{
    slots->PlayPath(path, blendTime, loop, std::move(onFinish));
}

void MiniClipPlayer::Pause(bool flag)
{
    slots->SetEnabled(flag);
}

void MiniClipPlayer::SetPlaySpeed(float speed)
{
    slots->SetSpeed(speed);
}

float MiniClipPlayer::GetPlaySpeed() const
{
    return slots->Speed();
}

// Virtual, so a derived player that overrides it must still call this to dispose of the slots.
void MiniClipPlayer::Dispose()
{
    slots->Dispose();
}

} // namespace Verant::Pomlet
