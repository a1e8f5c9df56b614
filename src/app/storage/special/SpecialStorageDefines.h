#pragma once

#include "app/Prelude.h"

#include <string>
#include <string_view>

namespace pomlet {
class PomletSortInfo;
}

namespace pomlet_enum {
enum PomletSize : int;
}

/// What the special storage's handler and screens share: its sorts, its family filter and the row of an offered kind.
namespace Verant::Pomlet::SpecialStorageDefines {

enum class SortType { NONE = 0, NO_ASC = 1, NO_DESC = 2, NAME_ASC = 3, NAME_DESC = 4 };

inline constexpr SortType DEFAULT_SORT_TYPE = SortType::NO_ASC;
/// The source name under which the sort labels are translated.
inline constexpr std::string_view FileName = "SpecialStorageDefines";

/// The label of a sort, in the player's language.
std::string SortTypeName(SortType type);
bool IsDescending(SortType type);
/// The sort whose name is stored; `NONE` for a text that names none.
SortType ParseSortType(std::string_view name);
::pomlet::PomletSortInfo GetProtoSortType(SortType type);

/// Which of the two families of kinds are listed. Neither family can be hidden with the other: asking for neither
/// lists both.
class SpecialStorageFilterSetting {
public:
    SpecialStorageFilterSetting(SortType sort = DEFAULT_SORT_TYPE, bool radidivivOnly = true, bool dozodozazOnly = true)
        : sortType(sort), radidiviv(radidivivOnly || !dozodozazOnly), dozodozaz(dozodozazOnly || !radidivivOnly)
    {}

    SortType Sort() const { return sortType; }
    bool RadidivivOnly() const { return radidiviv; }
    bool DozodozazOnly() const { return dozodozaz; }
    void SetSortType(SortType type) { sortType = type; }
    void ResetFilter();
    /// Exactly one family is listed.
    bool IsFilterOn() const { return radidiviv != dozodozaz; }

private:
    SortType sortType;
    bool radidiviv;
    bool dozodozaz;
};

/// One kind that the gift offers: the row of the list and the subject of every popup.
struct SpecialStorageListLayoutData {
    std::string pomletId;
    std::string name;
    std::string scientificName;
    ::pomlet_enum::PomletSize size{};
    std::string description;
    bool isRadidiviv = false;
};

} // namespace Verant::Pomlet::SpecialStorageDefines
