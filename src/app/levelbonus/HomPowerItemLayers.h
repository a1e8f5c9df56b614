#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Node;
class Text;
} // namespace Engine
namespace useritem {
class UserItemExpireInfo;
}

namespace Verant::Pomlet {

class Q7Button;

/// The number of recovery items the player holds, beside the level-up bonus; its button lists them.
class HomPowerItemHeaderLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void UpdateContent(int count);
    Callback<> onOpenItemList;

protected:
    Task<> OnOpen() override;
    bool IgnoreBack() const override { return true; }

private:
    Ref<Text> ticketCountLabel;
    Ref<Q7Button> ticketButton;
};

/// One recovery item with the moment it expires, in a warning colour within a day of it.
class HomPowerItemListItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void Setup(std::int64_t expireAt, const std::string& itemId, std::int64_t now);

private:
    Ref<class Q7Image> itemIcon;
    Ref<Text> expireTimeLabel;
    Color expireTimeColor;
    Color expireTimeDeadlineNearColor;
};

/// The player's recovery items, one row for each, with when each expires.
class HomPowerItemListPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::vector<Ref<const ::useritem::UserItemExpireInfo>>& items);

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Node> content;
    Ref<HomPowerItemListItem> listItem;
    Ref<Text> emptyText;
};

} // namespace Verant::Pomlet
