#pragma once

#include "app/Prelude.h"
#include "engine/animation/TimelineTrack.h"

namespace Verant::Pomlet {

/// A timeline marker that hands a message to code.
class NotifyMaker final : public TimelineMarker {
public:
    const std::string& Message() const { return message; }

    void Describe(Fields& fields) override;

private:
    std::string message;
};

/// Passes the messages of the `NotifyMaker` markers that reach its node to a callback.
class NotifyMakerReceiver final : public Component, public TimelineMarkerReceiver {
public:
    void SetDelegate(Callback<void(const std::string&)> callback) { onNotify = std::move(callback); }

    void OnMarker(const TimelineMarker& marker) override;

private:
    Callback<void(const std::string&)> onNotify;
};

} // namespace Verant::Pomlet
