#pragma once

#include "app/Prelude.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Observable.h"

namespace Verant::Pomlet {

/// One value from 0 to 1 over a set of downloads and asset loads, for a progress bar. The screen that asked for it
/// owns it.
class LoadProgress final : public Object {
public:
    LoadProgress(int downloadCount, int assetCount) : downloadCount(downloadCount), assetCount(assetCount) {}

    /// Follows the two counters: downloads finished and assets loaded, each with the fraction of those under way.
    void SetObservable(const Observable<float>& download, const Observable<float>& assetLoad);
    void UpdateDownloadProgress(float value);
    void UpdateAssetLoadProgress(float value);

    /// Each new value, when a counter has changed.
    Signal<float> Progress;
    /// False once the value has reached 1.
    Signal<bool> Running;

    float ProgressValue() const { return progressValue; }
    void Dispose() { disposables.Clear(); }

private:
    void Recompute();

    int downloadCount;
    int assetCount;
    float downloadProgress = 0;
    float assetLoadProgress = 0;
    float progressValue = 0;
    bool computed = false;
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
