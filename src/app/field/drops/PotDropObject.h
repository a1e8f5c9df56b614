#pragma once

#include "app/field/PotCellObject.h"
#include "engine/animation/Ease.h"
#include "engine/async/Cancellation.h"

#include <vector>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Verant::Pomlet {

class ItemIconSprite;

/// Coins that spring out of the tree and vanish, feed that lies where a creature eats, and what a tap collects.
class PotDropObject final : public PotCellObject {
public:
    /// In front of everything on the island.
    static constexpr int ForemostOrderInLayer = 30000;

    void Describe(Fields& fields) override;

    void Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order) override;
    void SetupGp(std::string layer, int order);
    /// A coin out of the tree; it goes by itself when it has shown.
    void PlayGpDropAnimation(Vec3 treePosition);
    void PlayGetAnimation(Callback<> onComplete);
    void SetupFeedingObject(Vec3 position);

private:
    void ApplyOrder(int order);

    Ref<SpriteRenderer> spriteRenderer;
    Ref<ItemIconSprite> itemIconSprite;
    float fadeDuration = 0.2f;
    std::vector<Ref<Sprite>> gpSprites;
    Vec2 dropPositionMin{-2, 9};
    Vec2 dropPositionMax{2, 12};
    float dropDistanceMin = 2;
    float dropDistanceMax = 4;
    Ease dropEase = Ease::InOutSine;
    float dropDuration = 0.5f;
    float risingDistance = 3;
    Ease risingEase = Ease::InOutSine;
    float risingDuration = 0.5f;
};

/// A tree's extra reward that turned into a ticket or coins: it falls, lies on the island, and on a tap jumps and shows
/// what it became.
class PotDropChangeTicketObject final : public PotCellObject {
public:
    static constexpr std::string_view DropChangeTicket = "0000-2-1-GT";
    static constexpr std::string_view DropChangeGp = "0000-1-1-CH";

    void Describe(Fields& fields) override;

    void Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order) override;
    /// What the reward became: an item, or coins or a ticket when it names none.
    void SetupAfterSprite(::item_type_enum::ItemType type, const std::string& id);
    /// Ends with the cancellation when an icon never comes; `onComplete` runs when it has landed.
    Task<> PlayDropAnimation(Vec3 treePosition, Callback<> onComplete, CancellationToken cancellation);
    void PlayGetAnimation(Callback<> onComplete);
    void PlayChangeTicketAnimation(Callback<> onComplete);

protected:
    void OnCreate() override;

private:
    void ApplyOrder(int order);

    Ref<Node> owner;
    Ref<SpriteRenderer> beforeItemSpriteRenderer;
    Ref<ItemIconSprite> beforeItemIconSprite;
    Ref<SpriteRenderer> ticketItemSpriteRenderer;
    Ref<ItemIconSprite> ticketItemIconSprite;
    Ref<Node> ticketChangeEff;
    Vec2 dropPositionMin{-2, 9};
    Vec2 dropPositionMax{2, 12};
    float dropDistanceMin = 2;
    float dropDistanceMax = 4;
    float upDistance = 3;
    float upTime = 0.5f;
    float upScaleMax = 1.5f;
    float upScaleMaxTime = 0.2f;
    float upScaleMin = 0.75f;
    float upScaleMinTime = 0.3f;
    float changeScaleMax = 1.5f;
    float changeScaleTime = 0.3f;
    float changeFadeWait = 1.0f;
};

} // namespace Verant::Pomlet
