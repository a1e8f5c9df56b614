#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/ExternalUrl.h"
#include "app/giftcatalog/GiftCatalogDefines.h"
#include "bourse/bourse.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace item_enum {
enum ItemCategory : int;
}

namespace Verant::Pomlet {

class FruitMultiSelectionLayer;
class FruitSelectionLayer;
class GiftCatalogLayer;
class GlobalTelopBar;
struct ItemCountRow;

/// The gift catalogue: lot tickets of three grades, won in the gacha, exchanged for goods sent to the gift box, for
/// entries into prize draws, or for fruits of the player's choice. It loads one exchange's catalogue, opens the
/// catalogue and the fruit selections, checks nothing the server does not, sends the exchange and tells the result,
/// and keeps the player's order of the fruit lists.
///
/// The home island and the shop each keep one. A reply that comes after the catalogue closed changes nothing: it
/// closes what its flow would have used.
class GiftCatalogHandler final : public AbstractHandler {
public:
    using Fruits = std::vector<::bourse::FruitData>;

    explicit GiftCatalogHandler(IAppHandlers& handlers);

    /// The catalogue of the exchange id, empty for the current one; with `openFruit` it goes on to its fruit selection.
    void OpenGiftCatalog(std::string bourseId, Callback<> onClose, bool openFruit);
    /// The catalogue, and the fruit selection of several orders with the fruits already picked, as a link brings it.
    void OpenGiftCatalogWithFruitMulti(std::string bourseId, int numberOfOrders, std::vector<std::string> fruitIds);
    Task<> Unload();

private:
    // The catalogue.
    Task<> UpdateGiftCatalogList(bool openFruit, bool openMulti);
    Task<Ref<const ::bourse::GetCatalogListReply>> GetCatalogList();
    Task<> OpenGiftCatalogConfirmPopupLayer(::bourse::BourseProductDetail product,
                                            std::optional<::bourse::FruitData> fruit);
    Task<> OnExchange(::bourse::BourseProductDetail product, std::int64_t numberOfOrders, Fruits fruits);
    Task<Ref<const ::bourse::ExchangeScoreForProductResponse>>
    ExchangeScoreForProduct(::bourse::BourseProductDetail product, std::int64_t numberOfOrders, Fruits fruits);
    Task<> OnExchangeError(std::string message);
    Task<> OpenWebViewPopup(ExternalUrlPage page);
    void OnClose();
    ::item_enum::ItemCategory GetItemCategory(const std::string& itemId) const;
    std::int64_t TicketsOf(::score_enum::UserScoreType grade) const;
    void CloseScreens(bool catalogue, bool single, bool multi);

    // The fruit selections.
    Task<Ref<const ::bourse::FruitSelectionResponse>> GetFruitSelectionList();
    Task<> OpenFruitSelectionLayer(::bourse::BourseProductDetail product);
    Task<> UpdateFruitsList();
    void OnSelectFruit(const std::string& itemId);
    void OnDeleteFruit(int index);
    void ShowPicks();
    Task<> OnFruitMultiExchange();
    void OnTapItem(const ItemCountRow& row);
    Task<> OpenSortPopupLayer(bool multi);
    Task<> OnSelectSortSetting(GiftCatalogDefines::FruitSelectionFilterSetting setting);
    void OnSelectMultiFruitSortSetting(GiftCatalogDefines::FruitSelectionFilterSetting setting);
    void OpenRecipe(bool multi);
    int SelectCount(const std::string& itemId) const;
    bool IsLimit() const;
    void BringTelopBarFront();

    Weak<GiftCatalogLayer> giftCatalogLayer;
    Weak<FruitSelectionLayer> fruitSelectionLayer;
    Weak<FruitMultiSelectionLayer> fruitMultiSelectionLayer;
    Weak<GlobalTelopBar> telopBar;
    std::string bourseId;
    std::int64_t numberOfOrders = 0;
    int orderUnit = 1;
    std::vector<std::string> selectFruits;
    GiftCatalogDefines::FruitSelectionFilterSetting filterSetting;
    std::vector<::bourse::ScoreDesc> score;
    Callback<> onClose;
    bool unLoaded = false;
    std::optional<::bourse::BourseProductDetail> currentBourseProductDetail;
};

} // namespace Verant::Pomlet
