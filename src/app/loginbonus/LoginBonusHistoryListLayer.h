#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace loginbonus {
class MasterLogboInfo;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// One login bonus of the history list: its name and the button that shows its calendar.
class LoginBonusHistoryListItem : public UiComponent {
public:
    void Setup(const ::loginbonus::MasterLogboInfo& loginBonus, Callback<void(const std::string&)> onTap);
    void Describe(Fields& fields) override;

private:
    Ref<Text> titleLabel;
    Ref<Q7Button> showButton;
};

/// The login bonuses the player is taking part in now, each of which opens its calendar's history.
class LoginBonusHistoryListLayer : public BottomSheetLayer {
public:
    /// In the order given; an empty list shows that there is none.
    void Setup(const std::vector<Ref<const ::loginbonus::MasterLogboInfo>>& loginBonuses,
               Callback<void(const std::string&)> onTap);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Node> noItemObject;
    Ref<RectTransform> contentTransform;
    Ref<LoginBonusHistoryListItem> itemTemplate;
};

} // namespace Verant::Pomlet
