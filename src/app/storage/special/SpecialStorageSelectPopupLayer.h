#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/storage/special/SpecialStorageDefines.h"

#include <memory>
#include <vector>

namespace Engine {
class Text;
class Texture;
} // namespace Engine

namespace pomlet {
class GetSpReceivablePomletListResultData;
class SpReceivablePomletInfo;
} // namespace pomlet

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// One candidate: its picture in its own colours, rendered off screen, and its birthday. It answers taps only once
/// its picture shows.
class SpecialStorageSelectItem final : public UiComponent {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;
    using Candidate = ::pomlet::SpReceivablePomletInfo;
    using OnSelect = Callback<void(Kind, Candidate, Ref<Texture>)>;

    void Setup(Kind kind, Candidate candidate, OnSelect onSelect);
    /// Renders the picture; false when it could not be made.
    Task<bool> SetupRawImage();
    Task<bool> Reload(Candidate candidate);
    void SetBirthTimeText(std::int64_t birthTime);
    bool HasPicture() const;

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> selectButton;
    Ref<Q7RawImage> pomletImage;
    Ref<Text> birthday;

    std::optional<Kind> layoutData;
    std::shared_ptr<Candidate> receiveInfo;
    OnSelect onSelect;
    bool wired = false;
};

/// The candidates of one kind, under the kind's names, description and size; they can be dealt again.
class SpecialStorageSelectPopupLayer final : public ScalePopupLayer {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;
    using Reply = Ref<const ::pomlet::GetSpReceivablePomletListResultData>;

    Task<> Setup(Kind kind, Reply reply, SpecialStorageSelectItem::OnSelect onSelect, Callback<> onReload);
    /// Deals the new candidates into the cards; cards beyond a shorter list are hidden.
    Task<> Reload(Reply reply);
    bool IsBlock() const { return isBlock; }
    const std::vector<Ref<SpecialStorageSelectItem>>& Items() const { return items; }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreCurtainBack() const override { return true; }
    Task<> OnOpen() override;

private:
    Task<> CreateItems(Kind kind, Reply reply);
    Task<> UnBlock();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> reloadButton;
    Ref<Node> content;
    Ref<SpecialStorageSelectItem> cardTemplate;
    Ref<Text> kindName;
    Ref<Text> scientificName;
    Ref<Text> desctiption;
    std::vector<Ref<Text>> pomletSize;

    SpecialStorageSelectItem::OnSelect onSelect;
    Callback<> onReload;
    std::vector<Ref<SpecialStorageSelectItem>> items;
    bool isBlock = false;
};

} // namespace Verant::Pomlet
