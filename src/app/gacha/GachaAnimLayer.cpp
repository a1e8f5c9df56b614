/*
 * Plays a gacha result by moving receiptRoot upwards step by step, then turns it into a scrollable
 * page. Setup stores the rows, builds the nodes and starts a chain in which the end of one step
 * starts the next: header, rows, footer, the ticket if there is one, then Finish. Positions are
 * running sums of paddings, row height and the two offsets, so the skip paths can work out the
 * same end points directly. currentIndex tells a skip which row to go on from, and the flags
 * isSkip, isSkipPygmyTicket, ticketAnimationStarted and finished decide what a press of the skip
 * button does.
 */
#include "app/gacha/GachaAnimLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/gacha/GachaReceiptItem.h"
#include "app/gacha/GachaReceiptPush.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(GachaAnimLayer);

namespace {

// DrawSymbols spells out the positions 0 to 4 in its pool and takes 2 as their middle, so a change
// of this count must reach both.
constexpr int SymbolCount = 5;
constexpr int MiddleSymbol = 2;
constexpr int TicketNumberLimit = 99999999;
/// Room below the receipt once it has become a page, so that its end can be scrolled clear of the thumbnails.
constexpr float PageExtraHeight = 800;
// Takes the place of the default endOffset of 30 when there is a ticket, so the footer stops 20
// units earlier.
constexpr float ticketEndOffset = 50;

// Without a table the present holder stays, so a skin may replace some sprite sets and leave the
// others.
template<typename Holder>
void Replace(Ref<Holder>& holder, const Ref<Template>& table)
{
    if (table)
        holder = table->Root<Holder>();
}

} // namespace

void GachaAnimLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, skipButton, receiptRoot, receiptItemRoot, gachaReceiptItem, headerSymbolRoot, headerSymbol, multiFront,
           singleFront, rarityRoot, rarityIcon, itemThumbRoot, itemThumb, singleItemThumb, ticketParent, ticketRect,
           pygmyTicketImg, pygmyTicketDate, scrollRect, scrollContent, gachaAnimRoot, dateText, ticketIdText, nameText,
           gachaReceiptRaritySmallSpriteHolder, gachaReceiptRarityLargeSpriteHolder, gachaReceiptSymbolSpriteHolder,
           gachaReceiptPygmyTicketSettings);
    // Only SetSkin uses these.
    OPTIONAL_FIELDS(bgColored, baseColored, itemBgColored, textColored, headerBarImageParent, headerEventImageParent,
                    rarelityIconBaseParent, endMessageParent, endBarCodeParent);
}

Task<> GachaAnimLayer::OnOpen()
{
    SafeAreaExpansion(*bg, ExpansionDirection::All);
    skipButton->OnClick(this, [this] { OnSkip(); });
    co_await AbstractSubLayer::OnOpen();
}

// Range leaves out its upper bound, so Range(3, 5) gives 3 or 4 crowns. A rarity outside the three
// cases gets none.
std::vector<GachaReceiptSymbolType> GachaAnimLayer::DrawSymbols(::item_enum::ItemRarity highest, Random& random)
{
    int crowns = 0;
    switch (highest) {
    case ::item_enum::NORMAL:
        crowns = random.Range(1, 4);
        break;
    case ::item_enum::RARE:
        crowns = random.Range(3, 5);
        break;
    case ::item_enum::SUPER_RARE:
        crowns = random.Range(3, 6);
        break;
    default:
        break;
    }
    std::vector<GachaReceiptSymbolType> symbols(SymbolCount, GachaReceiptSymbolType::Normal);
    std::vector<int> pool{0, 1, 2, 3, 4};
    // Taking each drawn position out of the pool keeps two crowns from landing on one place. If 2
    // is drawn first from {0, 1, 2, 3, 4}, the pool becomes {0, 1, 3, 4}, and drawing index 2
    // again picks position 3.
    for (int crown = 0; crown < crowns; ++crown) {
        const int at = random.Range(0, static_cast<int>(pool.size()));
        symbols[pool[at]] = GachaReceiptSymbolType::Crown;
        pool.erase(pool.begin() + at);
    }
    if (crowns == SymbolCount)
        symbols[MiddleSymbol] = GachaReceiptSymbolType::SuperCrown;
    return symbols;
}

