/*
 * Sends picture bytes to storage in three steps, each depending on the one before: a presigned
 * address from the game server, the PUT of the bytes, then a confirmation. The upload entries
 * differ in how they ask for the address and in the content type, and UploadFile runs the steps
 * for them all. The only state is the weak network handler, locked anew for each server call. A
 * step that fails makes the result empty and skips the rest.
 */
#include "app/network/upload/AwsFileUploader.h"

#include "app/network/INetworkHandler.h"
#include "engine/core/Log.h"
#include "engine/net/Fetch.h"
#include "upload/imageupload/imageupload.client.h"

namespace Verant::Pomlet {

namespace {

constexpr auto PngType = "image/png";
constexpr auto JpegType = "image/jpeg";

} // namespace

Task<std::optional<std::string>> AwsFileUploader::UploadPngAsync(std::string bytes,
                                                                 ::image_upload_enum::UploadKind kind)
{
    // The address request is handed over as a task, and UploadFile awaits it before it touches the
    // bytes.
    return UploadFile(GetPresignedUrlAsync(kind), std::move(bytes), PngType);
}

Task<std::optional<std::string>> AwsFileUploader::UploadJpegAsync(std::string bytes,
                                                                  ::image_upload_enum::UploadKind kind)
{
    return UploadFile(GetPresignedUrlAsync(kind), std::move(bytes), JpegType);
}

Task<std::optional<std::string>> AwsFileUploader::UploadPomletThumbnail(std::string bytes, std::string pomletUid)
{
    return UploadFile(GetPomletPresignedUrlAsync(std::move(pomletUid)), std::move(bytes), PngType);
}

Task<Ref<const ::imageupload::PresignedURLReply>>
AwsFileUploader::GetPresignedUrlAsync(::image_upload_enum::UploadKind kind)
{
    ::imageupload::PresignedURLParam request;
    request.set_upload_kind(kind);
    const auto result = co_await network.Lock()->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::imageupload::ImageUploadClient(invoker).GetPresignedURL(request); });
    // An error becomes a null reply here, which UploadFile takes as having no address.
    co_return result.Error ? nullptr : result.Result;
}

Task<Ref<const ::imageupload::PresignedURLReply>> AwsFileUploader::GetPomletPresignedUrlAsync(std::string pomletUid)
{
    ::imageupload::PomletPresignedURLParam request;
    request.set_pomlet_uid(std::move(pomletUid));
    const auto result = co_await network.Lock()->AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::imageupload::ImageUploadClient(invoker).GetPomletPresignedURL(request);
    });
    co_return result.Error ? nullptr : result.Result;
}

Task<std::optional<std::string>>
AwsFileUploader::UploadFile(Task<Ref<const ::imageupload::PresignedURLReply>> presigned, std::string bytes,
                            std::string contentType)
{
    const Ref<const ::imageupload::PresignedURLReply> reply = co_await presigned;
    // A reply without an error may still carry an empty address, so both are tested before
    // anything is sent.
    if (!reply || reply->presigned_url().empty())
        co_return std::nullopt;
    if (!co_await Upload(reply->presigned_url(), std::move(bytes), std::move(contentType)))
        co_return std::nullopt;

    ::imageupload::UploadCompleteParam request;
    // The hash goes back unchanged and is all that the confirmation carries, so it must come from
    // the same reply as the address.
    request.set_validate_hash(reply->validate_hash());
    const auto result = co_await network.Lock()->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::imageupload::ImageUploadClient(invoker).UploadComplete(request); });
    // The error is tested first, because the path is read from the result only when there is none.
    if (result.Error || result.Result->save_path().empty())
        co_return std::nullopt;
    co_return result.Result->save_path();
}

Task<bool> AwsFileUploader::Upload(std::string url, std::string bytes, std::string contentType)
{
    // Built once and kept for all attempts: moving it into Fetch would leave a second attempt
    // without its body.
    HttpRequest request{
        .url = std::move(url),
        .method = HttpMethod::Put,
        .headers = {{"Content-Type", std::move(contentType)}},
        .body = std::move(bytes),
        .timeoutSeconds = TimeoutSeconds,
    };
    // Counted from 1 so that the log reads "1 of 3". A failed attempt is followed by the next at
    // once, without a pause.
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        const HttpResponse response = co_await Fetch(request);
        if (response.Succeeded())
            co_return true;
        Log::Warning("[AwsFileUploader] upload {0} of {1} failed: {2} {3}", attempt, Attempts, response.status,
                     response.error);
        // An address that is no web address fails alike every time, and nothing was sent.
        if (response.result == HttpResult::InvalidUrl)
            break;
    }
    co_return false;
}

} // namespace Verant::Pomlet
