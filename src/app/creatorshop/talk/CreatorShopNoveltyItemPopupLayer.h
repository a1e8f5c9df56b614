#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "engine/ui/UiComponent.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace streetstore {
class ReceiveNoveltyReply;
} // namespace streetstore

namespace Verant::Pomlet {

class CreatorShopHandler;
class ItemCategorySpriteHolder;
class ItemMasterRepository;
class ItemRaritySpriteHolder;
class Q7Button;
class Q7Image;

/// The souvenir's item as the popup shows it, from the item master.
struct CreatorShopNoveltyItemModel {
    std::string ItemId;
    std::string Name;
    ::item_type_enum::ItemType Type{};
    ::item_enum::ItemCategory Category{};
    ::item_enum::ItemRarity Rarity{};
    ::item_enum::ItemAttribute Attribute{};
    std::string Description;
    std::string ItemTypeName;

    /// None for an item that the master lacks.
    static std::optional<CreatorShopNoveltyItemModel> Create(const ItemMasterRepository& items, const std::string& id);
};

/// The souvenir's picture, name, marks, kind and words.
class CreatorShopNoveltyItemView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const ItemMasterRepository& items, const std::string& itemId);
    const std::optional<CreatorShopNoveltyItemModel>& Model() const { return model; }

private:
    void SetThumbnail();
    void SetItemInfo();

    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> itemName;
    Ref<Engine::Text> description;
    Ref<Engine::Image> rarityIcon;
    Ref<Engine::Image> categoryIcon;
    Ref<Engine::Text> itemTypeText;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    std::string itemId;
    std::optional<CreatorShopNoveltyItemModel> model;
};

/// The creator's souvenir for a frequent buyer: the item, its name and words, on the ground of the creator's item
/// sheets. Its button claims it into the present box, however the popup is left. A claim that the server refuses
/// closes the popup all the same, the souvenir left unreceived, so that the talk goes on; the back key does nothing.
class CreatorShopNoveltyItemPopupLayer final : public AbstractSubLayer, public IDeroverShopItemDetailClose {
public:
    void Describe(Fields& fields) override;
    static Task<Ref<CreatorShopNoveltyItemPopupLayer>> Open(CreatorShopHandler& handler, Callback<> onClose);
    const Ref<CreatorShopNoveltyItemView>& ItemView() const { return itemView; }
    /// Claims the souvenir.
    void Close(DeroverShopItemDetailLayer::CloseType type) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnBack(BackReason /*reason*/) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void Init(CreatorShopHandler& handler, Callback<> onClose);
    Task<> ReceiveNovelty();
    /// The server's reply, or none when the call failed.
    Task<std::optional<::streetstore::ReceiveNoveltyReply>> RequestNoveltyReceive();

    Ref<CreatorShopItemDetailUIController> uiController;
    Ref<CreatorShopNoveltyItemView> itemView;
    Weak<CreatorShopHandler> handler;
    Callback<> onClose;
    bool claiming = false;
};

} // namespace Verant::Pomlet
