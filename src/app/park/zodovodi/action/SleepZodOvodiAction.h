#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"
#include "engine/core/Subscription.h"

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {

class ZodOvodiActionEffectComponent;

/// The sleep trick puts the creatures round the caster's to sleep: each client starts a sleep effect on every
/// target creature that may fall asleep now. Those effects are made here, never sent.
class SleepZodOvodiAction final : public ZodOvodiAction, public IZodOvodiInputSource {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Sleep; }
    bool BlockActivationIfRunningTaskExists() const override { return true; }

    /// The radius, in world units, within which the caster's creature reaches others.
    float Range() const { return range; }
    ZodOvodiInputSettings InputSettings() const override { return {.range = range}; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;

private:
    float range = 3;
    std::string sleepEffectZodOvodiId;
    Ref<const ZodOvodiActionRoom> room;
    std::vector<Weak<ParkPlayer>> targetPlayerList;
};

/// A creature sleeps, with letters of sleep over it, until anything makes it do something else. Newcomers see it
/// sleep too.
class SleepEffectZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::SleepEffect; }
    bool SharableInitMessage() const override { return true; }
    bool UniqueInSelf() const override { return true; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    std::string effectName;
    Ref<ZodOvodiActionEffectComponent> effect;
    Subscription disposable;
};

} // namespace Verant::Pomlet::Park
