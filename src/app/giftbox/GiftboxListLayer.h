#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/giftbox/GiftboxData.h"
#include "engine/ui/UiComponent.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ItemCell;
class ItemMasterRepository;
class Q7Button;
class Q7RawImage;
class Q7Toggle;

/// What the gift box's buttons ask of its handler.
struct GiftboxListActions {
    Callback<void(GiftboxCategory)> onRequestList;
    Callback<void(const GiftboxData&)> onOpenBox;
    Callback<void(GiftboxCategory, const GiftboxData&)> onTapBox;
    Callback<> onOpenSendPresent;
    Callback<> showUpperLimit;
    Callback<void(const GiftboxData&)> onOpenProfile;
    Callback<> onBulkReceive;
};

/// One gift of the list: its item, who sent it or what it is, its count and its time, and the button that takes it.
class GiftboxListItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const GiftboxData& data, const GiftboxListActions& actions);

private:
    Ref<ItemCell> itemCell;
    Ref<Q7Button> cellButton;
    Ref<Q7Button> senderButton;
    Ref<Q7RawImage> senderThumb;
    Ref<Node> systemIcon;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> itemText;
    Ref<Engine::Text> messageText;
    Ref<Engine::Text> timeText;
    Ref<Node> clockIcon;
    Ref<Q7Button> openButton;
    Ref<Engine::Text> openButtonText;
    GiftboxData data;
};

/// The gift box: the gifts to take, those taken and the presents sent, each on a tab, with a button that takes every
/// gift at once and one that sends a present.
class GiftboxListLayer : public AbstractSubLayer {
public:
    /// A full box tells once.
    static constexpr int UpperLimit = 500;

    void Describe(Fields& fields) override;
    /// Binds the buttons, and selects the gifts to take and asks for them.
    void Setup(GiftboxListActions actions);
    /// Shows a tab's list; a list for another tab than the one shown only waits in the handler's cache.
    void UpdateGiftbox(const std::vector<::giftbox::GiftboxItem>& gifts, GiftboxCategory category,
                       const ItemMasterRepository& items);
    void ClearGiftList();
    GiftboxCategory CurrentCategory() const { return currentCategory; }
    /// Switches to a tab as a tap on it would.
    void SelectTab(GiftboxCategory category);

    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }

private:
    void OnTab(GiftboxCategory category, bool on);

    Ref<Q7Button> closeButton;
    Ref<Q7Toggle> getTab;
    Ref<Q7Toggle> receivedTab;
    Ref<Q7Toggle> sendTab;
    Ref<Node> listParent;
    Ref<GiftboxListItem> cell;
    Ref<Node> emptyMessage;
    Ref<Engine::Text> emptyText;
    Ref<Q7Button> bulkButton;
    Ref<Q7Button> presentButton;
    Ref<Engine::Text> noteText;

    GiftboxListActions actions;
    GiftboxCategory currentCategory = GiftboxCategory::GET;
    std::vector<Ref<Node>> rows;
    bool toldUpperLimit = false;
};

} // namespace Verant::Pomlet