// The number is drawn at random and has no link to the result; 1234 prints as 00001234.
std::string GachaAnimLayer::DrawTicketNumber(Random& random)
{
    return Format("{0:08}", random.Range(1, TicketNumberLimit));
}

void GachaAnimLayer::Setup(const std::string& homName, std::vector<std::vector<UserItemData>> rows,
                           const PygmyTicket& ticket, Callback<> finish, Callback<void(const std::string&)> tapItem,
                           ISoundHandler* sound, const PomletSkinSetting* skin)
{
    // Rows without an item would have nothing to print.
    std::erase_if(rows, [](const std::vector<UserItemData>& row) { return row.empty() || !row.front().Master; });
    itemDatas = std::move(rows);
    pygmyTicketData = ticket;
    onFinish = std::move(finish);
    onTapItem = std::move(tapItem);
    soundHandler = sound;
    // The skin comes before the building below, because symbols and rows take their sprites from
    // the holders it may replace.
    if (skin)
        SetSkin(*skin);

    currentIndex = 0;
    // These three measures feed every later target, for the normal show and for skips alike, so
    // they are taken before anything moves.
    headerPadding = receiptRoot->Padding().top;
    footerPadding = receiptRoot->Padding().bottom;
    itemHeight = gachaReceiptItem->Rectangle().Height();

    dateText->SetText(TimeUtility::ToPomletDateTimeString(TimeUtility::GetCurrentUnixTimestampMillis()));
    ticketIdText->SetText(DrawTicketNumber(Random::Shared()));
    // The avatar's name as the player typed it: a player's words, whose tags and places are only text.
    nameText->SetText(OthersText(homName));

    gachaReceiptItem->SetActive(false);
    rarityIcon->SetActive(false);
    itemThumb->SetActive(false);
    ticketParent->SetActive(false);

    // One slot per row, so both lists share the row's index. With a single row the rarity slot
    // stays null.
    rarityIcons.assign(itemDatas.size(), nullptr);
    itemThumbs.assign(itemDatas.size(), nullptr);
    isMulti = itemDatas.size() > 1;
    multiFront->SetActive(isMulti);
    singleFront->SetActive(!isMulti);

    // The maximum compares enum values, so it relies on better rarities having higher numbers. It
    // looks at all items of a row, though only the first is printed.
    auto highest = ::item_enum::ITEM_RARITY_NONE;
    for (const std::vector<UserItemData>& row : itemDatas)
        for (const UserItemData& item : row)
            if (item.Master)
                highest = std::max(highest, item.Master->rarity());

    headerSymbol->SetActive(false);
    // The header's target is counted from the current offset, so the receipt has to start at 0.
    receiptRoot->SetAnchoredPosition({0, 0});
    ClearEarlierRows();
    BuildHeaderSymbols(highest);
    BuildRows(onTapItem);
    if (pygmyTicketData.Active)
        ShowTicket();
    PlayHeaderAnimation();
}

// Removes what an earlier Setup built but spares the hidden originals, which are cloned again
// right after. Among the receipt's rows only nodes named "item..." go, the name BuildRows gives
// its clones.
void GachaAnimLayer::ClearEarlierRows()
{
    for (const Ref<Node>& row : receiptItemRoot->Children())
        if (row != Ref<Node>(&gachaReceiptItem->GetNode()) && row->Name().starts_with("item"))
            row->Destroy();
    for (const Ref<Node>& mark : rarityRoot->Children())
        if (mark != Ref<Node>(&rarityIcon->GetNode()))
            mark->Destroy();
    for (const Ref<Node>& thumbnail : itemThumbRoot->Children())
        if (thumbnail != Ref<Node>(&itemThumb->GetNode()))
            thumbnail->Destroy();
    for (const Ref<Node>& symbol : headerSymbolRoot->Children())
        if (symbol != Ref<Node>(&headerSymbol->GetNode()))
            symbol->Destroy();
}

void GachaAnimLayer::BuildHeaderSymbols(::item_enum::ItemRarity highest)
{
    for (const GachaReceiptSymbolType type : DrawSymbols(highest, Random::Shared())) {
        const Ref<Q7Image> symbol = Instantiate(headerSymbol, headerSymbolRoot);
        symbol->SetSprite(gachaReceiptSymbolSpriteHolder->Get(type));
        symbol->SetActive(true);
    }
}

