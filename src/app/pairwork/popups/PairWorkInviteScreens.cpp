/*
 * Runs the screens through which two owners come to pair: handing on an ID, searching for one,
 * asking the owner it found, and listing received requests. The screens leave the pairing itself
 * to callbacks passed in Setup or Initialize, and skip a callback that is unset. Handlers look
 * these callbacks up at the tap, so they follow a later replacement. Two helpers are shared: one
 * holds the copy and share callbacks, the other keeps the last accepted ID text, which both search
 * screens read instead of the field.
 */
#include "app/pairwork/popups/PairWorkInviteScreens.h"

#include "app/core/text/TextValidator.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include "common/common_simpleinfo.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkInviteLayer);
REGISTER_COMPONENT(PairWorkInviteSharePopupLayer);
REGISTER_COMPONENT(PairWorkWarningActivePairLimitLayer);
REGISTER_COMPONENT(PairWorkRookieJoinLayer);
REGISTER_COMPONENT(PairWorkInviteRequestPopupLayer);
REGISTER_COMPONENT(PairWorkReceivedInviteListItem);
REGISTER_COMPONENT(PairWorkReceivedInviteListLayout);
REGISTER_COMPONENT(PairWorkReceivedInviteListPopupLayer);

namespace {

// The default goes in first so that it stands in while the picture loads, and in a reused row
// replaces the previous owner's picture. An empty URL starts no load and leaves the default in
// place.
void LoadInto(const Ref<Q7RawImage>& image, const Ref<Texture>& defaultTexture, const std::string& url)
{
    if (defaultTexture)
        image->SetTexture(defaultTexture);
    if (!url.empty())
        image->SetTextureAsync(url);
}

} // namespace

void PairWorkIdParts::Setup(Text& myIdText, const std::string& myid, Callback<> copy, Callback<> share)
{
    myIdText.SetText(myid);
    onInvitationMyIdCopy = std::move(copy);
    onInvitationShare = std::move(share);
}

void PairWorkIdParts::Copy() const
{
    if (onInvitationMyIdCopy)
        onInvitationMyIdCopy();
}

void PairWorkIdParts::Share() const
{
    if (onInvitationShare)
        onInvitationShare();
}

void PairWorkInviteLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, inviteButton, myIdCopyButton, myIdText);
    OPTIONAL_FIELDS(bg);
}

// The buttons are wired before the base's opening is awaited, so they do not wait for it to end.
// The copy and share handlers reach through `parts` at the tap, so Setup may run before or after
// this.
Task<> PairWorkInviteLayer::OnOpen()
{
    if (bg)
        SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    closeButton->OnClick(this, [this] { Close(); });
    myIdCopyButton->OnClick(this, [this] { parts.Copy(); });
    inviteButton->OnClick(this, [this] { parts.Share(); });
    co_await BottomSheetLayer::OnOpen();
}

void PairWorkInviteLayer::Setup(const std::string& myid, Callback<> copy, Callback<> share)
{
    parts.Setup(*myIdText, myid, std::move(copy), std::move(share));
}

void PairWorkInviteSharePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, myIdCopyButton, shareButton, myIdText);
}

Task<> PairWorkInviteSharePopupLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    myIdCopyButton->OnClick(this, [this] { parts.Copy(); });
    shareButton->OnClick(this, [this] { parts.Share(); });
    co_await ScalePopupLayer::OnOpen();
}

void PairWorkInviteSharePopupLayer::Setup(const std::string& myid, Callback<> copy, Callback<> share)
{
    parts.Setup(*myIdText, myid, std::move(copy), std::move(share));
}

// The change handler captures this object, which is a plain member of the layer passed as `owner`;
// the two must live and die together. The frame and its sprites are captured by value instead, and
// a missing frame is simply not redrawn.
void PairWorkIdInput::Wire(Object& owner, Ref<Q7InputField> input, Ref<Q7Image> frame, Ref<Sprite> baseSprite,
                           Ref<Sprite> activeSprite)
{
    field = std::move(input);
    field->SetCharacterLimit(MycodeLimit);
    field->onValueChanged.Connect(&owner, [this](const std::string& text) { OnChanged(text); });
    // The frame follows the raw text when editing ends, not the trimmed one: a field holding only
    // spaces gets the active sprite although IsBlank still says true.
    field->onEndEdit.Connect(&owner, [frame, baseSprite, activeSprite](const std::string& text) {
        if (frame)
            frame->SetSprite(text.empty() ? baseSprite : activeSprite);
    });
}

void PairWorkIdInput::OnChanged(const std::string& text)
{
    // An emoji anywhere refuses the whole change: the field keeps what it held, without telling itself again.
    if (TextValidator::ContainsEmoji(text)) {
        field->SetTextWithoutNotify(validatedDescription);
        return;
    }
    // Only accepted text arrives here. With "AB12" held, pasting text with an emoji leaves "AB12"
    // both in the field and for the search; before any accepted text, the field falls back to
    // empty.
    validatedDescription = text;
}

