#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace item {
class FeedEffectData;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

/// The tab of a food list.
enum class FoodTabType { None = 0, Normal = 1, Special = 2, Labo = 3, PlumpPygmy = 4 };

/// One entry of a food list.
struct ClientFoodData {
    Ref<const ::master::ClientItemMst> itemMst;
    Ref<const ::item::FeedEffectData> effect;
    int stock = 0;
    bool IsMysteryFeed = false;
};

/// A food list in the order shown: item id and entry. Its last pair is always "0" with no entry, the cell that adds
/// food, which feeds an empty id.
using FoodMenuDataList = std::vector<std::pair<std::string, std::optional<ClientFoodData>>>;

/// What the record's feeding asks of an open food list, the own creature's or the runaway's. The food list screens
/// implement it; the record's handler finds them open on the middle canvas.
class IBioRecordFoodList {
public:
    virtual FoodTabType SelectedTabType() const = 0;
    /// The tapped food flies to the creature.
    virtual void PlayFeedAnimation(const std::string& itemId) = 0;
    /// `isLabFood` marks a free food of the runaway's list.
    virtual void SetFoodStock(const std::string& itemId, int stock, bool isLabFood) = 0;
    virtual void SetFeedButtonInteractable(bool interactable) = 0;
    virtual void UpdateSatiationGauge(int satiation) = 0;
    virtual void UpdateSmellGauge(int smell) = 0;
    /// The creature says it is full.
    virtual void PlaySatiationBalloon() = 0;
    virtual void RefreshFoodList(const FoodMenuDataList& list, bool isPark) = 0;

protected:
    ~IBioRecordFoodList() = default;
};

} // namespace Verant::Pomlet
