#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Engine {
class Text;
}

namespace popup {
class PopupData;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// The picture of an announcement, in the popup that follows a photo.
class PhotoAnnounceItem final : public UiComponent {
public:
    /// Without an address the picture stays hidden.
    void Setup(const ::popup::PopupData& data);

    void Describe(Fields& fields) override;

private:
    Ref<Q7RawImage> image;
};

/// An announcement that follows a photo on the player's own island: a title, a large picture, and perhaps a button
/// that shares the photo with the announcement's tags, opens a page or follows a link in the game.
class PhotoAnnounceLayer final : public ScalePopupLayer {
public:
    void Setup(const ::popup::PopupData& displayData, Callback<void(const std::string&)> onPhotoShare,
               Callback<void(const std::string&)> openWebView, Callback<void(const std::string&)> onScheme,
               Callback<> onClosePopup);

    /// The tags of a share button as one text, each after an ideographic space; empty entries add nothing.
    static std::string CombineShareText(const ::popup::PopupData& data);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void CloseByButton();
    void OnSubmit();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> submitButton;
    Ref<RectTransform> itemContent;
    Ref<Text> title;
    Ref<PhotoAnnounceItem> bigImage;

    std::string shareText;
    Callback<void(const std::string&)> onPhotoShare;
    Callback<void(const std::string&)> openWebView;
    Callback<void(const std::string&)> onScheme;
    Callback<> onClosePopup;
    int linkType = -1;
    std::string link;
};

} // namespace Verant::Pomlet