// Trimming serves this test alone. Typed() hands out the text as accepted, so spaces around an ID
// reach the check callback.
bool PairWorkIdInput::IsBlank() const
{
    return Trim(validatedDescription).empty();
}

void PairWorkRookieJoinLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, idInputField, inviteButton, inviteButtonDisable, inputErrorMsg);
    OPTIONAL_FIELDS(bg, idInputImage, inputBaseSprite, inputActiveSprite);
}

Task<> PairWorkRookieJoinLayer::OnOpen()
{
    if (bg)
        SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    closeButton->OnClick(this, [this] { Close(); });
    input.Wire(*this, idInputField, idInputImage, inputBaseSprite, inputActiveSprite);
    inviteButton->OnClick(this, [this] {
        // The blank test is repeated at the tap because the button's look is only refreshed in
        // Update. The `true` tells the callback that the request comes from this screen; the
        // request popup passes `false`.
        if (onIdCheckRequest && !input.IsBlank())
            onIdCheckRequest(input.Typed(), true);
    });
    co_await BottomSheetLayer::OnOpen();
}

// Clears the message of an earlier search. Typing does not clear it, so an error stays until the
// next Setup or SetErrorMessage.
void PairWorkRookieJoinLayer::Setup(OnIdCheck check)
{
    inputErrorMsg->SetText("");
    onIdCheckRequest = std::move(check);
}

void PairWorkRookieJoinLayer::SetErrorMessage(const std::string& errMsg)
{
    inputErrorMsg->SetText(errMsg);
}

// The button's state is polled from the accepted text rather than pushed by the field, so a
// refused emoji cannot switch it on.
void PairWorkRookieJoinLayer::Update()
{
    SetSwitchedOn(*inviteButton, !input.IsBlank(), OffTap::Refused, inviteButtonDisable.Get());
}

void PairWorkInviteRequestPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(idInputViewOwner, idInputField, idInputYesButton, idInputYesDisable, idInputNoButton, inputErrorMsg,
           targetViewOwner, thumbnail1, thumbnail2, nickname, targetViewYesButton, targetViewNoButton);
    OPTIONAL_FIELDS(idInputImage, inputBaseSprite, inputActiveSprite, profileButton, defaultTexture);
}

// Everything is wired once at creation; which view is showing and whom it concerns is read from
// the members at the tap.
void PairWorkInviteRequestPopupLayer::OnCreate()
{
    input.Wire(*this, idInputField, idInputImage, inputBaseSprite, inputActiveSprite);
    idInputNoButton->OnClick(this, [this] { Close(); });
    idInputYesButton->OnClick(this, [this] {
        if (onIdCheckRequest && !input.IsBlank())
            onIdCheckRequest(input.Typed(), false);
    });
    targetViewYesButton->OnClick(this, [this] {
        // `targetInfo` is empty until SetUpInviteRequest has run, so an earlier tap asks nobody.
        if (onInviteRequest && targetInfo)
            onInviteRequest(*targetInfo);
    });
    targetViewNoButton->OnClick(this, [this] { Return(); });
    if (profileButton)
        profileButton->OnClick(this, [this] {
            if (onProfile && targetInfo)
                onProfile(targetInfo->mycode());
        });
}

// Stores the callbacks but chooses no view: SetUpIdInput or SetUpInviteRequest has to follow.
// Until the former runs, Update leaves the search button alone.
void PairWorkInviteRequestPopupLayer::Initialize(OnIdCheck check,
                                                 Callback<void(const ::common::SimpleUserInfo&)> request,
                                                 Callback<void(std::string)> profile)
{
    onIdCheckRequest = std::move(check);
    onInviteRequest = std::move(request);
    onProfile = std::move(profile);
    checksInput = false;
}

// The text typed before is kept, so a player coming back from a found owner can correct the ID
// instead of entering it again.
void PairWorkInviteRequestPopupLayer::SetUpIdInput()
{
    viewStatus = InviteRequestViewStatus::InviteIdInputView;
    idInputViewOwner->SetActive(true);
    targetViewOwner->SetActive(false);
    inputErrorMsg->SetText("");
    checksInput = true;
}

void PairWorkInviteRequestPopupLayer::SetUpInviteRequest(const ::common::SimpleUserInfo& info, bool returnCloses)
{
    // The message is copied, so the caller's may go away while the popup waits for an answer.
    targetInfo = MakeShared<const ::common::SimpleUserInfo>(info);
    isReturnIdInputClose = returnCloses;
    inputErrorMsg->SetText("");
    viewStatus = InviteRequestViewStatus::InviteTargetView;
    idInputViewOwner->SetActive(false);
    targetViewOwner->SetActive(true);
    checksInput = false;
    nickname->SetText(OthersText(info.hom().name()));
    LoadInto(thumbnail1, defaultTexture, info.hom().thumb_url());
    if (defaultTexture)
        thumbnail2->SetTexture(defaultTexture);
    // An owner without a creature shows none.
    thumbnail2->GetNode().SetActive(!info.pomlet_list().empty());
    // The list is tested again because element 0 of an empty repeated field must not be read. Only
    // the first creature is shown, however many the owner has.
    if (!info.pomlet_list().empty())
        thumbnail2->SetTextureAsync(info.pomlet_list(0).thumb_url());
}

