#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// A line with how many friends the list holds, or how many pass its filter.
class FriendCountLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;

    void SetFriendCount(int count, bool isOnFilter);
    float ContentHeight() const;

private:
    Ref<Text> friendCountText;
    Ref<RectTransform> headerRectTransform;
};

} // namespace Verant::Pomlet
