#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>

namespace Engine {
class Text;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

class ISoundHandler;
class Q7Button;
class Q7Image;
class Q7RawImage;
struct UserItemData;

/// Shows a reward's picture: the coin of GP or dd for a currency, which has no thumbnail, else the item's thumbnail.
void ShowRewardPicture(Q7Image& image, Node& gpSprite, Node& vereraSprite, const std::string& itemId, int itemType,
                       bool large);

/// The detail of a quest's reward: its picture, name and description.
class QuestItemDetailLayer : public AbstractSubLayer {
public:
    void Setup(const ::master::ClientItemMst& item);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Text> itemNameText;
    Ref<Q7Image> itemThumb;
    Ref<Node> gpSprite;
    Ref<Node> vereraSprite;
    Ref<Text> descriptionText;
    Ref<Q7Button> closeButton;
};

/// One item just received, with a sound by its rarity. Closing tells the caller at once, so that the next can come.
class QuestRewardGetLayer : public AbstractSubLayer {
public:
    void Setup(const UserItemData& item, ISoundHandler& soundHandler, Callback<> onClose);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Image> itemThumb;
    Ref<Node> gpSprite;
    Ref<Node> vereraSprite;
    Ref<Text> itemNameText;
    Ref<Text> itemCountText;
    Ref<Text> descriptionText;
    Ref<Q7Button> okButton;
    Callback<> onClose;
};

/// The player's record of lab work: how many were done and what they earned.
class QuestMypageLayer : public AbstractSubLayer {
public:
    void Setup(const std::string& homName, const std::string& homThumbUrl, int clearedCount, int earnedGp,
               int earnedDd);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7RawImage> homImage;
    Ref<Text> nameText;
    Ref<Text> partTimeJobCountText;
    Ref<Text> totalGpText;
    Ref<Text> totalDdText;
};

} // namespace Verant::Pomlet