void GachaAnimLayer::BuildRows(const Callback<void(const std::string&)>& tapItem)
{
    for (int row = 0; row < std::ssize(itemDatas); ++row) {
        const UserItemData& item = itemDatas[row].front();
        const Ref<GachaReceiptItem> line = Instantiate(gachaReceiptItem, receiptItemRoot);
        line->GetNode().SetName("item" + std::to_string(row));
        line->Setup(item, *gachaReceiptRarityLargeSpriteHolder, true);
        line->SetActive(true);
        // A lone reward uses the ready-made large thumbnail; several rewards each get a clone and
        // a rarity mark.
        Ref<GachaReceiptThumbnail> thumbnail = singleItemThumb;
        if (isMulti) {
            const Ref<GachaReceiptRarelity> mark = Instantiate(rarityIcon, rarityRoot);
            mark->Setup(item.Master->rarity(), *gachaReceiptRaritySmallSpriteHolder);
            mark->SetActive(true);
            rarityIcons[row] = mark;
            thumbnail = Instantiate(itemThumb, itemThumbRoot);
        }
        thumbnail->Setup(item, tapItem);
        // Details stay closed during the show; Finish opens them.
        thumbnail->SetEnableDetailButton(false);
        thumbnail->SetActive(true);
        itemThumbs[row] = thumbnail;
    }
}

// A type without settings keeps the layout's sprite and colour. This must run before the footer
// moves, since the footer's target reads endOffset.
void GachaAnimLayer::ShowTicket()
{
    if (const GachaReceiptPygmyTicketSettings::Item* settings =
            gachaReceiptPygmyTicketSettings->Get(static_cast<::item_type_enum::ItemType>(pygmyTicketData.Type))) {
        pygmyTicketImg->SetSprite(settings->sprite);
        pygmyTicketDate->SetColor(settings->color);
    }
    pygmyTicketDate->SetText(pygmyTicketData.EndDate);
    ticketParent->SetActive(true);
    endOffset = ticketEndOffset;
}

float GachaAnimLayer::Offset() const
{
    return receiptRoot->AnchoredPosition().y;
}

Tween GachaAnimLayer::MoveTo(float offset, float seconds) const
{
    return MoveReceipt(*receiptRoot, offset, seconds);
}

::item_enum::ItemRarity GachaAnimLayer::RarityOf(int row) const
{
    // Master needs no check here, as Setup has dropped the rows whose first item lacks one.
    return itemDatas[row].front().Master->rarity();
}

bool GachaAnimLayer::IsNew(int row) const
{
    return itemDatas[row].front().IsNew;
}

void GachaAnimLayer::PlaySe(SeType type) const
{
    if (soundHandler)
        soundHandler->PlaySystemSe(type);
}

// From offset 0 with a top padding of 120, the header stops at 0 - 100 + 120 = 20.
void GachaAnimLayer::PlayHeaderAnimation()
{
    animationSequence = PushReceiptHeader(*receiptRoot, Offset() - startOffset + headerPadding);
    animationSequence.BoundTo(this).OnComplete(this, [this] { PlayBodyAnimation(0); });
}

// Plays one row and calls itself for the next; a row index past the end leads to the footer. An
// empty list therefore goes straight from header to footer.
void GachaAnimLayer::PlayBodyAnimation(int row)
{
    // Past the last row this leaves currentIndex on that last row, so a skip during the footer
    // still points at a valid one.
    currentIndex = std::max(row - 1, 0);
    if (row >= std::ssize(itemDatas)) {
        PlayFooterAnimation();
        return;
    }
    currentIndex = row;
    // A gacha's line pauses counted back from where it ends.
    static constexpr ReceiptLineStops Stops{-330, -310, -290, -300};
    // Each line advances the receipt by one row height: from 20 with rows of 200, the ends are
    // 220, 420, 620.
    const float end = Offset() + itemHeight;
    animationSequence = PushReceiptLine(*receiptRoot, soundHandler, RarityOf(row), end, Stops, end, this,
                                        {this, [this, row] { Reveal(row, true); }});
    animationSequence.BoundTo(this).OnComplete(this, [this, row] { PlayBodyAnimation(row + 1); });
}

