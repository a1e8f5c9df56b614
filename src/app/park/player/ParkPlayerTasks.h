#pragma once

#include "app/field/Cell.h"
#include "app/park/ParkDefines.h"
#include "app/park/player/ParkTaskProcessor.h"
#include "app/rigs/AvatarDef.h"

namespace item {
class FeedEffectData;
}

namespace Verant::Pomlet {
class Verera;
}

namespace Verant::Pomlet::Park {

class ParkPlayer;

/// A step played on one player. Player steps play to their end whatever the queue's token says.
class ParkPlayerTask : public ParkTaskBase {
public:
    ParkPlayerTask(Ref<ParkPlayer> player, Callback<> onFinish) : ParkTaskBase(std::move(onFinish)), Player(player) {}

    const Ref<ParkPlayer> Player;
};

/// The player jumps out and is disposed; nothing is taken after it starts. A player disposed before its jump has ended,
/// as by a room that goes, ends the leave at once and cancelled: what was to follow it is not done.
class ParkPlayerLeaveTask final : public ParkPlayerTask {
public:
    using ParkPlayerTask::ParkPlayerTask;
    std::string_view TypeName() const override { return "ParkPlayerLeaveTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;
};

class ParkPlayerTextMessageTask final : public ParkPlayerTask {
public:
    ParkPlayerTextMessageTask(Ref<ParkPlayer> player, std::string text, bool playSe)
        : ParkPlayerTask(std::move(player), {}), text(std::move(text)), playSe(playSe)
    {}
    std::string_view TypeName() const override { return "ParkPlayerTextMessageTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    std::string text;
    bool playSe;
};

class ParkPlayerMoveTask final : public ParkPlayerTask {
public:
    ParkPlayerMoveTask(Ref<ParkPlayer> player, ParkDefines::ParkOperationCreatureType creatureType,
                       CellPosition cellPosition, AvatarDef::Direction direction, Callback<> onComplete)
        : ParkPlayerTask(std::move(player), {}),
          creatureType(creatureType),
          cellPosition(cellPosition),
          direction(direction),
          onComplete(std::move(onComplete))
    {}
    std::string_view TypeName() const override { return "ParkPlayerMoveTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    ParkDefines::ParkOperationCreatureType creatureType;
    CellPosition cellPosition;
    AvatarDef::Direction direction;
    Callback<> onComplete;
};

class ParkPlayerLiftTask final : public ParkPlayerTask {
public:
    ParkPlayerLiftTask(Ref<ParkPlayer> player, ParkDefines::ParkOperationCreatureType creatureType)
        : ParkPlayerTask(std::move(player), {}), creatureType(creatureType)
    {}
    std::string_view TypeName() const override { return "ParkPlayerLiftTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    ParkDefines::ParkOperationCreatureType creatureType;
};

class ParkPlayerWritingTask final : public ParkPlayerTask {
public:
    ParkPlayerWritingTask(Ref<ParkPlayer> player, bool active) : ParkPlayerTask(std::move(player), {}), active(active)
    {}
    std::string_view TypeName() const override { return "ParkPlayerWritingTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    bool active;
};

/// Ends when the shower has.
class ParkPlayerShowerTask final : public ParkPlayerTask {
public:
    ParkPlayerShowerTask(Ref<ParkPlayer> player, Callback<> onFinish)
        : ParkPlayerTask(std::move(player), {}), onFinish(std::move(onFinish))
    {}
    std::string_view TypeName() const override { return "ParkPlayerShowerTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    Callback<> onFinish;
};

/// Ends when the creature's animation has; the droppings' own may go on.
class ParkPlayerPoopTask final : public ParkPlayerTask {
public:
    ParkPlayerPoopTask(Ref<ParkPlayer> player, int vereraAmount, bool trouble, Callback<> onPomletAnimationFinished,
                       Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished)
        : ParkPlayerTask(std::move(player), {}),
          vereraAmount(vereraAmount),
          trouble(trouble),
          onPomletAnimationFinished(std::move(onPomletAnimationFinished)),
          onExcreteDd(std::move(onExcreteDd)),
          onVereraAnimationFinished(std::move(onVereraAnimationFinished))
    {}
    std::string_view TypeName() const override { return "ParkPlayerPoopTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    int vereraAmount;
    bool trouble;
    Callback<> onPomletAnimationFinished;
    Callback<void(Ref<Verera>)> onExcreteDd;
    Callback<> onVereraAnimationFinished;
};

/// Ends when the creature has eaten, or once the player is gone or its creature free again.
class ParkPlayerFeedTask final : public ParkPlayerTask {
public:
    ParkPlayerFeedTask(Ref<ParkPlayer> player, Ref<const ::item::FeedEffectData> effectData, Callback<> onFinish)
        : ParkPlayerTask(std::move(player), {}), effectData(std::move(effectData)), onFinish(std::move(onFinish))
    {}
    std::string_view TypeName() const override { return "ParkPlayerFeedTask"; }

protected:
    Task<> RunInternal(CancellationToken token) override;

private:
    Ref<const ::item::FeedEffectData> effectData;
    Callback<> onFinish;
};

} // namespace Verant::Pomlet::Park
