#pragma once

#include "app/Prelude.h"
#include "app/model/notices/NoticeType.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

/// The badges of the GP sales, by the notice that announces each.
class GpSaleSpriteHolder : public Component {
public:
    struct Entry {
        NoticeType key = NoticeType::Unknown;
        Ref<Sprite> sprite;
        void Describe(Fields& fields);
    };

    /// Empty for a notice without a badge.
    Ref<Sprite> Get(NoticeType key) const;
    void Describe(Fields& fields) override;

private:
    std::vector<Entry> sprites;
};

} // namespace Verant::Pomlet
