#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>
#include <vector>

namespace Engine {
class ScrollView;
}

namespace Verant::Pomlet {

class Q7Button;

/// A developer's menu of keys: one button a key, and a tap reports the key that its button shows.
class DebugTopLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    /// Replaces the buttons with one for each key, in order.
    void Setup(const std::vector<std::string>& keys, Callback<void(const std::string&)> onSelect);

private:
    Ref<Q7Button> buttonTemplate;
    Ref<ScrollView> scrollRect;
};

} // namespace Verant::Pomlet
