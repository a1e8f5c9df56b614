#pragma once

#include "app/Prelude.h"
#include "streetstore/streetstore.pb.h"

namespace Verant::Pomlet {

/// The frequent buyers' status in one creator shop's term: whether the player holds it, the discount that it gives
/// and its souvenir. One object is shared by the detail, the status updater and every screen that shows prices, and
/// a change is written into it.
class CreatorShopVipInfo final : public Object {
public:
    explicit CreatorShopVipInfo(::streetstore::VipInfo info) : info(std::move(info)) {}

    bool IsVip() const { return info.is_vip(); }
    void SetVip(bool vip) { info.set_is_vip(vip); }
    /// Percent off for a status holder.
    int ProductDiscount() const { return info.product_discount(); }
    /// The souvenir, or null when the term has none: an absent one is no souvenir without items.
    const ::streetstore::NoveltyInfo* Novelty() const
    {
        return info.has_vip_novelty_info() ? &info.vip_novelty_info() : nullptr;
    }
    /// A status holder whose souvenir still waits.
    bool HasUnreceivedNovelty() const { return IsVip() && Novelty() && !Novelty()->is_received(); }
    void MarkNoveltyReceived()
    {
        if (info.has_vip_novelty_info())
            info.mutable_vip_novelty_info()->set_is_received(true);
    }

private:
    ::streetstore::VipInfo info;
};

/// A screen or model that follows the status; it hears of the change once, when the status is gained.
class ICreatorShopVipStatusUpdateHandler {
public:
    virtual void OnUpdateVipStatus(const CreatorShopVipInfo& info) = 0;

protected:
    ~ICreatorShopVipStatusUpdateHandler() = default;
};

} // namespace Verant::Pomlet
