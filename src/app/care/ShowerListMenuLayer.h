#pragma once

#include "app/care/CareItemCell.h"
#include "app/care/CareListMenuBase.h"
#include "app/care/ClientShowerData.h"

#include <vector>

namespace Verant::Pomlet {

class BioRecordPomletData;
class Q7Button;
struct PomletSkinSetting;

/// One cell of the shower list: the item's picture, how many are left and a give button; or an empty cell.
class ShowerItem : public CareItemCell {
public:
    void Initialize(const std::optional<ClientShowerData>& data);
    /// Wires the buttons; call it once, when the cell is made. `detail` may be empty.
    void SetAction(ItemAction shower, ItemAction detail);
    void SetShowerButtonInteractable(bool interactable) { SetGiveInteractable(interactable); }

    void Describe(Fields& fields) override;

private:
    ItemAction onShower;
};

/// The bio record's list of shower items for one of the player's creatures, with its gauges and the feed and potty
/// buttons. It only shows and reports; its opener gives the item and pushes the new stocks back.
class ShowerListMenuLayer : public CareListMenuBase {
public:
    struct Actions {
        CareItemCell::ItemAction onShower;
        CareItemCell::ItemAction itemDetailAction;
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
    void PlayShowerAnimation(const std::string& itemId);

    const std::vector<Ref<ShowerItem>>& ShowerItems() const { return showerItemList; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    /// Colours the list by the season; the cells take the colours of the cell they are made from.
    void SetSkin(const PomletSkinSetting& skin) override;

    Ref<Q7Button> feedButton;
    Ref<Q7Button> pottyButton;

private:
    Ref<ShowerItem> MakeCell();
    Ref<ShowerItem> FindCell(const std::string& itemId) const;

    Ref<ShowerItem> showerItem;

    std::vector<Ref<ShowerItem>> showerItemList;
    Actions actions;
};

} // namespace Verant::Pomlet
