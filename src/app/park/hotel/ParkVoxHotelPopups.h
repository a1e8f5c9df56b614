#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ScreenClass.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {
class ILayerHandler;
class ISoundHandler;
class Q7Button;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkVoxHotelServiceHandler;

/// The base of the club hotel's popups: over a curtain, scaled in and out, closed only by their own buttons unless a
/// popup says otherwise. Each keeps the hotel's services.
class ParkVoxHotelPopupLayer : public AbstractSubLayer {
public:
    ParkVoxHotelServiceHandler& Handlers() const { return *handlers; }

    /// Asks before leaving a choice unsaved; yes runs `onCancel`, any other way out leaves the popup as it is.
    void OpenCheckInConfirmClose(Callback<> onCancel);

protected:
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

    /// Opens the popup of class `T` on the middle layer as `type`, holding the hotel's services; none when it cannot
    /// be opened.
    template<typename T>
    static Task<Ref<T>> OpenWith(Ref<ParkVoxHotelServiceHandler> services, SubLayerType type)
    {
        co_return ScreenClass::Narrow<T>(co_await OpenHolding(std::move(services), type));
    }

    Ref<ParkVoxHotelServiceHandler> handlers;

private:
    static Task<Ref<AbstractSubLayer>> OpenHolding(Ref<ParkVoxHotelServiceHandler> services, SubLayerType type);
    Task<> OpenCheckInConfirmCloseAsync(Callback<> onCancel);
};

/// The hotel's terms, the first step of a check-in: how many creatures, for any number of days, for one price.
class ParkVoxHotelTermsOfServicePopupLayer final : public ParkVoxHotelPopupLayer {
public:
    static Task<Ref<ParkVoxHotelTermsOfServicePopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);
    void Describe(Fields& fields) override;

private:
    void Init();
    Task<> OnClickApply();

    Ref<Q7Button> applyButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> closeButton;
    Ref<Text> infoNameText;
    Ref<Text> infoLimitText;
    Ref<Text> priceText;
    Ref<Text> serviceText;
};

/// A notice of the hotel's front desk: its button and its cross close it, its help opens the front desk's help.
class ParkVoxHotelFrontNoticeLayer : public ParkVoxHotelPopupLayer {
public:
    void Describe(Fields& fields) override;

protected:
    void WireButtons();

private:
    Ref<Q7Button> applyButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> closeButton;
};

/// Told at the front desk to a member who has no creature in storage to check in.
class ParkVoxHotelNotAvailablePopupLayer final : public ParkVoxHotelFrontNoticeLayer {
public:
    static Task<Ref<ParkVoxHotelNotAvailablePopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);
    void Describe(Fields& fields) override;

private:
    Ref<Text> infoText;
    Ref<Text> priceText;
};

/// The hotel's introduction, shown once on a device; the back key and the curtain close it.
class ParkVoxHotelDescriptionPopupLayer final : public ParkVoxHotelFrontNoticeLayer {
public:
    static Task<Ref<ParkVoxHotelDescriptionPopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);

protected:
    bool IgnoreCurtainBack() const override { return false; }
    void OnBack(BackReason) override { Close(); }
};

/// After a check-out: the creatures are home, and the button leads to the hotel's front square.
class ParkVoxHotelCheckOutPopupLayer final : public ParkVoxHotelPopupLayer {
public:
    static Task<Ref<ParkVoxHotelCheckOutPopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> applyButton;
};

/// Tells that the stay was checked out because the membership ended; the park and the island both show it.
class ParkVoxHotelCheckOutExpiredPopupLayer final : public AbstractSubLayer {
public:
    static Task<Ref<ParkVoxHotelCheckOutExpiredPopupLayer>> Open(Ref<ILayerHandler> layers, Ref<ISoundHandler> sound,
                                                                 Callback<> onClose);
    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> applyButton;
    Callback<> onClose;
};

} // namespace Verant::Pomlet::Park
