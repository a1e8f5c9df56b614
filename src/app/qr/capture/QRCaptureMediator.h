#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

/// Whether the shutter may take the card's picture now.
class IQRCaptureMediator {
public:
    virtual ~IQRCaptureMediator() = default;
    virtual void NotifyCompletedPreparing() = 0;
    virtual void NotifyDecoLayoutBlocked(bool isBlocked) = 0;
};

/// The capture's status: preparing until the capture screen has opened, then free or held by a decoration that
/// lies where none may be photographed.
class QRCaptureMediator final : public Object, public IQRCaptureMediator {
public:
    enum class CaptureStatus { CanCapture = 0, Preparing = 1, DecoLayoutBlocked = 2 };

    /// Only the first report of a finished opening frees the shutter; a blocked layout stays blocked.
    void NotifyCompletedPreparing() override
    {
        if (captureState == CaptureStatus::Preparing)
            captureState = CaptureStatus::CanCapture;
    }
    void NotifyDecoLayoutBlocked(bool isBlocked) override
    {
        captureState = isBlocked ? CaptureStatus::DecoLayoutBlocked : CaptureStatus::CanCapture;
    }

    CaptureStatus State() const { return captureState; }
    bool CanCapture() const { return captureState == CaptureStatus::CanCapture; }
    bool IsBlockedDecoLayout() const { return captureState == CaptureStatus::DecoLayoutBlocked; }

private:
    CaptureStatus captureState = CaptureStatus::Preparing;
};

} // namespace Verant::Pomlet
