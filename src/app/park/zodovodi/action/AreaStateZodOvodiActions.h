#pragma once

#include "app/field/Cell.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/scene/Template.h"

#include <string>

namespace Verant::Pomlet {
class Food;
class PotObject;
class Verera;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkAreaStateObjectHandler;

/// The caster's creature drops a pile of verera that stays in the area for anyone to pick up. A pile of a caster who is
/// not in the room is laid at its cell after the stored delay, and one replayed from the area's state is laid there at
/// once.
class VerEraZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::VerEra; }
    bool BlockNextAction() const override { return true; }
    bool BlockActivationIfRunningTaskExists() const override { return true; }
    bool BlockActivationInAttach() const override { return true; }
    bool BlockBioRecord() const override { return true; }
    bool BlockPomletMove() const override { return true; }
    bool BlockPomletLift() const override { return true; }
    bool BlockPositionReset() const override { return true; }
    Types BlockZodOvodiActionTypesInSelf() const override;

    /// The milliseconds of a stored delay: halves go to the even neighbour.
    static std::int64_t DelayMilliseconds(double seconds);
    /// Where a pile of the cell lies and is drawn, for whoever watched it fall and whoever lays it later: on the cell's
    /// own spot.
    static Vec3 PileSpot(CellPosition cell);

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;

private:
    Task<> LayStoredPile(CancellationToken token);
    Task<> DropPile(Ref<ParkPlayer> caster, CancellationToken token);
    /// Lays the pile where it lies, at once, as a player who comes in later does.
    void LayPile() const;

    Ref<Verera> ddPrefab;
    std::string entryId;
    int quantity = 0;
    double delay = 0;
    CellPosition position{};
    Weak<ParkAreaStateObjectHandler> areaStateObjectHandler;
    Weak<Node> sceneTransform;
};

/// A key to the caster's secret room lies in the area; a tap on it takes a player there.
class KeyZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Key; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;

private:
    std::string keyAssetPath;
    std::string seName;
    Ref<Template> keyObjectAsset;
    Weak<ParkAreaStateObjectHandler> areaStateObjectHandler;
    std::string roomId;
    std::string areaId;
    CellPosition position{};
    Weak<Node> parentTransform;
    std::string entryId;
    std::string nickName;
};

/// A mystery feed that the server placed lies in the area, moving about unless the player turned food animations
/// off; a tap on it catches it.
class MysteryFeedZodOvodiAction final : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::MysteryFeed; }

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    Task<Ref<Food>> CreateFeed(std::string id, Ref<Node> parent, float creatureScale);
    void InitMovement(Food& food) const;

    Ref<Food> feedObject;
    bool registered = false;
    Weak<ParkAreaStateObjectHandler> areaStateObjectHandler;
    CellPosition position{};
    std::string entryId;
    int quantity = 0;
    std::string itemId;
    bool isFoodAnimation = true;
};

} // namespace Verant::Pomlet::Park
