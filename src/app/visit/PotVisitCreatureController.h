#pragma once

#include "app/creatures/IslandCreatureController.h"
#include "app/field/ICellMap.h"

#include <map>
#include <memory>

namespace common {
class SimplePomletInfo;
}
namespace Engine {
class Template;
}

namespace Verant::Pomlet {

/// The creatures of a visited island: the owner's avatar and creatures, the visitor's own avatar with the creature
/// that came along, and for a souvenir photo the pair partner's avatar and creature. The visitor's pair lives in an
/// island creature controller of its own, which walks, arrives and leaves as on the home island; the owner's and the
/// partner's figures join it in one registry for hit tests.
class IslandVisitEffect;

class PotVisitCreatureController final : public Object {
public:
    using Hooks = IslandCreatureController::Hooks;

    PotVisitCreatureController(ICellMap& potMap, std::string layerName, float creatureDefaultScale, Ref<Node> parent,
                               ISoundHandler* soundHandler, Hooks hooks);
    ~PotVisitCreatureController() override;

    /// How each avatar joins its creature: as it likes, not at all, or for a photo, where every pair joins in its
    /// first way, grown or shrunk, the avatar taking its creature's size.
    enum class Attach { Random, Disabled, Forced };

    /// The owner's figures first, then the rambling creatures of the owner's ramble items, then the visitor's; one
    /// that cannot be drawn is left out. `othersInfo` names the reply entry of each owner creature, in the order of
    /// `othersPomlets`. The companion lands on a free cell that `standingCell` accepts.
    Task<> CreateCreatureAsync(IslandHom::CreateParameter othersHomParameter,
                               std::vector<IslandPomlet::CreateParameter> othersPomlets,
                               std::vector<std::shared_ptr<const ::common::SimplePomletInfo>> othersInfo,
                               std::vector<IslandRambleMiniPomlet::CreateParameter> rambleParameters,
                               IslandHom::CreateParameter myHomParameter,
                               std::optional<IslandPomlet::CreateParameter> myPomletParameter,
                               Ref<Template> homSkillEffect, Attach attach, ICellMap::Validator standingCell);

    /// The pair partner's avatar and creature, who stand for a souvenir photo beside the visitor, the avatar carrying
    /// its creature in its first way; after the visitor's own. A figure that cannot be drawn is left out.
    Task<> CreatePairCreatureAsync(IslandHom::CreateParameter homParameter,
                                   IslandPomlet::CreateParameter pomletParameter);

    /// The visitor's avatar and companion go back to their own behaviour; a companion in the avatar's arms only when
    /// forced.
    void StartAgent(bool force);
    void StartAction() { StartAgent(false); }
    /// The creatures play nothing of their own for a watering or a harvest here: the action goes on at once.
    static void PlayWatering(const Callback<>& onFinish) { onFinish ? onFinish() : void(); }
    static void PlayHarvest(const Callback<>& onFinish) { onFinish ? onFinish() : void(); }
    /// The companion walks to the tapped cell, if it may.
    void FieldTapped(CellPosition cell);
    void JumpInMyCreature(Callback<> onFinish);
    /// Only the avatar arrives: on a pickup visit the companion is the runaway, already here.
    void JumpInMyHom(Callback<> onFinish);
    void JumpOutMyCreature(Callback<> onFinish);
    /// The pair partner's avatar and creature arrive for the photo.
    void JumpInPairCreature(Callback<> onFinish);
    /// Shows the companion's new level over it.
    void ShowLevelUp(int level);

    Ref<PotCellObject> TryGetHitCreature(const Camera& camera, Vec2 screenPoint) const;
    Ref<PotCellObject> TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const;
    /// The reply entry that an owner's creature was made from; none for the visitor's.
    std::shared_ptr<const ::common::SimplePomletInfo> GetOthersPomletInfo(const IslandPomlet& pomlet) const;

    /// The owners' creatures' name plates fade, a while after the island has opened.
    void DisableNamePlate();
    void OnZoom(float scale);
    /// Shows or hides the name plates with the rest of the interface.
    void SetActiveOverhead(bool active);

    void Dispose();

    /// Whether the visitor may act now: the companion may be commanded and every owner creature is free.
    const ReactiveProperty<bool>& Operable() const { return busy->Operable(); }
    const Observable<Ref<ICellObject>>& UpdatePositionSubject() const { return updatePositionSubject; }
    Ref<IslandHom> MyHom() const;
    Ref<IslandPomlet> MyPomlet() const;
    const Ref<IslandHom>& OthersHom() const { return othersHom; }
    const std::vector<Ref<IslandPomlet>>& OthersPomletList() const { return *othersPomletList; }
    const std::vector<Ref<IslandRambleMiniPomlet>>& RambleMiniPomletList() const { return *rambleMiniPomletList; }
    const Ref<IslandHom>& PairHom() const { return pairHom; }
    const Ref<IslandPomlet>& PairPomlet() const { return pairPomlet; }
    const Ref<CreatureOperator>& Operator() const { return creatureOperator; }
    /// The sparkle of the creatures that arrive and leave, made with the visitor's creatures, and anew with the pair
    /// partner's.
    const Ref<IslandVisitEffect>& VisitEffect() const { return visitEffect; }

private:
    /// The creatures whose name plates follow the island's fades, zoom and interface.
    std::vector<Ref<IslandPomlet>> PlateBearers() const;
    static bool HeldByHom(const IslandPomlet& pomlet);
    /// Tells the scene of every cell that a creature of this island steps on.
    PotCellObject::Announce Announcer();
    /// An avatar that is not the visitor's, standing on its cell with its agent, not yet started.
    Task<Ref<IslandHom>> CreateOthersHomAsync(IslandHom::CreateParameter parameter);
    /// The partner's creature holds the visitor up while the partner's avatar is busy, unless it is in its arms.
    void FollowPair();
    static void SetupAttach(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet, Attach attach);

    ICellMap& potMap;
    std::string layerName;
    float creatureDefaultScale;
    Ref<Node> parent;
    ISoundHandler* soundHandler;
    Hooks hooks;
    Ref<IslandCreatureController> mine;
    Ref<IslandHom> othersHom;
    std::shared_ptr<std::vector<Ref<IslandPomlet>>> othersPomletList =
        std::make_shared<std::vector<Ref<IslandPomlet>>>();
    std::map<const IslandPomlet*, std::shared_ptr<const ::common::SimplePomletInfo>> othersPomletInfoMap;
    Ref<IslandHom> pairHom;
    Ref<IslandPomlet> pairPomlet;
    CreatureOperator::RambleMiniPomletList rambleMiniPomletList =
        std::make_shared<std::vector<Ref<IslandRambleMiniPomlet>>>();
    /// The visitor has come to fetch its runaway, whose plate stays.
    bool fetchingRunaway = false;
    Ref<IslandVisitEffect> visitEffect;
    Ref<CreatureOperator> creatureOperator;
    Subject<Ref<ICellObject>> updatePositionSubject;
    Ref<BusyReasons> busy = Make<BusyReasons>();
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
