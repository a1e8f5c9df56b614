#pragma once

#include "app/care/ClientShowerData.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Animator;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class BioRecordPomletData;
class GaugeBar;
class Q7Button;
class Q7Image;
struct PomletSkinSetting;

/// One cell of the shower list: the item's picture, how many are left and a give button; or an empty cell.
class ShowerItem : public UiComponent {
public:
    using ItemAction = Callback<void(const std::string& itemId)>;

    void Initialize(const std::optional<ClientShowerData>& data);
    void UpdateStock(int stock);
    /// Wires the buttons; call it once, when the cell is made. `detail` may be empty.
    void SetAction(ItemAction shower, ItemAction detail);
    void SetShowerButtonInteractable(bool interactable);
    void SetBalloonParent(const Ref<Node>& parent) { balloonParent = parent; }

    const std::string& ItemId() const { return itemId; }
    void SetItemId(std::string id) { itemId = std::move(id); }

    void Describe(Fields& fields) override;

private:
    void Shower();
    void ShowDisabled(bool interactable);

    Ref<Q7Image> thumbnailIcon;
    Ref<Node> thumbnailFrame;
    Ref<Node> noObject;
    Ref<Node> stockFrame;
    Ref<Text> stockText;
    Ref<Q7Button> detailButton;
    Ref<Q7Button> iconButton;
    Ref<Q7Button> showerButton;
    Ref<Text> showerButtonText;
    Ref<Node> disabledObject;
    Ref<Animator> balloonAnimator;
    Ref<Node> balloonParent;
    Ref<Node> balloonAnchor;

    std::string itemId;
    int itemStock = 0;
    bool infiniteStoke = false;
    bool interactable = true;
    ItemAction onShower;
};

/// The bio record's list of shower items for one of the player's creatures, with its gauges and the feed and potty
/// buttons. It only shows and reports; its opener gives the item and pushes the new stocks back.
class ShowerListMenuLayer : public AbstractSubLayer {
public:
    struct Actions {
        ShowerItem::ItemAction onShower;
        ShowerItem::ItemAction itemDetailAction;
        Callback<> onClose;
        Callback<> closeHeader;
        Callback<> onFeedButtonTapped;
        Callback<> onPottyButtonTapped;
        Callback<> onCloseButtonTapped;
    };

    /// Call it right after the screen is added. `skin` may be null.
    void SetUp(const BioRecordPomletData& data, const ShowerList& showerItemIds, Actions actions,
               const PomletSkinSetting* skin);
    void UpdateShowerList(const ShowerList& showerItemIds);
    void UpdateShowerItemStock(const std::string& itemId, int stock);
    void SetShowerButtonInteractable(bool interactable);
    void UpdateSatiationGauge(int satiation);
    void UpdateSmellGauge(int smell);
    void PlayShowerAnimation(const std::string& itemId);

    const std::vector<Ref<ShowerItem>>& ShowerItems() const { return showerItemList; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN_BIORECORD; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT_BIORECORD; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<ShowerItem> MakeCell();

    Ref<RectTransform> background;
    Ref<Q7Button> backButton;
    Ref<ShowerItem> showerItem;
    Ref<Node> itemParent;
    Ref<Node> showerImageParent;
    Ref<Q7Image> showerImagePrefab;
    Ref<Q7Button> feedButton;
    Ref<Q7Button> pottyButton;
    Ref<GaugeBar> satiationGauge;
    Ref<GaugeBar> smellGauge;
    Ref<Node> balloonLayer;
    Ref<Q7Image> bgImage;
    Ref<Text> titleText;

    std::vector<Ref<ShowerItem>> showerItemList;
    Actions actions;
};

} // namespace Verant::Pomlet
