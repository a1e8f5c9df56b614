#pragma once

#include "app/model/items/IFreeFeedItemModel.h"
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"

namespace Verant::Pomlet {

/// The free food as the model operator writes it.
class FreeFeedItemModel final : public Object, public IFreeFeedItemModel {
public:
    bool Dirty() const override;
    std::vector<Ref<const ::common::ItemWithQty>> Items() const override { return ownItems.Values(); }
    int HavingCount(const std::string& itemId) const override;
    Ref<const ::item::FeedEffectData> GetEffectData(const std::string& itemId) const override;

    /// Foods and effects that the reply does not name stay.
    void UpdateItems(const Ref<const ::useritem::GetFreeFeedItemListReply>& reply);
    /// Takes the count that the server reports as left. A food that is not listed is ignored.
    void SetQty(const std::string& itemId, int qty);
    /// Forgets the food; the effects stay.
    void Reset() { ownItems.Clear(); }

private:
    DateTime updatedTime = DateTime::Earliest();
    OrderedMap<std::string, Ref<const ::common::ItemWithQty>> ownItems;
    OrderedMap<std::string, Ref<const ::item::FeedEffectData>> ownEffects;
};

} // namespace Verant::Pomlet
