#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "luckyjumbo/luckyjumbo.pb.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class LuckyJumboMyTicketsListLayout;
class Q7Button;

/// The player's tickets of this term, newest first, with how many are held of how many one may hold.
class LuckyJumboViewMyTicketsLayer final : public AbstractSubLayer {
public:
    /// `maxNum` 0 or less for no limit.
    void Setup(std::vector<::luckyjumbo::TicketInfo> source, int maxNum, bool isReceived);
    void AddList(const std::vector<::luckyjumbo::TicketInfo>& additionalSource);

    /// "所持数:12/50", or without the limit when there is none.
    static std::string OwnText(int count, int maxNum);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<LuckyJumboMyTicketsListLayout> layout;
    Ref<Text> ownText;
};

} // namespace Verant::Pomlet
