#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Graphic;
}
namespace friend_enum {
enum FriendTagId : int;
}

namespace Verant::Pomlet {

/// The small coloured mark of a favourite tag, shown beside a friend who carries one.
class FriendFavoriteCategoryIcon final : public UiComponent {
public:
    /// Hidden for no tag, for the mark of all tags and for a tag without a colour.
    void SetIcon(::friend_enum::FriendTagId tagId);

    void Describe(Fields& fields) override;

private:
    Ref<Graphic> icon;
    /// The colour of each tag, from the first on.
    std::vector<Color> colorList;
};

} // namespace Verant::Pomlet
