#pragma once

#include "app/care/BioRecordHandler.h"
#include "app/care/ClientFoodData.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class TutorialFoodListMenuLayer;

/// The bio record of the tutorial's creature. In place of the food lists it opens the lesson's food list, which holds
/// only the tutorial's food and whose buttons the lesson hands out one at a time; feeding, washing and the potty go to
/// the server as on the island, and each answer goes back to the lesson. What the lesson never offers (the size
/// checker, another player's creature) does nothing or only tells.
///
///     handler = Make<TutorialBioRecordHandler>(AppHandlers(), Sound(), getHit, getOwner, setting);
///     handler->SetDelegete({this, [this] { OnOpenFoodList(); }});
///     handler->SetTutorialMode();
///     co_await handler->OpenBioRecord(pomlet);
///     handler->SetShowerOnly(); // once the lesson asks for the wash
class TutorialBioRecordHandler : public BioRecordHandler {
public:
    /// The one food of the tutorial's list.
    static constexpr std::string_view TutorialFoodId = "8000-1-001-FO";
    /// A creature this full is not offered more food.
    static constexpr int FullSatiation = 99;

    /// `setting` as for the island; of it the lesson uses the header, the three care answers, the feeding on the
    /// island, the care calls and the island's feeding controller.
    TutorialBioRecordHandler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, GetHitPomlet getHitPomlet,
                             GetOwnerDataFunction getOwnerData, Setting setting);
    ~TutorialBioRecordHandler() override;

    void SetPomlet(Ref<IslandPomlet> pomlet) override;

    // The food list

    /// Opens the lesson's food list over the record, unless it is open; the lesson hears of it by `SetDelegete`.
    Task<> OpenFoodMenu();
    void RefreshFeedList();
    /// The player's own tutorial food, with its stock.
    FoodList GetFoodMenuDataList() const;
    void OnFeed(const std::string& itemId, Ref<const ::item::FeedEffectData> effect);
    /// Sends the foods given since the last call in one batch.
    Task<> OnCareFeed(bool forceQuit);
    void OnCareShower();
    void OnCarePotty();
    Task<> OpenFeedShop();
    Task<> OpenItemDetail(std::string itemId);
    Task<> OpenColorChecker();
    void OpenSizeChecker() {}

    // What the lesson sets; each acts only while its screen is open

    void SetDelegete(Callback<> onOpenFoodList);
    void EnableBioRecordFood(bool value);
    void SetBioGrayOverlay(bool value);
    void SetBioSatiationHighLight(bool value);
    void SetBioSmellHighLight(bool value);
    /// Puts the record in the lesson's hands, the one open and any that opens later: neither its buttons nor the back
    /// key close it, so that the lesson's arrows always point at a record that is there.
    void SetTutorialMode();
    void SetFoodIconOnly();
    void SetShowerOnly();
    void SetPottyOnly();
    void SetSmellHighLight(bool value);
    /// Closes the food list, the record and the record's gesture layer.
    void CloseBioRecord();

    /// Where the lesson points its arrows on the record and on the food list; zero while that screen is not open.
    Vec2 FeedButtonRectTransformPosition() const;
    Vec2 SatiationGaugeRectTransformPosition() const;
    Vec2 SmellGaugeRectTransformPosition() const;
    Vec2 FoodTapPosition() const;
    Vec2 FeedTapPosition() const;
    Vec2 WashButtonPosition() const;
    Vec2 PottyButtonPosition() const;

    /// The open food list of the lesson, or none.
    Ref<TutorialFoodListMenuLayer> TutorialFoodList() const;
    bool IsFeeding() const { return playingFeedAction; }

protected:
    void OpenMyPomletBioRecord() override;
    void OpenOthersPomletBioRecord() override;
    void UpdatePomletData(IslandPomlet& pomlet) override;
    /// A tap beside the record leaves it open: the lesson closes it when the care is done, and a record closed before
    /// would leave its arrow pointing at nothing.
    void OnGestureLayerTapped(Vec2 screen) override;

private:
    Task<> OpenMyPomletBioRecordAsync();
    Task<> OpenOthersPomletBioRecordAsync();
    Task<> OnCareShowerAsync();
    Task<> OnCarePottyAsync();
    Task<> ShowPopup(std::string text);
    Ref<BioRecordLayer> Record() const { return bioRecordLayer.Lock(); }
    int StockOf(const std::string& itemId) const;

    Setting setting;
    Callback<> onOpenFoodList;
    Ref<FeedShopHandler> feedShopHandler;
    /// The foods given since the last feed call, in order.
    std::vector<ClientFoodData> feedItemList;
    bool playingFeedAction = false;
    Weak<IslandPomlet> feedingPomlet;
    bool tutorialMode = false;
};

} // namespace Verant::Pomlet
