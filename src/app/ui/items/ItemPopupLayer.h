#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/ui/items/ItemInfo.h"

#include <string>

namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum
namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ISoundHandler;
class ItemCategorySpriteHolder;
class ItemCell;
class Q7Button;
struct UserItemData;

/// Announces one item that the player has just received, with a sound that rises with its rarity. Closing it, in any
/// way, runs the caller's finish callback once.
///
///     const auto popup = co_await LayerHandler().AddLayerAsync<ItemPopupLayer>(LayerType::Front,
///                                                                              SubLayerType::ItemPopupLayer);
///     popup->Setup("ゲット！", {}, received, &Sound(), {this, [this] { ShowNext(); }});
class ItemPopupLayer : public ScalePopupLayer {
public:
    /// `sound` may be null.
    void Setup(const std::string& title, const std::string& message, const UserItemData& item, ISoundHandler* sound,
               Callback<> onFinish);
    void SetCategory(::item_enum::ItemCategory category);
    void SetItemType(int itemType);
    void PlaySe(::item_enum::ItemRarity rarity);

    void Describe(Fields& fields) override;

protected:
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<ItemCell> itemCell;
    Ref<Text> titleText;
    Ref<Node> messageObject;
    Ref<Text> messageText;
    Ref<Q7Button> closeButton;
    Ref<Text> itemNameText;
    Ref<Text> itemCountText;
    Ref<Image> categoryIcon;
    Ref<Text> itemTypeText;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Callback<> onFinish;
    ISoundHandler* soundHandler = nullptr;
};

} // namespace Verant::Pomlet
