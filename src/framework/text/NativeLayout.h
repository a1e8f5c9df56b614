#pragma once

#include "engine/ui/RectTransform.h"
#include "framework/Prelude.h"

#include <string>

namespace Trellis {

/// Follows the place of one native text or container on the screen, and writes its layout records.
class NativeLayout {
public:
    /// Whether the rectangle has moved or changed size. Each change is reported twice, so that the last step of a
    /// movement is not missed.
    bool Poll(RectTransform& rectangle);
    Vec2 OldSize() const { return oldSize; }
    void SetOldSize(Vec2 size) { oldSize = size; }

    static std::string GetLayoutJson(int type, int id, int parentId, RectTransform& rectangle, bool fit);

private:
    Vec3 oldPosition{};
    Vec2 oldSize{};
    /// One more report is due.
    bool tolerance = true;
};

} // namespace Trellis
