/*
 * Shows the candidate themes as rows cloned from a template, with a balloon for the chat above
 * them. Theme summaries from the server become plain item data, which the list layout turns into
 * rows. A tap on a row passes its theme id through the list to the owner, which answers with
 * UpdateSelect; that moves the frame and enables the button. Submitting returns the status given
 * to Setup, not the theme id, since the owner has that already.
 */
#include "app/connectcard/ConnectCardSelectThemeLayer.h"

#include "app/core/TimeUtility.h"
#include "app/gacha/guarantee/GachaChatDefine.h"
#include "app/shop/top/ShopTitles.h"
#include "app/shopmodel/ShopDates.h"
#include "app/ui/widgets/GachaChatBalloon.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "connectcard/connectcard.pb.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ConnectCardThemeItem);
REGISTER_COMPONENT(ConnectCardThemeListLayout);
REGISTER_COMPONENT(ConnectCardSelectThemeLayer);

// Copies what the rows need, so the list does not depend on the reply's lifetime. The times are
// turned into local dates here, once.
ConnectCardThemeItemData::ConnectCardThemeItemData(const ::connectcard::GachaThemeSummary& summary)
    : Id(summary.gacha_theme_id()),
      Title(summary.title()),
      Text(summary.text()),
      ImageUrl(summary.image_url()),
      StartDate(ShopLocalDate(summary.start_time())),
      EndDate(ShopLocalDate(summary.end_time()))
{}

void ConnectCardThemeItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, rawImage, title, text, endDate, selectFrame);
}

void ConnectCardThemeItem::OnCreate()
{
    UiComponent::OnCreate();
    // The click is bound once at creation, while the data comes later with Setup; a tap before
    // that does nothing.
    button->OnClick(this, [this] {
        if (itemData)
            onSelectItem(itemData->Id);
    });
}

void ConnectCardThemeItem::Setup(const ConnectCardThemeItemData& data, Callback<void(int)> select)
{
    itemData = data;
    onSelectItem = std::move(select);
    selectFrame->SetActive(false);
    UpdateData();
}

// Needs itemData to be set, which Setup does just before calling it.
void ConnectCardThemeItem::UpdateData()
{
    // The remote-image cache loads only http and https addresses.
    rawImage->SetTextureAsync(itemData->ImageUrl);
    title->SetText(ShopEntryTitle(itemData->Title));
    text->SetText(itemData->Text);
    // A theme with an end shows the mark followed by the date; one without an end shows an empty
    // text, which also clears what stood there.
    endDate->SetText(IsShopDateSet(itemData->EndDate)
                         ? "～" + TimeUtility::ToPomletDateTimeShortString(itemData->EndDate)
                         : std::string());
}

void ConnectCardThemeItem::UpdateSelect(int themeId)
{
    // Each row compares its own id, so one call both frames the chosen theme and clears the
    // others.
    selectFrame->SetActive(itemData && itemData->Id == themeId);
}

void ConnectCardThemeListLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemTemplate, scrollRect);
}

void ConnectCardThemeListLayout::Setup(const std::vector<ConnectCardThemeItemData>& items, Callback<void(int)> select)
{
    onSelect = std::move(select);
    // The template only serves for cloning and stays hidden; each clone is switched on after it
    // has been filled.
    itemTemplate->SetActive(false);
    SetItem(items);
}

void ConnectCardThemeListLayout::SetItem(const std::vector<ConnectCardThemeItemData>& items)
{
    // The old rows' nodes are destroyed before the references are dropped, so a second call
    // replaces the list instead of adding to it.
    for (const Ref<ConnectCardThemeItem>& row : currentThemeItems)
        row->GetNode().Destroy();
    currentThemeItems.clear();
    if (items.empty())
        return;
    scrollRect->SetOffset({0, 0});
    const Ref<Node> content(&scrollRect->Content()->GetNode());
    // Placed from the last, each at the front: the first theme stands on top, ahead of anything else in the list.
    for (auto data = items.rbegin(); data != items.rend(); ++data) {
        // With themes A, B and C, C is placed first, then B in front of it, then A, which gives A,
        // B, C. Inserting at the beginning keeps currentThemeItems in the same order.
        const Ref<ConnectCardThemeItem> row = Instantiate(itemTemplate, content);
        row->Setup(*data, onSelect);
        row->GetNode().SetAsFirstSibling();
        row->SetActive(true);
        currentThemeItems.insert(currentThemeItems.begin(), row);
    }
}

void ConnectCardThemeListLayout::UpdateSelect(int themeId)
{
    for (const Ref<ConnectCardThemeItem>& row : currentThemeItems)
        row->UpdateSelect(themeId);
}

void ConnectCardSelectThemeLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(gachaChatDefine, bottomBg, footerBg, balloon, layout, selectButton);
}

Task<> ConnectCardSelectThemeLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bottomBg);
    SafeAreaExpansionBottom(*footerBg);
    // The balloon stays hidden until the first PlayChat, which the owner calls a moment after
    // opening.
    balloon->SetActive(false);
    SetSwitchedOn(*selectButton, false);
    selectButton->OnClick(this, [this] { OnSubmit(); });
    co_await AbstractSubLayer::OnOpen();
}

void ConnectCardSelectThemeLayer::Setup(ChatStatus status, const std::vector<ConnectCardThemeItemData>& items,
                                        Callback<void(int)> onSelectTheme, Callback<void(ChatStatus)> submit)
{
    // Kept only to be handed back by OnSubmit; playing other lines meanwhile does not change it.
    chatStatus = status;
    onSubmit = std::move(submit);
    layout->Setup(items, std::move(onSelectTheme));
}

// Called for a theme the player has tapped, so from here on there is something to submit.
void ConnectCardSelectThemeLayer::UpdateSelect(int themeId)
{
    SetSwitchedOn(*selectButton, true);
    layout->UpdateSelect(themeId);
}

const std::string& ConnectCardSelectThemeLayer::ChatLine(const GachaChatDefine& define, ChatStatus status)
{
    switch (status) {
    case ChatStatus::Confirm:
        return define.itemSelectMessageSelected;
    case ChatStatus::FinalConfirm:
        return define.itemSelectMessageAfter;
    case ChatStatus::Reselect:
        return define.itemSelectMessageTakeYourTime;
    case ChatStatus::Error:
        return define.itemSelectMessagePleaseReselect;
    // The remaining statuses, Select among them, share the opening line.
    default:
        return define.itemSelectMessageConnectBefore;
    }
}

void ConnectCardSelectThemeLayer::PlayChat(ChatStatus status)
{
    balloon->SetActive(true);
    // The definition's line is localized first, whereas the overload for text shows its argument
    // unchanged.
    balloon->Setup(LocalizeChatLine(ChatLine(*gachaChatDefine, status)));
}

void ConnectCardSelectThemeLayer::PlayChat(const std::string& text)
{
    balloon->SetActive(true);
    balloon->Setup(text);
}

void ConnectCardSelectThemeLayer::OnSubmit()
{
    onSubmit(chatStatus);
}

} // namespace Verant::Pomlet