// Starts a row's mark and thumbnail together. Skips pass false, so that rows revealed at once do
// not all sound at once.
void GachaAnimLayer::Reveal(int row, bool withSound)
{
    if (isMulti && rarityIcons[row])
        rarityIcons[row]->StartAnimation();
    if (withSound)
        PlayReceiptLineSe(soundHandler, RarityOf(row));
    itemThumbs[row]->StartAnimation();
}

// With three rows ending at 620, a bottom padding of 80 and no ticket, the target is 620 - 30 + 80
// = 670.
void GachaAnimLayer::PlayFooterAnimation()
{
    animationSequence = PushReceiptFooter(*receiptRoot, Offset() - endOffset + footerPadding);
    animationSequence.BoundTo(this).OnComplete(this, [this] { AfterFooter(); });
}

void GachaAnimLayer::AfterFooter()
{
    if (pygmyTicketData.Active)
        PlayTicketAnimation();
    else
        Finish();
}

// Pushes the ticket out in jerks. From 650 with a ticket 400 high, the target is 1050, and the
// receipt stops at 780 and 790 before SlideTicketOut takes it the rest of the way.
void GachaAnimLayer::PlayTicketAnimation()
{
    // From here OnSkip leaves the rows alone and deals only with the ticket.
    ticketAnimationStarted = true;
    const float target = Offset() + ticketRect->Height();
    animationSequence = Tweens::NewSequence()
                            .Wait(0.2f)
                            .Append(MoveTo(target - 270, 0.1f))
                            .Wait(0.6f)
                            .Append(MoveTo(target - 260, 0.1f))
                            .Wait(1.1f);
    animationSequence.BoundTo(this).OnComplete(this, [this, target] { SlideTicketOut(target).Forget(); });
}

// The second wait covers the 0.25 second slide and leaves about 1.5 seconds to look at the ticket.
// Both waits are tied to Lifetime(), and a skip does not cancel them, so Finish may be reached
// from here as well as from SkipTicket.
Task<> GachaAnimLayer::SlideTicketOut(float target)
{
    PlaySe(SeType::PygmyTicketGetF);
    co_await DelayMilliseconds(100, Lifetime());
    MoveTo(target, 0.25f).BoundTo(this);
    co_await DelayMilliseconds(1800, Lifetime());
    Finish();
}

// The first press skips the rows and a later one the ticket, each flag letting its part be skipped
// once. SkipRows may clear isSkip again when it stops at a row worth showing.
void GachaAnimLayer::OnSkip()
{
    // Once the stub has begun, or the show is over, only the stub is left to skip: the rows are never shown again.
    if (finished || ticketAnimationStarted) {
        if (pygmyTicketData.Active && !isSkipPygmyTicket) {
            isSkipPygmyTicket = true;
            SkipTicket();
        }
        return;
    }
    if (!isSkip) {
        isSkip = true;
        SkipRows();
        return;
    }
    if (pygmyTicketData.Active && !isSkipPygmyTicket) {
        isSkipPygmyTicket = true;
        SkipTicket();
    }
}

