#pragma once

#include "app/core/AbstractHandler.h"
#include "engine/core/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class AnniversaryPopupLayer;
class PomletProperty;

/// A creature whose birthday it is, as the birthday popup shows it.
struct AnniversaryPomletData {
    explicit AnniversaryPomletData(const PomletProperty& pomlet);

    std::string Uid;
    std::string Id;
    std::string Name;
    /// The birth in the device's zone.
    DateTime Birthday;
    std::string ThumbUrl;
    std::string ImageUrl;
    DateTime ReceiveDate;
    /// The device's offset from UTC when the record was made, such as "09:00:00".
    std::string TimeZone;
};

/// How the popup lays out the creatures whose birthday it is.
enum class PomletListDisplayPattern { Single = 0, OneLine = 1, Lines = 2 };

/// The delays before the picture flashes when a creature is chosen by a tap, and when the popup first shows one.
struct AnniversaryParameters {
    static constexpr float AnimStartShort = 0.2f;
    static constexpr float AnimStartLong = 0.5f;
};

/// The birthday popup of the home island: once a day on arrival, and from the menu at any time, it lists the
/// player's creatures whose birthday it is today and leads to the one chosen.
class AnniversaryHandler final : public AbstractHandler {
public:
    AnniversaryHandler(Callback<void(std::string, bool)> openBioRecord, Callback<void(std::string)> openStorage,
                       IAppHandlers& appHandlers);

    /// Whether one of the player's creatures has its birthday today; hidden-shop creatures never do.
    bool ExistsBirthdayPomlet();
    /// Opens the popup; on arrival (`isLogin`) only the first time in the day.
    void OpenAnniversaryPopupLayer(bool isLogin);
    PomletListDisplayPattern GetPomletListUIPattern();
    bool IsFirstPopup() const;
    void PopupShown();
    /// The creature at that place of the list, which becomes the one chosen.
    const AnniversaryPomletData* OnSelectPomletIcon(int index);
    /// Goes to the chosen creature: its record on the island, or its cage in storage.
    void OnSeePomlet();
    bool IsYamiPomlet(const std::string& pomletId) const;
    Task<> Unload();

    /// The pattern for so many creatures.
    static PomletListDisplayPattern PatternFor(std::size_t count);
    /// The creatures whose birthday it is in their zone, the earliest born first, then the earliest received.
    static std::vector<AnniversaryPomletData> BirthdayOrder(std::vector<AnniversaryPomletData> pomlets);

private:
    Task<> OpenAsync(bool isLogin);
    void RebuildList();
    std::string TodayKey() const;

    Weak<AnniversaryPopupLayer> anniversaryPopupLayer;
    std::vector<AnniversaryPomletData> bdayPomlies;
    std::optional<AnniversaryPomletData> selectedPomlet;
    Callback<void(std::string, bool)> openBioRecord;
    Callback<void(std::string)> openStorage;
};

} // namespace Verant::Pomlet
