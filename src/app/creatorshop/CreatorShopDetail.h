#pragma once

#include "app/Prelude.h"
#include "app/creatorshop/CreatorShopColorSettings.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/StreetShopDetail.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// A creator shop's detail: the street shop's goods with what the creator adds, the owner and the profile page, the
/// stage, the header's balloon, the talk, the colours and the frequent buyers' status. What the server names as a
/// path or an asset is taken only in its plain form; anything else counts as absent.
class CreatorShopDetail final : public StreetShopDetail, public ICreatorShopVipStatusUpdateHandler {
public:
    /// Where the creators' talk scripts are found.
    static constexpr std::string_view ScriptDirectory = "UI/Pomlet/DeroverShop/CreatorShop/Scripts/";

    using StreetShopDetail::StreetShopDetail;

    /// Also what the creator adds; a name or an id of the wrong form counts as absent.
    void ApplyData(const ::streetstore::GetDetailReply& reply) override;

    const ::streetstore::OwnerInfo& Owner() const { return Reply().owner_info(); }
    const CreatorShopColorSettings& ColorSettings() const { return colors; }
    const ::streetstore::HeaderInfo& ShopView() const { return Reply().header_info(); }
    /// The related gachas, the newest start first; equal starts keep the server's order.
    const std::vector<::streetstore::RelatedGachaThemeInfo>& GachaInfos() const { return gachaInfos; }
    const auto& ShopItemDetails() const { return Reply().detail_image_list(); }
    const auto& Icons() const { return Reply().link_icon_list(); }
    const std::string& BbsThreadId() const { return Reply().bbs_thread_id(); }
    /// The talk script's resource, or empty when the shop names none or no plain name.
    const std::string& TalkScriptAsset() const { return talkScriptAsset; }
    bool IsFirstVisit() const { return Reply().is_first_visit(); }
    const Ref<CreatorShopVipInfo>& VipInfo() const { return vipInfo; }
    const std::string& GpPackBanner() const { return Reply().vip_gp_pack_banner_url(); }
    const ::streetstore::ThanksCardList& ThanksCards() const { return Reply().thanks_card_list(); }
    /// The stage's avatar and set, each empty when absent or not an item id.
    const std::string& HomObjectId() const { return homObjectId; }
    const std::string& StoreObjectId() const { return storeObjectId; }
    /// The stage's two objects to download, the empty ones left out.
    std::vector<std::string> GetShopObjects() const;

    bool IsDiscount() const override { return vipInfo->IsVip(); }
    bool IsCreatorShop() const override { return true; }
    /// The price of one of the good for this player: the discount price while the status is held.
    int PriceOf(const DeroverShopItemData& item) const override;
    int DiscountPriceOf(const DeroverShopItemData& item) const;

    /// The status is one shared object, already written; nothing to take over.
    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;

    /// Whether a name may stand for a resource: letters, digits, "_" and "-" only.
    static bool IsPlainName(std::string_view name);
    /// Whether a text has the form of an item id: two or more parts of letters and digits joined by "-".
    static bool IsItemId(std::string_view id);
    /// Whether a store id names a creator's shop.
    static bool IsCreatorStoreId(std::string_view storeId);

private:
    CreatorShopColorSettings colors;
    std::vector<::streetstore::RelatedGachaThemeInfo> gachaInfos;
    std::string talkScriptAsset;
    std::string homObjectId;
    std::string storeObjectId;
    Ref<CreatorShopVipInfo> vipInfo = Make<CreatorShopVipInfo>(::streetstore::VipInfo());
};

} // namespace Verant::Pomlet
