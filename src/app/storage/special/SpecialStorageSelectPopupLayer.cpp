/*
 * Deals the candidates of one kind as cards, renders their pictures one after another and lets the
 * player pick a card or ask for a new deal. Setup stores the callbacks, fills in the texts and
 * creates the cards by copying a template; Reload puts new candidates into the existing cards. The
 * isBlock flag is shared by these paths and makes the reload button ignore taps while a deal is
 * under way. Picking a card depends on that card's own picture instead.
 */
#include "app/storage/special/SpecialStorageSelectPopupLayer.h"

#include "app/model/account/PomletColors.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/storage/IndividualListLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "pomlet/storage.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SpecialStorageSelectItem);
REGISTER_COMPONENT(SpecialStorageSelectPopupLayer);

namespace {

/// The side of a candidate's picture, in pixels.
constexpr int PictureSide = 300;

} // namespace

void SpecialStorageSelectItem::Describe(Fields& fields)
{
    FIELDS(selectButton, pomletImage, birthday);
}

// Leaves the picture hidden, so the card cannot be chosen until SetupRawImage has succeeded.
// Calling it again replaces the data and the callback but does not wire the button twice.
void SpecialStorageSelectItem::Setup(Kind kind, Candidate candidate, OnSelect select)
{
    layoutData = std::move(kind);
    receiveInfo = std::make_shared<Candidate>(std::move(candidate));
    onSelect = std::move(select);
    pomletImage->GetNode().SetActive(false);
    SetBirthTimeText(receiveInfo->birth_time());
    if (wired)
        return;
    wired = true;
    selectButton->OnClick(this, [this] {
        if (layoutData && receiveInfo && HasPicture() && onSelect)
            onSelect(*layoutData, *receiveInfo, pomletImage->GetTexture());
    });
}

// Both tests matter: during a reload the image can still hold the previous candidate's texture
// while its node is hidden, and that must not count as a picture.
bool SpecialStorageSelectItem::HasPicture() const
{
    return pomletImage->GetNode().IsActiveSelf() && pomletImage->GetTexture();
}

void SpecialStorageSelectItem::SetBirthTimeText(std::int64_t birthTime)
{
    birthday->SetText(BirthLabel(birthTime));
}

// Hides the old picture first, then renders with the kind's id and the candidate's colours. It
// shows the image again only on success, so a failed card stays hidden and returns false.
Task<bool> SpecialStorageSelectItem::SetupRawImage()
{
    pomletImage->GetNode().SetActive(false);
    if (!layoutData || !receiveInfo)
        co_return false;
    const auto creator = Make<ThumbnailCreator>(Vec2Int(PictureSide));
    // Releases the creator on every way out of the coroutine, including an exception.
    const auto disposer = creator->DisposeOnExit();
    bool shown = false;
    try {
        const auto picture = co_await creator->CreatePomletTextureAsync(
            layoutData->pomletId, ToColorArray(receiveInfo->color()), std::vector<std::string>());
        co_await DelayFrames(2);
        if (picture) {
            // The card gets a texture of its own built from the result, separate from the one the
            // creator handed over.
            pomletImage->SetTexture(Make<Texture>(*picture));
            pomletImage->GetNode().SetActive(true);
            shown = true;
        }
    } catch (const std::exception& error) {
        // The error ends here as a false result, so the loops that await card after card go on to
        // the next one.
        Log::Warning("A candidate's picture could not be made: {0}", error.what());
    }
    co_return shown;
}

Task<bool> SpecialStorageSelectItem::Reload(Candidate candidate)
{
    // Must precede SetupRawImage, which reads the colours from receiveInfo. The kind stays as
    // Setup left it, and the birthday is updated even when the picture fails.
    receiveInfo = std::make_shared<Candidate>(std::move(candidate));
    const bool shown = co_await SetupRawImage();
    SetBirthTimeText(receiveInfo->birth_time());
    co_return shown;
}

void SpecialStorageSelectPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, reloadButton, content, cardTemplate, kindName, scientificName, desctiption, pomletSize);
}

Task<> SpecialStorageSelectPopupLayer::OnOpen()
{
    cardTemplate->GetNode().SetActive(false);
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
    reloadButton->OnClick(this, [this] {
        if (isBlock)
            return;
        // Set before the callback runs, so a second tap cannot ask for another deal while the
        // first is still pending.
        isBlock = true;
        if (onReload)
            onReload();
    });
}

Task<> SpecialStorageSelectPopupLayer::Setup(Kind kind, Reply reply, SpecialStorageSelectItem::OnSelect select,
                                             Callback<> reload)
{
    // Blocks reloading from the start until CreateItems has tried every picture. The callbacks are
    // stored before that call because the cards receive onSelect there.
    isBlock = true;
    onSelect = std::move(select);
    onReload = std::move(reload);
    kindName->SetText(kind.name);
    scientificName->SetText(kind.scientificName);
    desctiption->SetText(kind.description);
    ColorSizeLabels(pomletSize, static_cast<int>(kind.size));
    co_await CreateItems(std::move(kind), std::move(reply));
}

Task<> SpecialStorageSelectPopupLayer::CreateItems(Kind kind, Reply reply)
{
    items.clear();
    for (const ::pomlet::SpReceivablePomletInfo& candidate : reply->list()) {
        const Ref<Node> copy = Instantiate(&cardTemplate->GetNode(), content);
        // The template is deactivated in OnOpen, so its copy has to be activated explicitly.
        copy->SetActive(true);
        const auto card = copy->Get<SpecialStorageSelectItem>();
        card->Setup(kind, candidate, onSelect);
        items.push_back(card);
    }
    // One picture at a time; a card whose picture fails stays untappable and the others still get theirs.
    for (const Ref<SpecialStorageSelectItem>& card : std::vector(items))
        co_await card->SetupRawImage();
    // Reached after the last picture attempt. Cards whose pictures finished earlier could already
    // be chosen, since their handler does not look at isBlock.
    isBlock = false;
}

// Reuses the cards in order. With 3 cards and 2 new candidates, indexes 0 and 1 are shown and
// reloaded in turn, and index 2 is hidden; a later deal of 3 shows it again.
Task<> SpecialStorageSelectPopupLayer::Reload(Reply reply)
{
    // A copy of the list, so the loop does not depend on items staying unchanged across its
    // awaits.
    const std::vector<Ref<SpecialStorageSelectItem>> cards = items;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const bool dealt = static_cast<int>(index) < reply->list_size();
        cards[index]->GetNode().SetActive(dealt);
        if (dealt)
            co_await cards[index]->Reload(reply->list(static_cast<int>(index)));
    }
    co_await UnBlock();
}

Task<> SpecialStorageSelectPopupLayer::UnBlock()
{
    // Holds the block for one more frame after the last card before reload taps count again.
    co_await DelayFrames(1);
    isBlock = false;
}

} // namespace Verant::Pomlet
