#pragma once

#include "app/qr/capture/QRCaptureControlLayer.h"
#include "app/qr/deco/QRDecoItemViews.h"

#include <optional>
#include <utility>

namespace Verant::Pomlet {

class IGetQRHandlers;
class QRCaptureMediator;
class UserPrefs;
class IQRDecoFrameLayouter;
class QRCaptureProxy;
class QRDecoLayoutItemController;
class QRDecoSelectLayer;

/// The editor's stamps and frame, and what the player does with them: selecting brings a stamp to the front, a drag
/// moves it within the card, the box's button removes it, and a tap on the island drops the selection. It tells the
/// capture whether a stamp lies where none may be photographed.
class QRDecoLayoutItemController final : public IDecoLayoutInputReceiver {
public:
    /// A card holds at most this many stamps.
    static constexpr int MaxStickerCount = 10;

    QRDecoLayoutItemController(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy,
                               Ref<QRDecoItemEntityController> entities, Ref<QRDecoBoundingBoxController> box,
                               Ref<QRCaptureMediator> mediator);
    /// Takes the remove button and the island's taps.
    void Init();

    QRDecoItemEntityController& Entities() const { return *itemEntityController; }
    void SetFrameItem(const QRDecoData& frame, QRDecoBlockArea blockArea)
    {
        itemModel.SetFrameItem(frame, std::move(blockArea));
    }
    QRDecoLayoutItem AddDecoItem(const QRDecoData& decoration, float width, float height)
    {
        return itemModel.AddDecoItem(decoration, width, height);
    }
    QRDecoLayoutItem AddDecoItemForLoad(const QRDecoLayoutItemData& stored, float width, float height)
    {
        return itemModel.AddDecoItemForLoad(stored, width, height);
    }
    int GetLayoutDecoCount() const { return itemModel.ItemCount(); }
    const QRDecoLayoutFrameData* GetSelectingFrame() const { return itemModel.Frame(); }
    const QRDecoLayoutItemModel& Model() const { return itemModel; }
    /// A new stamp is selected, with the box and its remove button around it.
    void OnGenerateDecoItem(const Ref<QRDecoLayoutItemView>& view, const QRDecoLayoutItem& item);
    void SaveDecoLayout() const;
    /// The list that the editor hides when a stamp is touched or the island tapped.
    void SetDecoSelectHider(Weak<QRDecoSelectLayer> hider) { decoSelectHider = std::move(hider); }
    /// Ends the island tap subscription.
    void Dispose() { potTap.Dispose(); }

    void OnPointerDown(Vec2 position, const Ref<QRDecoLayoutItemView>& view, const QRDecoLayoutItem& item) override;
    void OnBeginDrag(Vec2 movement) override;
    void OnDrag(Vec2 movement) override;
    void OnPointerUp(Vec2 movement) override;
    /// Drops the selection, so that no box is photographed.
    void ReleaseSelectingItem();
    void OnTapRemove();
    /// Checks every stamp against the frame and shows which are blocked.
    void UpdateBlockedAll();

private:
    void SelectItem(const QRDecoLayoutItem& item);
    void OnTapPot();
    void HideSelectLayer();
    void Move(Vec2 movement);
    void UpdateBlockedForSelectItem();

    Weak<IGetQRHandlers> handlers;
    QRDecoLayoutItemModel itemModel;
    Ref<QRDecoItemEntityController> itemEntityController;
    Ref<QRDecoBoundingBoxController> decoSelectingHandler;
    Ref<QRCaptureMediator> captureMediator;
    Ref<QRCaptureProxy> proxy;
    Weak<QRDecoSelectLayer> decoSelectHider;
    ScopedSubscription potTap;
};

/// Makes frames and stamps from their art, for the player's taps and for a kept layout.
class QRDecoLayoutItemGenerator final : public Object {
public:
    /// Stamps' art: this, then the stamp's id in lower case.
    static constexpr const char* StickerPath = "deco/stamp/items/";

    QRDecoLayoutItemGenerator(Ref<IGetQRHandlers> handlers, Ref<QRDecoLayoutItemController> controller,
                              Ref<QRCaptureProxy> proxy);