void PairWorkInviteRequestPopupLayer::SetErrorMessage(const std::string& errMsg)
{
    inputErrorMsg->SetText(errMsg);
}

// The way out of the target view, shared by its no button and the back key so that both obey the
// flag given to SetUpInviteRequest.
void PairWorkInviteRequestPopupLayer::Return()
{
    if (isReturnIdInputClose)
        Close();
    else
        SetUpIdInput();
}

// In the target view the base is not asked at all, since the step back may lead to the ID view and
// not out of the popup. In the ID view the base handles the key.
void PairWorkInviteRequestPopupLayer::OnBack(BackReason reason)
{
    if (viewStatus == InviteRequestViewStatus::InviteTargetView) {
        Return();
        return;
    }
    ScalePopupLayer::OnBack(reason);
}

void PairWorkInviteRequestPopupLayer::Update()
{
    // Set only while the ID view is up, so the hidden search button is not updated behind the
    // target view.
    if (!checksInput)
        return;
    SetSwitchedOn(*idInputYesButton, !input.IsBlank(), OffTap::Refused, idInputYesDisable.Get());
}

void PairWorkReceivedInviteListItem::Describe(Fields& fields)
{
    FIELDS(thumbnail1, thumbnail2, nickname, pairButton, profileButton);
    OPTIONAL_FIELDS(defaultTexture);
}

// The handlers read the row's members at the tap, so a row reused for another request needs only a
// new Setup and no new wiring.
void PairWorkReceivedInviteListItem::OnCreate()
{
    pairButton->OnClick(this, [this] {
        if (onPair && infoData)
            onPair(infoData);
    });
    profileButton->OnClick(this, [this] {
        if (onProfile && infoData)
            onProfile(infoData);
    });
}

// `data` must not be null: it is read below without a check. The parameter is already moved from
// by then, so the reads go through `infoData`.
void PairWorkReceivedInviteListItem::Setup(Ref<PairWorkAccountLayoutData> data, OnRow pair, OnRow profile)
{
    infoData = std::move(data);
    onPair = std::move(pair);
    onProfile = std::move(profile);
    nickname->SetText(OthersText(infoData->Nickname));
    LoadInto(thumbnail1, defaultTexture, infoData->HomThumbUrl);
    LoadInto(thumbnail2, defaultTexture, infoData->PomletThumbUrl);
}

void PairWorkReceivedInviteListLayout::Describe(Fields& fields)
{
    LayoutGroupScrollRect::Describe(fields);
    FIELDS(rowTemplate);
}

// The callbacks and the row binding must be in place before UpdateSource, which makes the list
// draw. The template is hidden because it serves only as the pattern for rows.
void PairWorkReceivedInviteListLayout::Setup(std::vector<Ref<PairWorkAccountLayoutData>> rows, OnRow pair,
                                             OnRow profile)
{
    onPair = std::move(pair);
    onProfile = std::move(profile);
    rowTemplate->GetNode().SetActive(false);
    List().Bind(rowTemplate, this, [this](PairWorkReceivedInviteListItem& row, int index) {
        // An index outside the current source leaves the row as it is instead of reading past the
        // vector.
        if (index >= 0 && index < Count())
            row.Setup(source[index], onPair, onProfile);
    });
    UpdateSource(std::move(rows));
}

void PairWorkReceivedInviteListLayout::UpdateSource(std::vector<Ref<PairWorkAccountLayoutData>> rows)
{
    // Replaced before the update, since both Count() and the row binding read the new source.
    source = std::move(rows);
    List().ForceUpdate(Count());
}

void PairWorkReceivedInviteListPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, listLayout, nodata);
    OPTIONAL_FIELDS(bg);
}

Task<> PairWorkReceivedInviteListPopupLayer::OnOpen()
{
    if (bg)
        SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    // Only this button runs `onClose`, and it does so before the popup starts to close.
    closeButton->OnClick(this, [this] {
        if (onClose)
            onClose();
        Close();
    });
    co_await ScalePopupLayer::OnOpen();
}

// Has to come before SetupList, which copies the two row callbacks into the list; setting them
// afterwards would not reach the rows until the next filling.
void PairWorkReceivedInviteListPopupLayer::Initialize(OnRow pair, OnRow profile, Callback<> close)
{
    onPair = std::move(pair);
    onProfile = std::move(profile);
    onClose = std::move(close);
    nodata->SetActive(false);
}

void PairWorkReceivedInviteListPopupLayer::SetupList(std::vector<Ref<PairWorkAccountLayoutData>> source)
{
    // Each filling replaces every row.
    inviteInfoDatas = std::move(source);
    nodata->SetActive(inviteInfoDatas.empty());
    // The layout gets its own copy of the vector, but its entries point to the same data objects
    // as the popup's.
    listLayout->Setup(inviteInfoDatas, onPair, onProfile);
}

} // namespace Verant::Pomlet
