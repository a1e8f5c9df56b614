#pragma once

#include "app/park/hotel/ParkVoxHotelDetail.h"
#include "app/park/hotel/ParkVoxHotelPopups.h"

namespace Verant::Pomlet::Park {

class ParkVoxHotelPomletListController;
class ParkVoxHotelPomletSelectListController;

/// The choice of the creatures that stay: the chosen ones in a row above, the storage below. Before a check-in it
/// leads on to the stay's details; during a stay it changes who stays at once, and taking everyone out offers the
/// check-out.
class ParkVoxHotelPomletSelectPopupLayer final : public ParkVoxHotelPopupLayer {
public:
    static Task<Ref<ParkVoxHotelPomletSelectPopupLayer>> Open(Ref<ParkVoxHotelServiceHandler> handlers);
    void Describe(Fields& fields) override;

    const Ref<ParkVoxHotelPomletSelectListController>& BottomList() const { return bottomListController; }
    bool ApplyShown() const;
    /// The uids chosen make no change: none before a check-in, or the staying ones in any order.
    static bool IsUnchanged(std::vector<std::string> staying, std::vector<std::string> chosen);

private:
    void Init();
    void OnListChanged(const PomletItemDataList& selectItems);
    void UpdateApplyButton(const std::vector<std::string>& selectPomletIds);
    bool CheckedIn() const;
    Task<> OnClickApply();
    Task<> ShowNextProcessPopup();
    Task<> ShowCheckOutPopup();
    Task<> ChangePomlet();

    Ref<ParkVoxHotelPomletListController> topListController;
    Ref<ParkVoxHotelPomletSelectListController> bottomListController;
    Ref<Q7Button> applyButton;
    Ref<Q7Button> disableApplyButton;
    Ref<Node> balloonMessageObject;
    Ref<Text> balloonMessageText;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> closeButton;
    Ref<Text> titleText;
    Ref<Text> pomletSelectText;
    bool applying = false;
};

} // namespace Verant::Pomlet::Park
