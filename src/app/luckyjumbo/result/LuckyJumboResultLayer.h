#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "luckyjumbo/luckyjumbo.pb.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ISoundHandler;
class LuckyJumboMyTicketsListLayout;
class LuckyJumboResultAnimation;
class Q7Button;
class TextBalloon;

/// One official row of the results: the prize, its winning digits in full width, and how many lots can win it.
class LuckyJumboResultNumberItem final : public UiComponent {
public:
    /// The width of one digit of a winning number, by which higher prizes' frames widen.
    static constexpr float OneNumberWidth = 33;

    void Setup(int prize, const std::string& winningNum, int amount);
    void ShowStamp();
    /// Widens the spacer by `diff`, so that the rows line up.
    void SetAdjusterSize(float diff);
    float IndexNumSize() const;
    int Prize() const { return prize; }

    void Describe(Fields& fields) override;

private:
    Ref<Node> stampAnim;
    Ref<Text> indexNumText;
    Ref<Text> indexText;
    Ref<Text> winningNumText;
    Ref<Text> amountText;
    Ref<RectTransform> numberFrame;
    Ref<RectTransform> spacer;
    int prize = 0;
    float baseFrameWidth = -1;
};

/// The lottery's results: the official rows, and while the prizes wait, the draw of the player's tickets; once they
/// are received, the winning tickets, or a notice that none won.
class LuckyJumboResultLayer final : public AbstractSubLayer {
public:
    void Setup(Callback<> onReceivePrize, std::vector<::luckyjumbo::WinningInfo> officialResultInfo,
               std::vector<::luckyjumbo::TicketInfo> source, bool isReceived, ISoundHandler* soundHandler);
    /// Stamps the official row of a prize; nothing without one.
    void PlayStampAnim(int prize);

    const std::vector<Ref<LuckyJumboResultNumberItem>>& ResultInfoItems() const { return resultInfoItems; }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Task<> SetUpOfficialResultInfo(std::vector<::luckyjumbo::WinningInfo> officialResultInfo);

    Ref<Node> layer;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> receiveButton;
    Ref<Q7Button> receiveDisableButton;
    Ref<Node> officialResultInfoParent;
    Ref<LuckyJumboResultNumberItem> officialResultInfoTemplate;
    Ref<LuckyJumboResultAnimation> resultAnimation;
    Ref<Node> ticketListParent;
    Ref<Node> noTicketObj;
    Ref<Node> noPrizeObj;
    Ref<TextBalloon> balloon;
    Ref<LuckyJumboMyTicketsListLayout> layout;
    std::vector<Ref<LuckyJumboResultNumberItem>> resultInfoItems;
    Callback<> onReceivePrize;
};

} // namespace Verant::Pomlet
