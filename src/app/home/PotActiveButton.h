#pragma once

#include "app/Prelude.h"
#include "app/core/TimeExtention.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// A button of the island's header that the server lends for a while: its picture, its name, the time it has left
/// and a mark while it is new.
class PotActiveButton final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Loads the picture at its own size.
    void SetIconUrl(const std::string& url);
    void SetName(const std::string& name);
    /// The time left until a server time, kept up to date; nothing for 0.
    void SetEndTime(std::int64_t endTime, FormatTimeFlag flags = FormatTimeFlag::None);
    void ShowNewBadge(bool show);
    Q7Button& Button() const { return *button; }

private:
    void ShowTimeLeft();

    Ref<Q7RawImage> icon;
    Ref<Text> nameLabel;
    Ref<Text> timeLabel;
    Ref<Node> newBadge;
    Ref<Q7Button> button;
    std::int64_t endTime = 0;
    FormatTimeFlag timeFlags = FormatTimeFlag::None;
    ScopedSubscription ticking;
};

} // namespace Verant::Pomlet
