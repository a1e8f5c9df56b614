#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Node;
} // namespace Engine

namespace Verant::Pomlet {

class IslandHom;
class IslandMiniPomlet;
class IslandPomlet;
class IslandRambleMiniPomlet;
class IslandVisitEffect;
class PotCellObject;
struct AttachConfig;
enum class SeType;

/// The registry of one field's creatures: it finds the creature under a tap, scales an avatar with the creature it
/// carries, hides and shows whole groups while remembering who was hidden before, and moves an avatar and its
/// creature as a pair, on and off the field. It owns none of them; the lists it is given are the field's own, shared.
class CreatureOperator : public Object {
public:
    using PomletList = std::shared_ptr<std::vector<Ref<IslandPomlet>>>;
    using RambleMiniPomletList = std::shared_ptr<std::vector<Ref<IslandRambleMiniPomlet>>>;

    /// Who was shown when the creatures were last hidden together, so that showing them again leaves hidden those
    /// that were hidden before. Taken at the first hide, and again after `InitViewOnOffData`.
    struct CharacterActiveData {
        bool isInit = false;
        bool isHomActive = false;
        bool isOtherHomActive = false;
        std::vector<bool> isPomletActiveList;
        bool isLandMiniPomletActive = false;
        bool isCareHomActive = false;
        std::vector<bool> isOtherPomletActiveList;
        std::vector<bool> isCarePomletActiveList;
        bool isRambleMiniPomletInit = false;
        std::vector<bool> isRambleMiniPomletActiveList;
        std::vector<bool> isHotelPomletActiveList;
    };

    /// Counts completions down and runs its action once, at zero.
    class Waiter final : public Object {
    public:
        Waiter(int count, Callback<> onFinish) : count(count), onFinish(std::move(onFinish)) {}
        void Increment();

    private:
        int count;
        Callback<> onFinish;
    };

    /// Registers, in this order, the own creatures, the other player's, the own avatar, the other avatar and the
    /// rambling little ones; the land's little one is only shown and hidden, never hit. Without `visitEffect` the
    /// pairs arrive and leave with no sparkle of their own.
    CreatureOperator(Ref<IslandHom> myHom, PomletList myPomletList, Ref<IslandHom> othersHom,
                     PomletList othersPomletList, const Ref<IslandMiniPomlet>& miniPomlet = nullptr,
                     RambleMiniPomletList rambleMiniPomletList = nullptr, Ref<IslandVisitEffect> visitEffect = nullptr);

    /// Null where the pairs arrive and leave with no sparkle of their own.
    const Ref<IslandVisitEffect>& VisitEffect() const { return visitEffect; }

    // Registry; later additions are hit after the first ones on a tie

    /// A further avatar and creature pair, registered avatar first.
    void AddPairHom(Ref<IslandHom> pairHom, Ref<IslandPomlet> pairPomlet);
    /// The rambling creatures of the placed ramble items, in place of those before; the list is kept, shared.
    void AddRambleMiniPomlet(RambleMiniPomletList rambleMiniPomlets);
    void RemoveRambleMiniPomlet();
    /// Hotel guests are hit only where no other creature is; every one ever added stays hit-testable.
    void AddHotelPomlet(PomletList hotelPomlets);
    void AddCareHom(Ref<IslandHom> hom);
    void AddCarePomlettes(PomletList pomlets);
    void RemoveCareCreatures();
    /// The present-bringer is only shown and hidden with the others, never hit-tested.
    void SetMiniPomlet(const Ref<IslandMiniPomlet>& mini);

    const Ref<IslandHom>& PairHom() const { return pairHom; }
    const Ref<IslandPomlet>& PairPomlet() const { return pairPomlet; }
    const Ref<IslandHom>& CareHom() const { return careHom; }
    Ref<IslandMiniPomlet> MiniPomlet() const;
    const RambleMiniPomletList& RambleMiniPomlets() const { return rambleMiniPomletList; }

    // To every creature: the own, the other player's, then the hotel's

    void OnZoom(float zoomScale);
    void SetActiveOverhead(bool active);
    /// Also the pair's creature.
    void DisableNamePlate();

    // Scale

    /// One step bigger or smaller of the avatar and the creature, together when one carries the other; false when
    /// neither could start. A walking creature stops to idle.
    bool CharacterScale(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet, bool isBig,
                        float creatureDefaultScale);
    /// Every own and other avatar and creature back to its usual size.
    void ForceDefaultScale();

    // Show and hide

    /// Shows or hides the avatars and the creatures; a pair that is joined shows only when both are on. Who was
    /// hidden at the first call stays as it was.
    void CharacterViewOnOff(bool isHomOn, bool isPomletOn);
    void RambleMiniPomletViewOnOff(bool active);
    /// The next hide takes a new record of who is shown.
    void InitViewOnOffData();
    const CharacterActiveData& ActiveData() const { return characterActiveData; }

