#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

class IGetQRHandlers;
class Q7Button;
class QRCaptureProxy;
class ShareController;

/// The card's four ways on: read another's card, edit this one, save it and share it.
class QRFooterUIController : public Component {
public:
    void Init(IGetQRHandlers& handlers, Ref<QRCaptureProxy> proxy, std::optional<std::string> dynamicLinks);
    /// The tags that a share proposes, each followed by a space; empty when they could not be had.
    Task<std::optional<std::string>> GetTags();

    void Describe(Fields& fields) override;

private:
    void OnTapRead();
    void OnTapEdit();
    void OnTapSave();
    Task<> OnTapShare();
    void OnShared(bool shared);
    Task<> TellNothingShared();

    Ref<Q7Button> readButton;
    Ref<Q7Button> editButton;
    Ref<Q7Button> saveButton;
    Ref<Q7Button> shareButton;
    Ref<ShareController> shareController;
    Weak<IGetQRHandlers> handlers;
    Ref<QRCaptureProxy> proxy;
    std::optional<std::string> dynamicLinks;
    /// What the last share handed over, told to a player whose device has nothing to share it with.
    std::string sharedText;
};

/// The strip under the card, on `Middle`; the back key passes it by.
class QRFooterLayer : public AbstractSubLayer {
public:
    static Task<Ref<QRFooterLayer>> Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy,
                                         std::optional<std::string> dynamicLinks);
    void Init(IGetQRHandlers& handlers, Ref<QRCaptureProxy> proxy, std::optional<std::string> dynamicLinks);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;

private:
    Ref<QRFooterUIController> uiController;
};

} // namespace Verant::Pomlet
