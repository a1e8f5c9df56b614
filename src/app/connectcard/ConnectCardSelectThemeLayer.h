#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/gacha/guarantee/GuaranteeGachaLayer.h"
#include "engine/core/DateTime.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace connectcard {
class GachaThemeSummary;
}
namespace Engine {
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class GachaChatBalloon;
class GachaChatDefine;
class Q7Button;
class Q7RawImage;

/// A gacha theme that a connect card may take an item from.
struct ConnectCardThemeItemData {
    explicit ConnectCardThemeItemData(const ::connectcard::GachaThemeSummary& summary);

    int Id = 0;
    std::string Title;
    std::string Text;
    std::string ImageUrl;
    /// Local dates; unset ones are the earliest date-time.
    DateTime StartDate;
    DateTime EndDate;
};

/// One theme of the list: its picture, title, text and end, and a frame while chosen.
class ConnectCardThemeItem final : public UiComponent {
public:
    void Setup(const ConnectCardThemeItemData& data, Callback<void(int)> onSelectItem);
    void UpdateData();
    void UpdateSelect(int themeId);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> rawImage;
    Ref<Text> title;
    Ref<Text> text;
    Ref<Text> endDate;
    Ref<Node> selectFrame;
    Callback<void(int)> onSelectItem;
    std::optional<ConnectCardThemeItemData> itemData;
};

/// The candidate themes, first on top.
class ConnectCardThemeListLayout final : public UiComponent {
public:
    void Setup(const std::vector<ConnectCardThemeItemData>& items, Callback<void(int)> onSelect);
    void SetItem(const std::vector<ConnectCardThemeItemData>& items);
    void UpdateSelect(int themeId);

    void Describe(Fields& fields) override;

private:
    Ref<ConnectCardThemeItem> itemTemplate;
    Ref<ScrollView> scrollRect;
    std::vector<Ref<ConnectCardThemeItem>> currentThemeItems;
    Callback<void(int)> onSelect;
};

/// Where a connect card's theme is chosen, with zezジャ's balloon, which stays up under the item picker too. It only
/// reports taps: the connect card's handler decides what follows and what zezジャ says.
class ConnectCardSelectThemeLayer final : public AbstractSubLayer {
public:
    void Setup(ChatStatus status, const std::vector<ConnectCardThemeItemData>& items, Callback<void(int)> onSelectTheme,
               Callback<void(ChatStatus)> onSubmit);
    void UpdateSelect(int themeId);
    /// The line of the stage; the server's own words as they came.
    void PlayChat(ChatStatus status);
    void PlayChat(const std::string& text);
    void OnSubmit();

    /// The definition's line for a stage of the chat.
    static const std::string& ChatLine(const GachaChatDefine& define, ChatStatus status);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<GachaChatDefine> gachaChatDefine;
    Ref<RectTransform> bottomBg;
    Ref<RectTransform> footerBg;
    Ref<GachaChatBalloon> balloon;
    Ref<ConnectCardThemeListLayout> layout;
    Ref<Q7Button> selectButton;
    Callback<void(ChatStatus)> onSubmit;
    ChatStatus chatStatus = ChatStatus::Select;
};

} // namespace Verant::Pomlet
