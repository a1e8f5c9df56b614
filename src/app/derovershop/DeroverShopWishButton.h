#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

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
/// moved by the player's own change since.
class DeroverShopWishButtonModel {
public:
    DeroverShopWishButtonModel(bool isWish, int wishCount)
        : IsWish(isWish), baseWithStatus(isWish), wishCount(wishCount)
    {}

    void SetWish(bool wish) { IsWish = wish; }
    int GetWishListCount() const;
    std::string GetWishListUpdateText() const;

    bool IsWish;

private:
    bool baseWithStatus;
    int wishCount;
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
    IUserModel* userModel = nullptr;
    ILayerHandler* layers = nullptr;
    Weak<IDeroverShopWishUpdateHandler> wishUpdateHandler;
    std::string itemId;
    DeroverShopWishButtonModel model{false, 0};
};

} // namespace Verant::Pomlet
