#pragma once

#include "app/creatorshop/CreatorShopParts.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/StreetShopLayerBase.h"

#include <vector>

namespace Engine {
class Graphic;
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopCartButtonController;
class CreatorShopHandler;
class CreatorShopObjectLayouter;
class CreatorShopViewRenderController;
class DeroverShopIslandController;
class Gradation;
class PomletToggle;
class Q7Button;
class Q7RawImage;

/// A creator shop's main screen: the creator on the stage with a balloon, the enjoy pack's banner for a player
/// without the status, the goods by tab in the creator's colours with the status's prices, and the ways to the
/// creator's page and board. The close button and the back key leave the shop; the try button hides it, uncovering
/// the try-on screen beneath, where the goods are tried on the player's own avatar, creature and island.
class CreatorShopLayer final : public StreetShopLayerBase, public ICreatorShopVipStatusUpdateHandler {
public:
    void Describe(Fields& fields) override;

    /// Opens the try-on screen on the back layer, this screen over it, and fills both.
    static Task<Ref<CreatorShopLayer>> Open(CreatorShopHandler& handler,
                                            Weak<DeroverShopIslandController> islandController,
                                            Ref<CreatorShopObjectLayouter> layouter);

    void OnUpdateSituation(::streetstore_enum::BalloonDisplaySituation situation);
    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;
    void SelectCategory(DeroverShopItemCategory category);
    /// Opens the talk with the creator again, behind a short fade.
    void StartTalk();

    DeroverShopItemCategory SelectedCategory() const { return category; }
    const CreatorShopViewBalloon& Balloon() const { return *balloon; }

protected:
    Task<> OnOpen() override;

private:
    struct Tab {
        DeroverShopItemCategory category;
        Ref<PomletToggle> toggle;
    };

    void Init(CreatorShopHandler& handler, Ref<CreatorShopObjectLayouter> layouter);
    void InitTabs();
    void InitList();
    void RefreshCells();
    void ApplyVipView();
    void OpenItemDetail(const DeroverShopItemData& item);
    void OnClickRecommend();
    /// Opens the talk: on entering, inside the shop's load and without a fade.
    Task<> OpenTalkView(bool isEnterShop);
    bool ShouldTalkOnEntering() const;
    void OnClickProfile();
    void OnClickBbs();

    Ref<CreatorShopViewRenderController> renderController;
    Ref<CreatorShopViewBalloon> balloon;
    Ref<Node> packRecommendRoot;
    Ref<Q7RawImage> packBanner;
    Ref<Q7Button> packRecommendButton;
    Ref<Node> tabBar;
    Ref<PomletToggle> allTab;
    Ref<PomletToggle> islandTab;
    Ref<PomletToggle> homTab;
    Ref<PomletToggle> pomletTab;
    Ref<Gradation> listGradation;
    Ref<Engine::ScrollView> scroll;
    Ref<Node> container;
    Ref<CreatorShopDisplayItemListCell> cellTemplate;
    Ref<CreatorShopPackBonusView> packBonusView;
    Ref<Engine::Text> emptyText;
    Ref<Engine::Graphic> footerBg;
    Ref<Q7Button> profileButton;
    Ref<Q7Button> bbsButton;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> talkButton;
    Ref<Q7Button> tryButton;
    Ref<CreatorShopCartButtonController> cartButton;

    Weak<CreatorShopHandler> handler;
    Ref<CreatorShopObjectLayouter> layouter;
    std::vector<Tab> tabs;
    std::vector<Ref<CreatorShopDisplayItemListCell>> cells;
    DeroverShopItemCategory category = DeroverShopItemCategory::All;
};

} // namespace Verant::Pomlet
