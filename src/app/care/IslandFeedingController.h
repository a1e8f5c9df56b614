#pragma once

#include "app/care/ClientFoodData.h"
#include "app/core/AbstractHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace care {
class FeedResultData;
}
namespace Engine {
class Camera;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

class BioRecordPomletData;
class CareHandler;
class IslandCreatureController;

/// Marks a food lying on the island for one creature.
class FeedingIslandItem : public Component {
public:
    void Init(std::string pomletUid, ClientFoodData clientFoodData);

    const std::string& PomletUid() const { return pomletUid; }
    const ClientFoodData& FoodData() const { return clientFoodData; }

private:
    std::string pomletUid;
    ClientFoodData clientFoodData;
};

/// What the island's feeding asks of the bio record while it is open: the satiation balloon of its food list, and
/// the record, gauges and stocks brought up to date from a reply.
class IFeedingBioRecord : public Object {
public:
    virtual void PlaySatiationBalloon(const std::string& pomletUid) = 0;
    /// Writes the reply into the shown record when it is that creature's, and the stocks into the open food lists.
    /// Gives the level and experience of the creature that ate: the shown record's data when it is that creature's,
    /// else a record of the reply's figures alone.
    virtual Ref<BioRecordPomletData> UpdateByIslandFeed(IslandPomlet& pomlet, const ::care::FeedResultData& result) = 0;
    /// Ends the eating effects, a second after the reply.
    virtual void SetEffect(IslandPomlet& pomlet, const ::care::FeedResultData& result) = 0;
    /// The runaway has left meanwhile: it is taken off the island, and the server's message shown.
    virtual void OnPomletMissing(const ::care::FeedResultData& result) = 0;
};

/// Makes the food objects that are dropped on the island: the food's own, animated one, or before that existed the
/// flat picture of a food.
class FeedingGenerator final : public Object {
public:
    /// 2024-04-01 00:00 in Japan.
    static constexpr std::int64_t FoodAnimationStartTimeMS = 1711897200000;

    FeedingGenerator(Ref<Node> parent, Ref<Template> dropObject)
        : parent(std::move(parent)), dropObject(std::move(dropObject))
    {}

    /// The food, hidden, at `position`; its own object stands `assetPositionOffset` away.
    Task<Ref<FeedingIslandItem>> GenerateFeed(Vec3 position, Vec3 assetPositionOffset, ClientFoodData foodData,
                                              std::string pomletUid, bool isAnimation);

private:
    Task<Ref<FeedingIslandItem>> CreateFoodAsset(Vec3 position, bool isAnimation, ClientFoodData foodData,
                                                 std::string pomletUid);
    Ref<FeedingIslandItem> CreateFoodSprite(Vec3 position, const ClientFoodData& foodData,
                                            const std::string& pomletUid);

    Ref<Node> parent;
    Ref<Template> dropObject;
};

/// The island's side of feeding by drag: whether a food may be dropped for a creature, the food object on the
/// island, the creature's walk to it, and its eating with one feed call for that food. Several creatures may each
/// have a food lying at once; each eats on its own.
class IslandFeedingController final : public AbstractHandler, public IIslandFeedingController {
public:
    /// What the island scene lends it; all of it outlives the controller or is held weakly.
    struct Hooks {
        Weak<CareHandler> careHandler;
        /// The creatures on the island.
        Callback<std::vector<Ref<IslandPomlet>>()> pomletList;
        /// The open bio record, if any.
        Callback<Ref<IFeedingBioRecord>()> bioRecord;
        /// The island's camera, through which screen points become places on the island.
        Callback<Ref<Camera>()> mainCamera;
        /// Plays the eating; it returns once the animation has begun and calls `onFinish` when it ends. Without one
        /// the creature plays its eating clip.
        std::function<Task<>(IslandPomlet& pomlet, Ref<const ::item::FeedEffectData> effect, Callback<> onFinish)>
            playFeedAction;
    };
    using FinishEat = Callback<void(IslandPomlet& pomlet, bool isLevelUp, int level, int lifetimeTotal,
                                    const std::string& mysteryFeedId, bool isPomletColorChanged)>;

    /// The flat picture of a food dropped on the island when the food has no object of its own.
    static constexpr const char* FoodPicturePath = "Effect/FeedingFood";

    /// Foods dropped go under `dropTransform`.
    IslandFeedingController(IAppHandlers& appHandlers, Hooks hooks, Ref<Node> dropTransform, Callback<> onFinishDrop,
                            FinishEat onFinishEat);

    /// In the tutorial a creature goes for its food at once, busy or not.
    void SetTutorialMode() { tutorialMode = true; }
    /// Takes every food off the island, and the creatures forget them.
    void ClearFeed();

    bool CanDrop(const std::string& pomletUid, const std::string& itemId) const;
    /// The food, hidden until the drop lands; none when the creature is not on the island.
    Task<Ref<FeedingIslandItem>> OnDropFeed(Vec3 position, Vec3 assetPositionOffset, ClientFoodData foodData,
                                            std::string pomletUid);
    /// The drop has landed: the food shows and its creature goes for it.
    void ShowFeed(const Ref<FeedingIslandItem>& item);
    void OnEatFeed(IslandPomlet& pomlet, const Ref<Food>& food) override;
    void OpenBalloonIfNeeded(const std::string& pomletUid) const;

    Ref<Camera> MainCamera() const;
    const std::vector<Ref<FeedingIslandItem>>& FeedList() const { return feedList; }

private:
    bool IsMaxSatiation(const std::string& pomletUid) const;
    /// Whether the player has a copy of the food that the creature may eat.
    bool IsHaving(const std::string& pomletUid, const std::string& itemId) const;
    Ref<IslandPomlet> FindPomlet(const std::string& uid) const;
    void TrackingFeed(IslandPomlet& pomlet, const Ref<FeedingIslandItem>& item);
    Task<> EatFeed(Ref<FeedingIslandItem> item);
    void UpdateBioRecord(IslandPomlet& pomlet, const Ref<const ::care::FeedResultData>& result);
    Task<> ShowMissingMessage(std::string message);
    Task<> SetEffectLater(Weak<IslandPomlet> pomlet, Ref<const ::care::FeedResultData> result);

    std::vector<Ref<FeedingIslandItem>> feedList;
    Hooks hooks;
    Ref<FeedingGenerator> feedingGenerator;
    Ref<Node> dropTransform;
    Callback<> onFinishDrop;
    FinishEat onFinishEat;
    bool tutorialMode = false;
};

} // namespace Verant::Pomlet
