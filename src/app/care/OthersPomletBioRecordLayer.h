#pragma once

#include "app/care/BioRecordLayerBase.h"

namespace Verant::Pomlet {

class BioRecordCareButtonsHeader;
class Q7Button;

/// The record of another player's creature that has run away to this island: how long it has been away, its gauges and
/// owner, care, and the ways to send it to the lab, tell its owner, or visit the island it came from.
class OthersPomletBioRecordLayer : public BioRecordLayerBase {
public:
    struct Actions {
        Callback<> onFeed;
        Callback<> onWash;
        Callback<> onPotty;
        Callback<> onEject;
        Callback<> onReport;
        Callback<> onIsland;
        Callback<> onClose;
        Callback<> onPomletThumbnail;
    };

    void Setup(Ref<BioRecordPomletData> data, Actions actions, bool enablePomletLevel, const PomletSkinSetting* skin);
    void Setup(Ref<BioRecordPomletData> data, Callback<> onClose, bool enablePomletLevel)
    {
        Setup(std::move(data), Actions{.onClose = std::move(onClose)}, enablePomletLevel, nullptr);
    }

    void UpdatePomletThumbnail(const std::string& thumbUrl);
    /// The owner has been told; it cannot be told twice.
    void DisableReportButton();

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Ref<RectTransform> background;
    /// The foot of the paper, which runs on behind a bar at the foot of a phone's screen.
    Ref<RectTransform> paperFoot;
    Ref<BioRecordCareButtonsHeader> header;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> islandButton;
    Ref<Q7Button> pomletButton;
    Ref<Node> birthdayIcon;
    Ref<Node> birthdayYamiIcon;
    Ref<Text> runawayDaysText;
    Ref<Text> ownerName;
    Ref<Text> pomletName;
    Ref<Node> levelParentObject;
    Ref<Node> expParentObject;
    Ref<Q7Button> ejectButton;
    Ref<Q7Button> reportButton;
    Ref<Text> reportButtonText;
    Ref<Node> reportButtonDisableImage;

    Callback<> onCloseButtonTapped;
    Callback<> onEjectButtonTapped;
    Callback<> onReportButtonTapped;
    Callback<> onIslandButtonTapped;
    Callback<> onPomletThumbnailTapped;
};

} // namespace Verant::Pomlet
