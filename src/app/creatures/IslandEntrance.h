#pragma once

#include "app/Prelude.h"
#include "engine/animation/Tween.h"

#include <cstdint>
#include <deque>

namespace Verant::Pomlet {

namespace AvatarDef {
enum class Direction : std::uint8_t;
}

class PotCellObject;

/// The hop with which the avatar or a creature lands on the island, and the leap with which it leaves. A request that
/// comes while another plays waits and runs after it, in turn, so that every caller still hears back.
class IslandEntrance {
public:
    using Direction = AvatarDef::Direction;
    /// Whether the one who leaves is hidden once up there. The avatar stays shown.
    enum class AfterOut { Stay, Hide };

    /// `owner` holds this entrance, and `setActive` shows or hides it.
    IslandEntrance(PotCellObject& owner, Callback<void(bool)> setActive, AfterOut afterOut)
        : owner(owner), setActive(std::move(setActive)), afterOut(afterOut)
    {}

    /// Lands, turned to `direction`, or leaves; `onFinish` when it has.
    void Play(bool enter, Direction direction, Callback<> onFinish);
    bool IsPlaying() const { return tween.IsActive(); }

private:
    struct Pending {
        bool enter;
        Direction direction;
        Callback<> onFinish;
    };

    void Start(bool enter, Direction direction, Callback<> onFinish);
    /// Takes the hop's last pose at once.
    void Settle(bool enter);

    PotCellObject& owner;
    Callback<void(bool)> setActive;
    AfterOut afterOut;
    Tween tween;
    std::deque<Pending> pending;
};

} // namespace Verant::Pomlet
