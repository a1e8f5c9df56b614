#pragma once

#include "app/core/AbstractHandler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace care {
class FeedResultData;
class ShowerResultData;
class ToiletResultData;
} // namespace care
namespace item {
class FeedEffectData;
}
namespace pomlet {
class ToiletInfo;
}
namespace Engine {
class Node;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

class ISoundHandler;
enum class ItemStashSituation : std::int32_t;
class IslandPomlet;
class PotShowerEffect;
class Verera;
class VereraAnim;

/// Whether a care action is for one of the player's own creatures or for the runaway staying on their island.
enum class CareTarget { Runaway, Self };

/// Performs the three care actions on one creature through the server and writes each reply into the user model.
/// Every action yields the reply whole, or null when the call failed (the pipeline has shown the error then). A reply
/// that says the creature is missing is returned as it came, and nothing is applied.
class CareHandler final : public AbstractHandler {
public:
    explicit CareHandler(IAppHandlers& appHandlers) : AbstractHandler(appHandlers) {}
    /// With what the island's care effects need: its sound and its shower and droppings templates.
    CareHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, Ref<Template> showerEffectPrefab,
                Ref<Template> vereraEffectPrefab);
    ~CareHandler() override;

    /// Collects the dropping; its dd is credited to the local wallet at once.
    Task<Ref<const ::care::ToiletResultData>> CarePotty(std::string pomletUid, CareTarget target);
    /// Gives the foods in this order. The server's remaining counts replace the local ones.
    Task<Ref<const ::care::FeedResultData>> CareFeed(std::string pomletUid, std::vector<std::string> feedItemIdList,
                                                     CareTarget target);
    Task<Ref<const ::care::ShowerResultData>> CareShower(std::string pomletUid, CareTarget target);

    // What a care shows on a creature of the island, apart from the call

    /// The creature eats; when it has finished, or was stopped, `onFinish` hears false and its agent goes on.
    void PlayFeedAction(IslandPomlet& pomlet, Callback<Task<>(bool)> onFinish)
    {
        PlayFeedAction(pomlet, nullptr, onFinish);
    }
    /// The same with the food's own decoration on the creature, which stays until the feed's reply hides it.
    void PlayFeedAction(IslandPomlet& pomlet, Ref<const ::item::FeedEffectData> effectData,
                        Callback<Task<>(bool)> onFinish);
    /// A shower over the creature while it washes; `onComplete` when the wash ends. The effect may be kept to take it
    /// away early.
    Ref<PotShowerEffect> PlayShowerEffect(IslandPomlet& pomlet, float scale, Callback<> onComplete);
    /// The creature goes to the potty: its droppings fall at the moment its animation says, and its agent goes on only
    /// once both the animation and the fall have ended. They fall under `pileParent`, or under `placeHolder` beside
    /// what the creature took off when there is none; droppings that must outlive their creature need a parent of
    /// their own.
    void PlayExcreteVerera(IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toiletInfo, float scale,
                           const Ref<Node>& placeHolder, Callback<> onPomletAnimationFinished,
                           Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished,
                           const Ref<Node>& pileParent = nullptr);

    /// Where a mystery food's droppings find their own look: the resource path for a food id, or none.
    using PoopEffectPathOf = std::function<std::optional<std::string>(const std::string&)>;
    void SetPoopEffectPathOf(PoopEffectPathOf lookup) { poopEffectPathOf = std::move(lookup); }
    /// Takes off what the creature must not wear in that situation and lays what is set down beside it, under
    /// `placeHolder`; gives the action that puts it all back, which does nothing when nothing came off.
    Callback<> StashPomletItems(IslandPomlet& pomlet, ItemStashSituation situation, Ref<Node> placeHolder);

private:
    class Stash;

    Task<> BuildAccessoryTorso(Ref<Stash> stash, std::vector<std::string> itemIds, Ref<Node> placeHolder);
    static void Restore(Stash& stash);
    Task<> DropVerera(Weak<IslandPomlet> pomlet, int amount, bool trouble, float scale, Ref<Node> parent,
                      Callback<void(Ref<Verera>)> onExcreteDd, Callback<> onVereraAnimationFinished, Callback<> report,
                      std::string mysteryFeedId);
    /// The look of a mystery food's droppings, or none for the usual one.
    Ref<VereraAnim> MysteryVereraAnim(const std::string& mysteryFeedId) const;
    void ApplyFeed(const std::string& pomletUid, const ::care::FeedResultData& reply, CareTarget target);

    ISoundHandler* soundHandler = nullptr;
    /// The feeds sent so far, which tell each feed call from the last.
    int feedCalls = 0;
    Ref<Template> showerEffectPrefab;
    Ref<Template> vereraEffectPrefab;
    PoopEffectPathOf poopEffectPathOf;
};

} // namespace Verant::Pomlet
