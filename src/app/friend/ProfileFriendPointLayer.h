#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "engine/core/Color.h"

#include <string>

namespace Engine {
class Text;
}
namespace friend_ {
class FriendPoint;
}
namespace friend_enum {
enum FriendPointRank : int;
}

namespace Verant::Pomlet {

class FriendPointRankIconSpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// The friend points that a friend earned with the player over the counted days, by kind and in all, beside the
/// bands of the ranks, the friend's own band lit.
class ProfileFriendPointLayer final : public ScalePopupLayer {
public:
    static constexpr Color RankOnColor{248 / 255.f, 239 / 255.f, 221 / 255.f, 1.f};

    struct Info {
        std::string HomName;
        std::string HomThum;
        std::string PomletThum;
        ::friend_enum::FriendPointRank FriendPointRank{};
        int WaterHarvest = 0;
        int Gift = 0;
        int Bbs = 0;
    };

    void Setup(const Info& info, int minNormal, int minRegular, int minLoyal, int aggregateDays);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> backButton;
    Ref<Text> nameLabel;
    Ref<Q7RawImage> homThumb;
    Ref<Q7RawImage> pomletThumb;
    /// The ring on the avatar that holds the creature's picture.
    Ref<Node> pomletThumbFrame;
    Ref<FriendPointRankIconSpriteHolder> friendRankSpriteHolder;
    Ref<Q7Image> friendIcon;
    Ref<Text> waterPointLabel;
    Ref<Text> notePointLabel;
    Ref<Text> giftPointLabel;
    Ref<Text> totalPointLabel;
    Ref<Text> aggregateExplainText;
    Ref<Text> loyalLabel;
    Ref<Text> regularLabel;
    Ref<Text> normalLabel;
    Ref<Q7Image> loyalBg;
    Ref<Q7Image> regularBg;
    Ref<Q7Image> normalBg;
};

} // namespace Verant::Pomlet
