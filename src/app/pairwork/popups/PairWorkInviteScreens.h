#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/pairwork/popups/PairWorkSelectPopupLayer.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <vector>

namespace common {
class SimpleUserInfo;
}
namespace Engine {
class Sprite;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class PairWorkAccountLayoutData;
class Q7Button;
class Q7Image;
class Q7InputField;
class Q7RawImage;

/// The player's own ID to hand on, with a way to copy it and one to share an invitation.
class PairWorkIdParts {
public:
    void Setup(Text& myIdText, const std::string& myid, Callback<> onCopy, Callback<> onShare);
    void Copy() const;
    void Share() const;

private:
    Callback<> onInvitationMyIdCopy;
    Callback<> onInvitationShare;
};

/// A senior owner's invitation: the ID, its copy and the share of an invitation link.
class PairWorkInviteLayer final : public BottomSheetLayer {
public:
    void Setup(const std::string& myid, Callback<> onInvitationMyIdCopy, Callback<> onInvitationShare);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> inviteButton;
    Ref<Q7Button> myIdCopyButton;
    Ref<Text> myIdText;
    PairWorkIdParts parts;
};

/// A new owner's recruiting post: the ID, its copy and the share.
class PairWorkInviteSharePopupLayer final : public ScalePopupLayer {
public:
    void Setup(const std::string& myid, Callback<> onInvitationMyIdCopy, Callback<> onInvitationShare);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> myIdCopyButton;
    Ref<Q7Button> shareButton;
    Ref<Text> myIdText;
    PairWorkIdParts parts;
};

/// Told before a senior owner with five pairs invites more; the player may go on.
class PairWorkWarningActivePairLimitLayer final : public PairWorkSelectPopupLayer {};

/// The ID field of a search: it refuses emoji by keeping what it held, and keeps the search button covered while the
/// ID is blank.
class PairWorkIdInput {
public:
    /// More than any player's ID has.
    static constexpr int MycodeLimit = 16;

    void Wire(Object& owner, Ref<Q7InputField> field, Ref<Q7Image> frame, Ref<Sprite> baseSprite,
              Ref<Sprite> activeSprite);
    const std::string& Typed() const { return validatedDescription; }
    bool IsBlank() const;

private:
    void OnChanged(const std::string& text);

    Ref<Q7InputField> field;
    std::string validatedDescription;
};

/// A new owner's way in: an ID to search for a senior owner.
class PairWorkRookieJoinLayer final : public BottomSheetLayer {
public:
    using OnIdCheck = Callback<void(std::string, bool)>;

    void Setup(OnIdCheck onIdCheckRequest);
    void SetErrorMessage(const std::string& errMsg);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void Update() override;

private:
    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7InputField> idInputField;
    Ref<Q7Image> idInputImage;
    Ref<Q7Button> inviteButton;
    Ref<Node> inviteButtonDisable;
    Ref<Sprite> inputBaseSprite;
    Ref<Sprite> inputActiveSprite;
    Ref<Engine::Text> inputErrorMsg;
    PairWorkIdInput input;
    OnIdCheck onIdCheckRequest;
};

/// A search by ID and the owner it found, with the question whether to ask them to pair.
class PairWorkInviteRequestPopupLayer final : public ScalePopupLayer {
public:
    enum class InviteRequestViewStatus { InviteIdInputView, InviteTargetView };
    using OnIdCheck = Callback<void(std::string, bool)>;

    void Initialize(OnIdCheck onIdCheckRequest, Callback<void(const ::common::SimpleUserInfo&)> onInviteRequest,
                    Callback<void(std::string)> onProfile);
    void SetUpIdInput();
    /// `isReturnIdInputClose`: the no button closes the popup, rather than going back to the ID.
    void SetUpInviteRequest(const ::common::SimpleUserInfo& info, bool isReturnIdInputClose);
    void SetErrorMessage(const std::string& errMsg);
    InviteRequestViewStatus ViewStatus() const { return viewStatus; }
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnBack(BackReason reason) override;
    void Update() override;

private:
    void Return();

    Ref<Node> idInputViewOwner;
    Ref<Q7InputField> idInputField;
    Ref<Q7Image> idInputImage;
    Ref<Q7Button> idInputYesButton;
    Ref<Node> idInputYesDisable;
    Ref<Q7Button> idInputNoButton;
    Ref<Sprite> inputBaseSprite;
    Ref<Sprite> inputActiveSprite;
    Ref<Engine::Text> inputErrorMsg;
    Ref<Node> targetViewOwner;
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Engine::Text> nickname;
    Ref<Q7Button> profileButton;
    Ref<Texture> defaultTexture;
    Ref<Q7Button> targetViewYesButton;
    Ref<Q7Button> targetViewNoButton;

    InviteRequestViewStatus viewStatus = InviteRequestViewStatus::InviteIdInputView;
    Ref<const ::common::SimpleUserInfo> targetInfo;
    PairWorkIdInput input;
    bool isReturnIdInputClose = false;
    bool checksInput = false;
    Callback<void(std::string)> onProfile;
    OnIdCheck onIdCheckRequest;
    Callback<void(const ::common::SimpleUserInfo&)> onInviteRequest;
};

/// One received request in the list: who asks, with the buttons to pair and to see the profile.
class PairWorkReceivedInviteListItem final : public UiComponent {
public:
    using OnRow = Callback<void(Ref<PairWorkAccountLayoutData>)>;

    void Setup(Ref<PairWorkAccountLayoutData> data, OnRow onPair, OnRow onProfile);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Engine::Text> nickname;
    Ref<Q7Button> pairButton;
    Ref<Q7Button> profileButton;
    Ref<Texture> defaultTexture;
    Ref<PairWorkAccountLayoutData> infoData;
    OnRow onPair;
    OnRow onProfile;
};

/// The recycling list of the received requests: only the rows in view exist.
class PairWorkReceivedInviteListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    using OnRow = PairWorkReceivedInviteListItem::OnRow;

    void Setup(std::vector<Ref<PairWorkAccountLayoutData>> source, OnRow onPair, OnRow onProfile);
    void UpdateSource(std::vector<Ref<PairWorkAccountLayoutData>> source);
    int Count() const { return static_cast<int>(source.size()); }
    void Describe(Fields& fields) override;

protected:
    /// The list scrolls or not by its own measure; nothing else follows it.
    void OnChangeEffectiveScroll(bool /*effective*/) override {}

private:
    Ref<PairWorkReceivedInviteListItem> rowTemplate;
    std::vector<Ref<PairWorkAccountLayoutData>> source;
    OnRow onPair;
    OnRow onProfile;
};

/// The pair requests that others sent the player.
class PairWorkReceivedInviteListPopupLayer final : public ScalePopupLayer {
public:
    using OnRow = PairWorkReceivedInviteListItem::OnRow;

    void Initialize(OnRow onPair, OnRow onProfile, Callback<> onClose);
    /// Replaces every row.
    void SetupList(std::vector<Ref<PairWorkAccountLayoutData>> source);
    int RowCount() const { return listLayout->Count(); }
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<PairWorkReceivedInviteListLayout> listLayout;
    Ref<Node> nodata;
    std::vector<Ref<PairWorkAccountLayoutData>> inviteInfoDatas;
    OnRow onPair;
    OnRow onProfile;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
