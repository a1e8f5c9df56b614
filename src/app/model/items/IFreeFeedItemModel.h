#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The food that the player may give to other players' creatures for free.
class IFreeFeedItemModel {
public:
    virtual ~IFreeFeedItemModel() = default;

    /// Whether it must be fetched again: none is held, or the device's day has turned since the last load.
    virtual bool Dirty() const = 0;
    virtual std::vector<Ref<const ::common::ItemWithQty>> Items() const = 0;
    /// -1 for a food that is not listed.
    virtual int HavingCount(const std::string& itemId) const = 0;
    /// Empty for a food without a special effect.
    virtual Ref<const ::item::FeedEffectData> GetEffectData(const std::string& itemId) const = 0;
};

} // namespace Verant::Pomlet
