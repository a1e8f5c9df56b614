#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/ui/UiComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// One good of the shop's list: its picture, name, price, and the stock or the player's limit.
class DeroverShopGoodsRow final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Show(const DeroverShopItemData& item, const std::string& name);
    const std::string& ProductId() const { return productId; }

    /// The stock's line: how many are left, "sold out", or nothing for a good without limit.
    static std::string GetStockText(const DeroverShopItemData& item);

private:
    Ref<Q7Image> itemThumb;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> priceText;
    Ref<Engine::Text> stockText;
    Ref<Engine::Text> limitText;
    Ref<Node> newBadge;
    Ref<Node> soldOutCover;
    std::string productId;
    std::string shownThumb;
};

/// The street shop's main screen: the shop's name and term, and its goods with what is left of each. It shows what
/// the handler gives it; the close button and the back key leave the shop.
class DeroverShopLayer final : public AbstractSubLayer {
public:
    using ItemNameOf = std::function<std::string(const std::string&)>;

    void Describe(Fields& fields) override;
    void Setup(const StreetShopDetail& detail, ItemNameOf nameOf, Callback<> onClose);
    /// Shows the goods anew after a stock poll.
    void UpdateStock(const StreetShopDetail& detail);
    void OnBack(BackReason reason) override;

    /// The term's line, in the device's time.
    static std::string GetTermText(std::int64_t endAt);

protected:
    Task<> OnOpen() override;

private:
    void Close();

    Ref<Engine::Text> shopNameText;
    Ref<Engine::Text> termText;
    Ref<Engine::Text> emptyText;
    Ref<Node> goodsParent;
    Ref<DeroverShopGoodsRow> goodsRow;
    Ref<Q7Button> closeButton;
    std::vector<Ref<DeroverShopGoodsRow>> rows;
    ItemNameOf nameOf;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