    /// Puts the frame on the card; a frame whose art cannot be had changes nothing.
    Task<> GenerateFrame(QRDecoData frame);
    /// Adds a stamp in front of the others, selected; a stamp whose art cannot be had adds nothing.
    Task<> GenerateSticker(QRDecoData stamp);
    /// Rebuilds a kept record: its frame, or its stamp where it was.
    Task<> GenerateForLoad(QRDecoLayoutItemData record);
    /// The stamps being made now, which count towards the limit before they arrive.
    int PendingStickerCount() const { return pendingStickers; }

private:
    /// A stamp's art and its settings; nothing when it cannot be had.
    struct StampArt {
        Ref<Node> instance;
        Ref<QRDecoStampSettings> settings;
    };
    Task<std::optional<StampArt>> LoadSticker(std::string id);

    Weak<IGetQRHandlers> handlers;
    Ref<QRDecoLayoutItemController> controller;
    Ref<QRCaptureProxy> proxy;
    int pendingStickers = 0;
};

/// What the decoration list and the confirmation may ask of the editor.
class QRDecoLayoutProxy final : public Object {
public:
    QRDecoLayoutProxy(Ref<IGetQRHandlers> handlers, Ref<QRDecoLayoutItemController> controller,
                      Ref<QRDecoLayoutItemGenerator> generator);

    /// Places a frame or adds a stamp; false when it was refused, which the player is told.
    Task<bool> Generate(QRDecoData decoration);
    Task<bool> GenerateFrame(QRDecoData frame);
    Task<bool> GenerateSticker(QRDecoData stamp);
    /// The frame on the card, if any.
    std::optional<QRDecoData> GetSelectingFrame() const;
    void SaveDecoLayout() const { controller->SaveDecoLayout(); }
    const QRDecoLayoutItemController& Controller() const { return *controller; }

private:
    void ErrorToastForNoRemoveFrame() const;
    void ErrorToastForStickerLimit(int limit) const;

    Weak<IGetQRHandlers> handlers;
    Ref<QRDecoLayoutItemController> controller;
    Ref<QRDecoLayoutItemGenerator> generator;
};

/// Rebuilds the kept layout when the editor opens: the frame, then each stamp in the kept order; the default frame
/// when nothing is kept or the kept text is no layout.
class QRDecoLayoutLoader final : public Object {
public:
    QRDecoLayoutLoader(UserPrefs& localData, Ref<QRDecoLayoutItemGenerator> generator,
                       Ref<QRDecoLayoutItemController> blockOperator);

    Task<> Load();
    bool ExistsSaveData() const;

private:
    Task<> LoadItems(std::string text);
    Task<> RequestGenerateDefaultFrame();

    UserPrefs& localData;
    Ref<QRDecoLayoutItemGenerator> generator;
    Ref<QRDecoLayoutItemController> blockOperator;
};

/// The decoration editor's layer, over the card's window on `Middle`. The back key passes it to the capture screen.
class QRDecoLayoutLayer final : public QRCaptureControlLayer {
public:
    static Task<Ref<QRDecoLayoutLayer>> Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy,
                                             Ref<QRCaptureMediator> mediator);
    Task<> Init(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy, Ref<QRCaptureMediator> mediator);

    const Ref<QRDecoLayoutProxy>& DecoLayoutProxy() const { return decoLayoutProxy; }
    const Ref<QRDecoLayoutItemController>& DecoSelectingReleaser() const { return decoLayoutItemController; }
    const Ref<QRDecoItemEntityController>& DecorationsVisibleOperator() const { return decoItemEntityController; }
    void SetDecoSelectHider(Weak<QRDecoSelectLayer> hider);

    void Describe(Fields& fields) override;

protected:
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<QRDecoItemEntityController> decoItemEntityController;
    Ref<QRDecoBoundingBoxController> boundingBoxController;
    Ref<QRDecoLayoutItemController> decoLayoutItemController;
    Ref<QRDecoLayoutProxy> decoLayoutProxy;
};

} // namespace Verant::Pomlet
