#pragma once

#include "app/ui/popup/ReviewPopupLayer.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class IGetMysteryFeedHandlers;
class ILayerHandler;
class ItemCell;
class MasterHandler;
class MysteryFeedHandler;
class Q7Button;

/// What the caught layer shows of a food.
struct MysteryFeedUIModel {
    std::string ItemId;
    std::string ItemName;
    std::string ItemDescription;
};

/// The food's picture, name and description.
class MysteryFeedView final : public Component {
public:
    void Describe(Fields& fields) override;
    /// A "\n" in the description breaks the line.
    void Init(const MysteryFeedUIModel& model);

private:
    Ref<ItemCell> thumbnail;
    Ref<Text> itemName;
    Ref<Text> itemDescription;
};

/// The caught layer's buttons and what they do: take the food, or read how mystery foods work.
class MysteryFeedUIController final : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(IGetMysteryFeedHandlers& handlers, const std::string& itemId);
    void SetCallBack(Callback<> action) { onGetFeed = std::move(action); }
    void OnTapGet();
    void OnTapHelp();

private:
    Task<> OpenHelp();

    Ref<Q7Button> getButton;
    Ref<Q7Button> helpButton;
    Ref<MysteryFeedView> mysteryFeedView;
    MysteryFeedUIModel model;
    ILayerHandler* layerHandler = nullptr;
    MasterHandler* masterHandler = nullptr;
    Callback<> onGetFeed;
};

/// Tells the player of a mystery food caught for the first time: what it is, and a button to take it.
class MysteryFeedCaughtLayer final : public ScalePopupLayer {
public:
    /// Opens it in front, fills it and plays the find sound.
    static Task<Ref<MysteryFeedCaughtLayer>> Open(Ref<MysteryFeedHandler> handler, Callback<> onGetFeed,
                                                  std::string itemId);

    void Describe(Fields& fields) override;
    void Init(IGetMysteryFeedHandlers& handlers, Callback<> onGetFeed, const std::string& itemId);

private:
    Ref<MysteryFeedUIController> uiController;
};

} // namespace Verant::Pomlet
