#pragma once

#include "app/board/BbsDefine.h"
#include "app/ui/items/SpriteHolder.h"

namespace Verant::Pomlet {

/// The mark of a thread's kind: official, or a player's board.
class BbsThreadTypeSpriteHolder final : public SpriteHolder<BbsDefine::BbsThreadType> {
public:
    std::vector<int> NeededKeys() const override
    {
        return KeysFrom(BbsDefine::BbsThreadType::Official, BbsDefine::BbsThreadType::Personal);
    }
};

} // namespace Verant::Pomlet
