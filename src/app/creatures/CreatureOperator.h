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
class PotCellObject;
struct AttachConfig;
enum class SeType;

/// The registry of one field's creatures: it finds the creature under a tap and moves an avatar and its creature
/// as a pair, on and off the field. It owns none of them; the lists it is given are the field's own, shared.
class CreatureOperator : public Object {
public:
    using PomletList = std::shared_ptr<std::vector<Ref<IslandPomlet>>>;
    using RambleMiniPomletList = std::shared_ptr<std::vector<Ref<IslandRambleMiniPomlet>>>;

    /// Counts completions down and runs its action once, at zero.
    class Waiter final : public Object {
    public:
        Waiter(int count, Callback<> onFinish) : count(count), onFinish(std::move(onFinish)) {}
        void Increment();

    private:
        int count;
        Callback<> onFinish;
    };

    CreatureOperator(Ref<IslandHom> myHom, PomletList myPomletList, Ref<IslandHom> othersHom,
                     PomletList othersPomletList);

    /// The visiting researcher's avatar and creatures count for taps from now on, until `RemoveCareCreatures`.
    void SetCareCreatures(Ref<IslandHom> hom, PomletList pomlets);
    void RemoveCareCreatures();

    /// Stops the jumps that are under way at their next step.
    void SetIsDestroy(bool destroy) { isDestroy = destroy; }
    const Ref<IslandHom>& MyHom() const { return myHom; }
    Ref<IslandPomlet> MyPomlet() const;
    const Ref<IslandHom>& OthersHom() const { return othersHom; }
    Ref<IslandPomlet> OtherMyPomlet() const;
    /// The rambling creatures of the field, shared: they are hit-tested after everybody else.
    void AddRambleMiniPomlet(RambleMiniPomletList list) { rambleMiniPomletList = std::move(list); }
    void RemoveRambleMiniPomlet() { rambleMiniPomletList = nullptr; }
    /// The present-bringer is only kept, never hit-tested.
    void SetMiniPomlet(const Ref<IslandMiniPomlet>& mini);
    Ref<IslandMiniPomlet> MiniPomlet() const;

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
    std::vector<Ref<PotCellObject>> CreatureList() const;
    Task<> JumpIn(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Ref<Waiter> waiter, bool keepDirection);
    Task<> JumpOut(Ref<IslandHom> hom, Ref<IslandPomlet> pomlet, Ref<Waiter> waiter);

    bool isDestroy = false;
    Ref<IslandHom> myHom;
    PomletList myPomletList;
    Ref<IslandHom> othersHom;
    PomletList othersPomletList;
    Ref<IslandHom> careHom;
    PomletList carePomletList;
    RambleMiniPomletList rambleMiniPomletList;
    Weak<IslandMiniPomlet> miniPomlet;
};

} // namespace Verant::Pomlet
