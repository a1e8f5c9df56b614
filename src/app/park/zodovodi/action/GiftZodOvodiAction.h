#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Verant::Pomlet::Park {

class GiftBox;
class ParkPomlet;
class ZodOvodiActionRoom;

/// The caster's creature turns into a wrapped box of a design drawn from the cast's seed. The first tap on the box by
/// anyone opens it for everybody, and after a while the creature comes back. Newcomers see the box, opened or not.
class GiftZodOvodiAction final : public ZodOvodiAction {
public:
    static constexpr std::string_view BoxOpenActionType = "Open";
    static constexpr std::string_view OpenState = "Open";
    static constexpr int OpeningMilliseconds = 5000;

    /// One design of box and how often it is drawn.
    struct Skin {
        std::string GiftBoxAssetName;
        int Weight = 1;
        void Describe(Fields& fields);
    };

    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Gift; }
    bool SharableInitMessage() const override { return true; }
    bool BlockActivationInAttach() const override { return true; }
    bool BlockPomletMove() const override { return true; }
    bool BlockPomletLift() const override { return isOpened; }
    bool BlockBioRecord() const override { return true; }
    Types BlockZodOvodiActionTypesInSelf() const override;
    Types DisposeZodOvodiActionTypes() const override;

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void OnReaction(const ZodOvodiReactionParameters& reaction) override;
    /// The design that a seed draws, by the skins' weights.
    const Skin* GetSkin(std::int64_t seed) const;
    bool IsOpened() const { return isOpened; }
    const Ref<GiftBox>& Box() const { return giftBox; }

    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    void OnTap();

    std::vector<Skin> skins;

    Ref<GiftBox> giftBox;
    Weak<ParkPomlet> pomlet;
    Ref<const ZodOvodiActionRoom> room;
    bool isOpened = false;
    Subscription onTapDisposable;
    Subscription onPlayAnimationDisposable;
};

} // namespace Verant::Pomlet::Park
