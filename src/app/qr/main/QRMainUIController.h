#pragma once

#include "app/Prelude.h"
#include "app/qr/deco/QRDecoData.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Graphic;
class RawImage;
class RectTransform;
class Template;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class AssetHandler;

/// The page that the card's main screen shows.
enum class QRPageType { Main = 0, Edit = 1, CaptureSaveConfirm = 2 };

/// What a card's frame writes: the avatar's name, the player's code and the QR picture. Set once, only read after.
struct QRUserInfoValueObject {
    std::string HomName;
    std::string Mycode;
    Ref<Texture> QRImage;
};

/// The card's frame writes the player's name, code and QR picture into its fields. Every frame template carries one.
class QRUserInfoView : public Component {
public:
    virtual void Init(const QRUserInfoValueObject& userInfo);

    void Describe(Fields& fields) override;

private:
    Ref<Text> homName;
    Ref<Text> mycode;
    Ref<RawImage> qr;
};

/// The pictures of the card's outer frame, tinted together.
class QROutFrameView : public Component {
public:
    void SetColor(const Color& color);

    void Describe(Fields& fields) override;

private:
    std::vector<Ref<Graphic>> images;
};

/// What the card's main screen shows: the card picture with its line, or the frame with the live island behind it.
struct QRMainUIModel {
    static constexpr Color EditFrameColor{129.0f / 255, 125.0f / 255, 129.0f / 255, 128.0f / 255};

    explicit QRMainUIModel(QRUserInfoValueObject userInfo) : UserInfoVO(std::move(userInfo)) {}

    /// A missing picture keeps the one there was.
    void SetProfile(Ref<Texture> texture);
    void SetCapture();
    void SetEdit() { SetCapture(); }
    void SetFrameMode(QRPageType page) { pageType = page; }
    Color GetFrameColor() const { return pageType == QRPageType::Edit ? EditFrameColor : Color::White(); }

    QRUserInfoValueObject UserInfoVO;
    bool IsShowProfile = false;
    bool IsShowUserInfo = false;
    bool IsShowFrameLine = false;
    Ref<Texture> ProfileImage;
    QRPageType pageType = QRPageType::Main;
};

/// Lays a decoration's frame over the card.
class IQRDecoFrameLayouter {
public:
    virtual ~IQRDecoFrameLayouter() = default;
    /// The frame as it now lies on the card, or none when it could not be loaded: the current frame then stays.
    virtual Task<Ref<Node>> SetFrame(std::string id) = 0;
};

/// The card on the main screen: its picture, the frame that names the player, and the outer frame's tint.
class QRMainUIController : public Component, public IQRDecoFrameLayouter {
public:
    /// Where the frames' bundles are: this, then the frame's id in lower case.
    static constexpr const char* Path = "deco/frame/items/";
    static constexpr const char* DefaultFrameId = QRDecoDataModel::DefaultFrameId;

    void Init(QRUserInfoValueObject userInfo, AssetHandler& assets);
    void SetProfile(Ref<Texture> texture);
    /// The picture and its line go, so that the island shows through the card's window under the frame.
    void SetCapture();
    void SetEdit() { SetCapture(); }
    void SetFrameColor(QRPageType page);
    Task<Ref<Node>> SetFrame(std::string id) override;
    Task<Ref<Node>> SetDefaultFrame() { return SetFrame(DefaultFrameId); }

    /// The page that the card shows.
    QRPageType PageType() const { return model ? model->pageType : QRPageType::Main; }
    bool ShowsProfile() const { return model && model->IsShowProfile; }

    void Describe(Fields& fields) override;

private:
    void UpdateVisible();

    Ref<RawImage> profileImage;
    Ref<Graphic> frameLine;
    Ref<QROutFrameView> frameView;
    Ref<RectTransform> content;
    Ref<QRUserInfoView> currentFrame;
    std::optional<QRMainUIModel> model;
    Weak<AssetHandler> assetHandler;
};

} // namespace Verant::Pomlet
