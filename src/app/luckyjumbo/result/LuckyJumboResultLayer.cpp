/*
 * Shows the official prize rows and switches the screen between drawing the player's tickets and
 * listing them once received. Setup chooses the visible parts from two facts, whether there are
 * tickets and whether the prizes were received, and hands the tickets to the draw only while they
 * still wait. The draw calls back with a prize number, which PlayStampAnim matches to a row to
 * show its stamp. Rows are cloned from a hidden template and aligned one frame later, when their
 * text sizes can be measured.
 */
#include "app/luckyjumbo/result/LuckyJumboResultLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "app/luckyjumbo/result/LuckyJumboResultAnimation.h"
#include "app/luckyjumbo/tickets/LuckyJumboMyTicketsListLayout.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <numeric>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboResultNumberItem);
REGISTER_COMPONENT(LuckyJumboResultLayer);

namespace {

/// The prize below which a frame widens no more.
constexpr int LowestWidenedPrize = 5;

} // namespace

void LuckyJumboResultNumberItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(stampAnim, indexNumText, indexText, winningNumText, amountText, numberFrame, spacer);
}

// The stamp starts hidden and appears only through ShowStamp. The frame's own width is stored on
// the first call, with a negative value meaning not yet measured, so a repeated Setup widens from
// the original width and not from an already widened one.
void LuckyJumboResultNumberItem::Setup(int prizeNumber, const std::string& winningNum, int amount)
{
    stampAnim->SetActive(false);
    indexNumText->SetText(Localize(std::to_string(prizeNumber)));
    const Color colour = LuckyJumboDefine::GetPrizeColor(prizeNumber);
    indexText->SetColor(colour);
    indexNumText->SetColor(colour);
    prize = prizeNumber;
    winningNumText->SetText(LuckyJumboDefine::ToWinningString(winningNum));
    amountText->SetText(Localize("最大{0}本", FormatGrouped(amount)));
    if (baseFrameWidth < 0)
        baseFrameWidth = numberFrame->Width();
    // A first prize's frame is four digits wider than a fifth's; a rank past the fifth narrows none.
    const int widened = std::max(0, LowestWidenedPrize - prizeNumber);
    // With 33 per digit, prize 1 gets 4 * 33 = 132 extra, prize 4 gets 33, and prize 5 or 7 gets
    // none.
    numberFrame->SetWidth(baseFrameWidth + static_cast<float>(widened) * OneNumberWidth);
}

void LuckyJumboResultNumberItem::ShowStamp()
{
    stampAnim->SetActive(true);
}

void LuckyJumboResultNumberItem::SetAdjusterSize(float diff)
{
    // A negative diff narrows the spacer, but never below zero: a width of 3 with a diff of -5
    // ends at 0.
    spacer->SetWidth(std::max(0.0f, spacer->Width() + diff));
}

float LuckyJumboResultNumberItem::IndexNumSize() const
{
    return indexNumText->GetNode().Get<RectTransform>()->Size().x;
}

void LuckyJumboResultLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(layer, closeButton, receiveButton, receiveDisableButton, officialResultInfoParent,
           officialResultInfoTemplate, resultAnimation, ticketListParent, noTicketObj, noPrizeObj, balloon, layout);
}

Task<> LuckyJumboResultLayer::OnOpen()
{
    SafeAreaExpansionBottom(*layer->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] { Close(); });
    // The callback is looked up at the click, so a press before Setup has stored one does nothing.
    receiveButton->SetOnClick(this, [this] {
        if (onReceivePrize)
            onReceivePrize();
    });
    officialResultInfoTemplate->GetNode().SetActive(false);
    // This button still takes clicks while it stands for a finished receipt; a press opens the
    // balloon.
    receiveDisableButton->SetOnClick(this, [this] {
        balloon->GetNode().SetActive(true);
        balloon->Play();
    });
    co_await AbstractSubLayer::OnOpen();
}

Task<> LuckyJumboResultLayer::OnClose(CloseMode mode)
{
    resultAnimation->Close();
    co_await AbstractSubLayer::OnClose(mode);
}

void LuckyJumboResultLayer::Setup(Callback<> receive, std::vector<::luckyjumbo::WinningInfo> officialResultInfo,
                                  std::vector<::luckyjumbo::TicketInfo> source, bool isReceived,
                                  ISoundHandler* soundHandler)
{
    onReceivePrize = std::move(receive);
    const bool ownTicket = !source.empty();
    // all_of is true for an empty list, so ownTicket keeps a player without tickets from counting
    // as one whose tickets all lost. A prize number below 1 is a lost ticket.
    const bool noPrize =
        ownTicket && std::ranges::all_of(source, [](const auto& ticket) { return ticket.prize_number() < 1; });
    // The list has to read source here, before the draw's Setup at the end moves it away.
    if (isReceived)
        layout->Setup(source, true, true);
    SetUpOfficialResultInfo(std::move(officialResultInfo)).Forget();
    noTicketObj->SetActive(!ownTicket);
    noPrizeObj->SetActive(isReceived && noPrize);
    ticketListParent->SetActive(isReceived && !noPrize);
    resultAnimation->GetNode().SetActive(ownTicket && !isReceived);
    // Once received, only the disabled button stays: a second receipt would be refused.
    receiveButton->GetNode().SetActive(ownTicket && !isReceived);
    receiveDisableButton->GetNode().SetActive(isReceived);
    officialResultInfoParent->SetActive(true);
    if (ownTicket && !isReceived)
        resultAnimation->Setup(std::move(source), {this, [this](int prize) { PlayStampAnim(prize); }}, soundHandler);
}

Task<> LuckyJumboResultLayer::SetUpOfficialResultInfo(std::vector<::luckyjumbo::WinningInfo> officialResultInfo)
{
    resultInfoItems.clear();
    for (const auto& info : officialResultInfo) {
        const auto row = Instantiate(officialResultInfoTemplate, officialResultInfoParent);
        row->Setup(info.prize_number(), info.winning_number(), info.stock());
        row->GetNode().SetActive(true);
        resultInfoItems.push_back(row);
    }
    // Without rows there is nothing to align, and the average below would divide by zero.
    if (resultInfoItems.empty())
        co_return;
    // The texts have their sizes only after a frame.
    co_await DelayFrames(1, Lifetime());
    float total = 0;
    for (const auto& row : resultInfoItems)
        total += row->IndexNumSize();
    // Each spacer makes up its row's distance from the average: index texts 20 and 30 wide average
    // 25, so the first spacer grows by 5 and the second shrinks by 5.
    const float average = total / static_cast<float>(resultInfoItems.size());
    for (const auto& row : resultInfoItems)
        row->SetAdjusterSize(average - row->IndexNumSize());
}

void LuckyJumboResultLayer::PlayStampAnim(int prize)
{
    // The first row with this prize gets the stamp.
    const auto found =
        std::ranges::find_if(resultInfoItems, [prize](const auto& row) { return row->Prize() == prize; });
    if (found != resultInfoItems.end())
        (*found)->ShowStamp();
}

} // namespace Verant::Pomlet
