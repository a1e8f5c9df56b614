#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace master {
class ClientItemMst;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ItemRaritySpriteHolder;
class Q7Button;
class Q7Image;
class Q7Toggle;

/// The overlay of the older calendars: the attention text and the toggles that keep the calendar from opening by
/// itself again. The back key does nothing here.
class LoginBonusLayer final : public AbstractSubLayer {
public:
    /// The colours are red, green, blue and alpha of 0 to 255. The toggles take their state before the callback is
    /// kept, so setting up reports nothing to the new callback.
    void Setup(const std::string& attentionText, std::uint32_t attentionColor, std::uint32_t toggleTextColor,
               Callback<void(bool)> onHide, bool isHide, bool isAdvent, bool attentionIsActive);
    void Describe(Fields& fields) override;

    /// A colour as four bytes, red first.
    static std::uint32_t ToRgba32(const Color& color);
    static Color FromRgba32(std::uint32_t rgba);

protected:
    void OnCreate() override;
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }

private:
    Ref<Text> attentionLabel;
    Ref<Q7Toggle> hideToggle;
    Ref<Q7Toggle> hideToggleAdvent;
    Ref<Text> toggleLabelAdvent;
    Callback<void(bool)> OnHideEvent;
};

/// The data of one row of a day's contents.
struct LoginBonusGroupItemInfo {
    Ref<const ::master::ClientItemMst> master;
    int amount = 0;
};

/// One item of a day's box: its picture, rank, kind, name and amount; a tap opens its detail.
class LoginBonusGroupListItem final : public UiComponent {
public:
    void Setup(const ::master::ClientItemMst& item, int amount, Callback<void(const std::string&)> onSelect, bool last);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> button;
    Ref<Q7Image> thumb;
    Ref<Q7Image> rareIcon;
    Ref<Text> itemTypeText;
    Ref<Text> itemNameLabel;
    Ref<Text> amountLabel;
    Ref<Node> separator;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    std::string currentId;
    Callback<void(const std::string&)> onSelectItem;
};

/// What a day's box of the older calendars holds, titled with its day.
class LoginBonusGroupListLayer final : public ScalePopupLayer {
public:
    void Setup(int day, const std::vector<LoginBonusGroupItemInfo>& items, Callback<void(const std::string&)> onSelect);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }

private:
    Ref<LoginBonusGroupListItem> CreateCell(const LoginBonusGroupItemInfo& item,
                                            Callback<void(const std::string&)> onSelect, bool last);

    Ref<LoginBonusGroupListItem> itemTemplate;
    Ref<Text> title;
    Ref<RectTransform> itemRoot;
    Ref<Q7Button> closeButton;
};

} // namespace Verant::Pomlet