    /// Stops the jumps that are under way at their next step.
    void SetIsDestroy(bool destroy) { isDestroy = destroy; }
    const Ref<IslandHom>& MyHom() const { return myHom; }
    Ref<IslandPomlet> MyPomlet() const;
    const Ref<IslandHom>& OthersHom() const { return othersHom; }
    Ref<IslandPomlet> OtherMyPomlet() const;
    /// The creatures of each side, in order; either may be empty.
    const PomletList& MyPomletList() const { return myPomletList; }
    const PomletList& OthersPomletList() const { return othersPomletList; }

    // Hit tests: the shown creature under the point that draws in front, the first registered on a tie.

    Ref<PotCellObject> TryGetHitCreature(const Camera& camera, Vec2 screenPoint) const;
    /// Only one that nothing carries.
    Ref<PotCellObject> TryGetHitParentCreature(const Camera& camera, Vec2 screenPoint) const;
    /// Only a creature that nothing carries and that may be operated now.
    Ref<IslandPomlet> TryGetHitPomlet(const Camera& camera, Vec2 screenPoint) const;

    /// Joins the pair as the configuration says: who carries whom, and what each plays meanwhile.
    static void SetupPomletHomAttach(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet,
                                     const AttachConfig& config);
    /// Parts the pair; both stand under `parent`, upright.
    static void SetupPomletHomDetach(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet,
                                     const Ref<Node>& parent);

    // Jumps. Either creature may be missing; `onFinish` runs when every arrival or departure has ended, and at once
    // when there is nobody to move.

    /// Both are hidden, 30 frames pass, the creature arrives, and its avatar 13 frames later unless they are joined.
    void JumpInCreature(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Callback<> onFinish, bool keepDirection);
    /// The avatar leaves at once, the creature 13 frames later unless they are joined.
    void JumpOutCreature(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Callback<> onFinish);

    /// Changes how the pair is joined, with a jump out and back in, and a change of the avatar's size when the
    /// creature is much bigger or smaller than usual. False, doing nothing, when either is missing or hidden.
    bool ChangeAttachState(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet, const AttachConfig& config,
                           Callback<> onStart, Callback<> onFinish, Callback<void(SeType)> playSE, float creatureScale);
    /// The second half of joining: out, joined, and back in.
    void JumpOutInPairCreature(const Ref<IslandHom>& hom, const Ref<IslandPomlet>& pomlet, const AttachConfig& config,
                               Callback<> onFinish);

private:
    enum class Filter { Creature, Parent, Pomlet };

    Ref<PotCellObject> HitTest(const Camera& camera, Vec2 screenPoint, Filter filter) const;
    static Ref<PotCellObject> HitTest(const std::vector<Ref<PotCellObject>>& list, const Camera& camera,
                                      Vec2 screenPoint, Filter filter);
    /// Each own, other and hotel creature that is there, in that order.
    std::vector<Ref<IslandPomlet>> BroadcastList() const;
    void ActivateHom(const Ref<IslandHom>& hom, bool isAttachOn, bool isHomOn);
    void ActivatePomlet(const Ref<IslandPomlet>& pomlet, bool isAttachOn, bool isPomletOn);
    static void ActivateRambleMiniPomlet(const Ref<IslandRambleMiniPomlet>& rambler, bool active);
    static void ActivateCareHom(const Ref<IslandHom>& hom, bool active);
    static void ActivateCarePomlet(const Ref<IslandPomlet>& pomlet, bool active);
    Task<> JumpIn(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Ref<Waiter> waiter, bool keepDirection);
    Task<> JumpOut(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Ref<Waiter> waiter);
    /// The field's sparkle where the creature lands, counted towards its jump.
    void PlayArrivalEffect(const Node& creature, const Callback<>& onFinish);
    void PlayDepartureEffect(const Node& creature, Vec3 position);
    /// Counts one that arrives without a show of its own: only shown with its partner, or without an agent.
    void ArrivedWithoutShow(const Callback<>& increment) const;

    bool isDestroy = false;
    Ref<IslandHom> myHom;
    PomletList myPomletList;
    Ref<IslandHom> othersHom;
    PomletList othersPomletList;
    Ref<IslandHom> pairHom;
    Ref<IslandPomlet> pairPomlet;
    Weak<IslandMiniPomlet> miniPomlet;
    RambleMiniPomletList rambleMiniPomletList;
    Ref<IslandHom> careHom;
    Ref<IslandVisitEffect> visitEffect;
    PomletList carePomletList = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    /// Every creature that a tap may find, in the order registered; entries destroyed later stay until removed.
    std::vector<Ref<PotCellObject>> creatureList;
    PomletList hotelPomletList = std::make_shared<std::vector<Ref<IslandPomlet>>>();
    std::vector<Ref<PotCellObject>> hotelCreatureList;
    CharacterActiveData characterActiveData;
};

} // namespace Verant::Pomlet
