#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ILayerHandler;
class IUserModel;
class Q7Button;

/// Told that another button for the same item changed its wish.
class IDeroverShopWishUpdateHandler {
public:
    virtual ~IDeroverShopWishUpdateHandler() = default;
    virtual void OnUpdateWish(bool isWish) = 0;
};

/// What a wish button shows: whether the item is wished, and how many players wish for it as the caller knew it,
/// moved by the player's own change since. It sends the player's change to the wish list.
class DeroverShopWishButtonModel {
public:
    /// The item is wished as the player's wish list says now.
    DeroverShopWishButtonModel(IUserModel& userModel, std::string itemId, int wishCount);

    void SetWish(bool wish) { IsWish = wish; }
    int GetWishListCount() const;
    std::string GetWishListUpdateText() const;
    /// Puts the item on the wish list, or takes it off; true once the list has it so, and the model with it.
    Task<bool> UpdateWish(bool isWish);

    bool IsWish = false;

private:
    static Task<bool> ChangeWish(Ref<IUserModel> user, std::string itemId, bool isWish);

    IUserModel* userModel;
    std::string itemId;
    bool baseWithStatus = false;
    int wishCount = 0;
};

/// Puts a good of the shop on the player's wish list or takes it off, and tells a linked button.
class DeroverShopWishButton final : public UiComponent, public IDeroverShopWishUpdateHandler {
public:
    void Describe(Fields& fields) override;
    void Init(IUserModel& userModel, ILayerHandler& layers, std::string itemId, int wishCount);
    void SetWishUpdateHandler(Weak<IDeroverShopWishUpdateHandler> handler) { wishUpdateHandler = std::move(handler); }
    void OnUpdateWish(bool isWish) override;
    void UpdateView();

private:
    Task<> OnClick();

    Ref<Q7Button> button;
    Ref<Node> wishedMark;
    Ref<Engine::Text> countText;
    ILayerHandler* layers = nullptr;
    Weak<IDeroverShopWishUpdateHandler> wishUpdateHandler;
    std::optional<DeroverShopWishButtonModel> model;
};

} // namespace Verant::Pomlet
