#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// One trick of the trick list, by its spell.
struct ZodOvodiListLayoutItemData {
    std::string spellId;
    std::string skillName;
    std::string skillTitle;
    std::string skillDiscription;
    int skillOrder = 0;
    /// The player can use it: learnt, and, while it is for club members first, a member.
    bool isSkillOpen = false;
    bool isNew = false;
    bool isVoxMemberOnly = false;
};

/// One row of the trick list: the tricks that come with a Diz level.
struct ZodOvodiListLayoutData {
    int level = 0;
    std::vector<ZodOvodiListLayoutItemData> skills;
    bool isLevelOpen = false;
};

} // namespace Verant::Pomlet
