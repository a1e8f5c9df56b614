#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pomlet {
class PomletInfo;
class PomletSortInfo;
} // namespace pomlet

namespace pomlet_enum {
enum PomletStorageSlotStatus : int;
enum PomletCategory : int;
enum PomletPartyMemberStatus : int;
} // namespace pomlet_enum

/// What the storage screens, their handler and the other pickers of stored creatures share: the enumerations, the
/// palette, the page size, the sort names, the list rows and the sort-and-filter choice.
namespace Verant::Pomlet::StorageDefine {

/// What the player has chosen while rearranging the island's party.
enum class Mode { View = 0, EditIsland = 1, EditList = 2 };
/// What a cage of the list reports.
enum class StorageListButtonType { Detail = 0, Select = 1, Empty = 2, Unlock = 3 };
/// What an island slot reports.
enum class IslandPomletButtonType { Leave = 0, Select = 1, Detail = 2 };
/// The two groups of the list of species on offer.
enum class ReceivableLimitedType { Normal = 0, Limited = 1 };
enum class ReceivableListButtonType { Pomlet = 0, Help = 1 };
/// The orders of a storage list. Each pair shares a label; the arrow tells them apart.
enum class SortType {
    NONE = 0,
    NO_ASC = 1,
    NO_DESC = 2,
    NAME_ASC = 3,
    NAME_DESC = 4,
    GET_ASC = 5,
    GET_DESC = 6,
    RELEASE_ASC = 7,
    RELEASE_DESC = 8,
    LEVEL_ASC = 9,
    LEVEL_DESC = 10,
};

namespace Define {

/// The source name under which the sort names are translated.
inline constexpr std::string_view FileName = "StorageDefines";
/// Cages asked for by one list request.
inline constexpr int NUMBER_OF_TIME = 60;
inline constexpr SortType DEFAULT_SORT_TYPE = SortType::NO_ASC;
/// The island's places: the main creature and two more.
inline constexpr int IslandSlotCount = 3;

inline constexpr Color STORAGE_GRAY{0.396f, 0.396f, 0.396f, 1};
inline constexpr Color STORAGE_WHITE{1, 1, 1, 1};
inline constexpr Color STORAGE_GOLD{0.757f, 0.612f, 0.329f, 1};
inline constexpr Color STORAGE_BROWN{0.353f, 0.231f, 0, 1};
inline constexpr Color STORAGE_PALE_GOLD{0.871f, 0.804f, 0.659f, 1};
inline constexpr Color STORAGE_LIMITED_RED{0.992f, 0.251f, 0.251f, 1};
inline constexpr Color STORAGE_LIMITED_GREEN{0, 0.698f, 0.702f, 1};

/// Canvas orders of the cells: a lifted one is above the list's dark cover, which lies between them.
inline constexpr int FRONT_CELL_SORTING_ORDER = 23;
inline constexpr int BACK_CELL_SORTING_ORDER = 21;

/// The label of a sort, in the player's language. Each list that offers these sorts translates them under its own
/// source name.
std::string SortTypeName(SortType type, std::string_view fileName = FileName);
/// Whether the sort shows the descending arrow.
bool IsDescending(SortType type);

/// The sort and filter choice of a storage list.
struct StorageFilterSetting {
    SortType sortType = DEFAULT_SORT_TYPE;
    /// Species to show; empty for every species.
    std::vector<std::string> pomletIdList;
    bool radidivivOnly = false;
    bool dozodozazOnly = false;

    void SetSortType(SortType type) { sortType = type; }
    /// Back to the default order with no filter.
    void ResetFilter();
    bool IsFilterOn() const { return !pomletIdList.empty() || radidivivOnly || dozodozazOnly; }
};

} // namespace Define

/// What the server is asked for: `GET_ASC` is newest first and `GET_DESC` oldest first, the reverse of their names.
::pomlet::PomletSortInfo GetProtoSortType(SortType type);
/// The sort whose name is stored; `NONE` for a text that names none.
SortType ParseSortType(std::string_view name);

/// The island slot of a party status: 1 to 3, else 0.
int MemberStatusToSlotNumber(::pomlet_enum::PomletPartyMemberStatus status);
/// The party status of an island slot index: 0 to 2 give the three places, anything else storage.
::pomlet_enum::PomletPartyMemberStatus SlotNumberToMemberStatus(int index);

/// One cage of the storage grid. The creature's message is shared with the island slots once it is put there, so a
/// change of its party status shows in both.
class StorageListLayoutData final : public Object {
public:
    ::pomlet_enum::PomletStorageSlotStatus status{};
    /// Set only for a cage with a creature.
    Ref<::pomlet::PomletInfo> pomletInfo;
    /// The creature's island slot, 1 to 3; 0 while it is in storage.
    int slotNo = 0;
    /// The cell is lifted above the dark cover while the player chooses.
    bool frontCanvas = false;
    ::pomlet_enum::PomletCategory pomletCategory{};

    bool HasPomlet() const;
    /// The creature's uid; empty without one.
    const std::string& Uid() const;
};

using StorageRows = std::vector<Ref<StorageListLayoutData>>;

/// One species of the filter list; the list changes `selected` in place.
struct StorageFilterLayoutData {
    std::string pomletId;
    std::string pomletName;
    bool selected = false;
};

} // namespace Verant::Pomlet::StorageDefine
