#pragma once

#include "app/Prelude.h"
#include "engine/reactive/Observable.h"

#include <string>
#include <vector>

namespace Trellis {
class LoadException;
}

namespace Verant::Pomlet {

class LoadProgress;

/// What a scene's download of the items it is about to show takes of the asset service: the bundles still missing,
/// their size, and their download with its progress and errors. The asset handler, which stands above the scenes'
/// base, is one.
class IItemAssetDownloads {
public:
    virtual ~IItemAssetDownloads() = default;

    /// The bundles still to download for these items ("1000-1-001-F"), creatures ("1-1-1") or decorations.
    virtual std::vector<std::string> GetNotCachedItemAssetBundles(const std::vector<std::string>& itemIds) const = 0;
    /// In megabytes of 1,048,576 bytes, rounded up to one decimal; each bundle counts once.
    virtual double CalcDownloadSize(const std::vector<std::string>& bundleNames) const = 0;
    /// Fetches whole bundles from the server and keeps them in memory; ends when all have answered.
    virtual Task<> LoadAssetBundlesAsync(std::vector<std::string> bundleNames) = 0;
    virtual const Observable<Trellis::LoadException>& ErrorObservable() const = 0;
    /// A progress value over every request now pending; the caller owns it and disposes it.
    virtual Ref<LoadProgress> GetProgress() = 0;
};

} // namespace Verant::Pomlet