// Reveals the remaining rows silently until it meets a new rare or super rare one, and resumes the
// show there. With five rows, a skip at row 1 and such a find at row 3, rows 1 and 2 are revealed
// and row 3 plays in full.
void GachaAnimLayer::SkipRows()
{
    animationSequence.Kill();
    // The slides made with a bare MoveTo are not part of animationSequence, so the node's own
    // tweens are ended too.
    Tweens::Kill(receiptRoot->GetNode());
    if (itemDatas.empty())
        return;
    // The row in progress is revealed without its build-up, whatever its rarity; the search starts
    // at the row after it.
    Reveal(currentIndex, false);
    for (int row = currentIndex + 1; row < std::ssize(itemDatas); ++row) {
        const ::item_enum::ItemRarity rarity = RarityOf(row);
        if (IsNew(row) && (rarity == ::item_enum::RARE || rarity == ::item_enum::SUPER_RARE)) {
            // A new rare find keeps its build-up; the rows after it follow as they would have.
            currentIndex = row;
            // Clearing the flag lets the next press skip onward from this row instead of going to
            // the ticket.
            isSkip = false;
            // Moves to where the row before ended, because PlayBodyAnimation counts from the
            // current offset. For row 3, with paddings and height as 120 and 200, that is 120 +
            // 600 - 100 = 620.
            animationSequence = Tweens::NewSequence().Wait(0.2f).Append(
                MoveTo(headerPadding + itemHeight * static_cast<float>(row) - startOffset, 0.5f));
            animationSequence.BoundTo(this).OnComplete(this, [this, row] { PlayBodyAnimation(row); });
            return;
        }
        Reveal(row, false);
    }
    // The same place the footer step would reach, so the footer animation is passed over and
    // AfterFooter follows directly. Three rows give 80 + 120 + 600 - 100 - 30 = 670.
    const float rowsEnd =
        footerPadding + headerPadding + itemHeight * static_cast<float>(itemDatas.size()) - startOffset - endOffset;
    MoveTo(rowsEnd, 0.5f).BoundTo(this).OnComplete(this, [this] { AfterFooter(); });
}

// The end of the footer plus the ticket's height, which is also PlayTicketAnimation's target: with
// a ticket 400 high and endOffset at 50, 400 + 120 + 600 + 80 - 100 - 50 = 1050.
float GachaAnimLayer::FinalOffset() const
{
    return ticketRect->Height() + headerPadding + itemHeight * static_cast<float>(itemDatas.size()) + footerPadding -
           startOffset - endOffset;
}

// Goes straight to the end from wherever the receipt is, even while SkipRows is still sliding it.
void GachaAnimLayer::SkipTicket()
{
    animationSequence.Kill();
    Tweens::Kill(receiptRoot->GetNode());
    MoveTo(FinalOffset(), 0.5f).BoundTo(this).OnComplete(this, [this] { Finish(); });
}

void GachaAnimLayer::Finish()
{
    if (finished)
        return;
    // Set before the callback runs, so that a second arrival, or a call made from within the
    // callback, returns at once.
    finished = true;
    onFinish();
    const float ticketHeight = ticketParent->IsActiveSelf() ? ticketRect->Height() : 0;
    // The content gets its size before the scroll to the bottom, which depends on it. A receipt
    // 1500 high with a ticket of 400 gives 1500 + 800 + 400 = 2700.
    scrollContent->SetWidth(receiptRoot->Width());
    scrollContent->SetHeight(receiptRoot->Height() + PageExtraHeight + ticketHeight);
    // The page opens where the show ended, at its foot; the player scrolls up to read the top of the receipt.
    scrollRect->ScrollToBottom();
    // Keeping the world position stops the receipt from jumping on screen as it changes parent.
    gachaAnimRoot->SetParent(Ref<Node>(&scrollContent->GetNode()), Keep::World);
    for (const Ref<GachaReceiptThumbnail>& thumbnail : itemThumbs)
        if (thumbnail)
            thumbnail->SetEnableDetailButton(true);
}

// Recolours and decorates the existing parts at once, while the replaced holders matter only to
// symbols and rows built afterwards.
void GachaAnimLayer::SetSkin(const PomletSkinSetting& skin)
{
    Recolour(bgColored, skin.gachaBgColor);
    Recolour(baseColored, skin.gachaBaseColor);
    Recolour(itemBgColored, skin.gachaItemBgColor);
    Recolour(textColored, skin.gachaTextColor);
    Redecorate(skin.gachaHeaderEventImage, headerEventImageParent);
    Redecorate(skin.gachaHeaderBarImage, headerBarImageParent);
    Redecorate(skin.gachaRaritySmallBaseImage, rarelityIconBaseParent);
    Redecorate(skin.gachaEndMessageImage, endMessageParent);
    Redecorate(skin.gachaEndBarcodeImage, endBarCodeParent);
    Replace(gachaReceiptSymbolSpriteHolder, skin.gachaReceiptSymbolSpriteHolder);
    Replace(gachaReceiptRaritySmallSpriteHolder, skin.gachaReceiptRaritySmallSpriteHolder);
    Replace(gachaReceiptRarityLargeSpriteHolder, skin.gachaReceiptRarityLargeSpriteHolder);
}

} // namespace Verant::Pomlet
