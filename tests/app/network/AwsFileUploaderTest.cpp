/*
 * Uploads a small picture to the sandbox and checks what reaches the storage and what comes back.
 * An upload takes three steps: a presigned address is fetched, the bytes are PUT there, and a
 * confirming call returns the path the picture is served from. The tests disturb single steps and
 * read the sandbox's call log to see how far the upload got.
 */
#include "support/game/SignedInTest.h"

#include "app/network/upload/AwsFileUploader.h"
#include "engine/core/Shared.h"
#include "engine/net/Fetch.h"
#include "upload/imageupload/imageupload.client.h"

#include <ranges>

using namespace Verant::Pomlet;

namespace {

constexpr auto Picture = "\x89PNG a small picture";

class AwsFileUploaderTest : public SignedInTest {
protected:
    Ref<const ::imageupload::PresignedURLReply> Presigned()
    {
        return Await(uploader->GetPresignedUrlAsync(::image_upload_enum::PROFILE_HOM));
    }

    std::optional<std::string> UploadTo(Ref<const ::imageupload::PresignedURLReply> reply,
                                        std::string contentType = "image/png")
    {
        // UploadFile takes a task for the reply; wrapping a finished one lets a test alter the
        // reply, or set a fault for its address, before the upload starts.
        return Await(uploader->UploadFile(CompletedTask(std::move(reply)), Picture, std::move(contentType)));
    }

    /// The PUTs that reached the image storage.
    int Puts() const
    {
        // The log holds the service calls as well, so only the storage's path prefix counts.
        return static_cast<int>(std::ranges::count_if(
            sandbox.Calls(), [](const Sandbox::LoggedCall& call) { return call.path.starts_with("/uploads/"); }));
    }

    /// Where the storage keeps what the reply lets the client put there.
    static std::string Slot(const ::imageupload::PresignedURLReply& reply)
    {
        // The slash is kept: an address ending in /uploads/a1 gives /a1, which ties a fault to
        // this one upload.
        return reply.presigned_url().substr(reply.presigned_url().rfind('/'));
    }

    Ref<AwsFileUploader> uploader = Make<AwsFileUploader>(network);
};

} // namespace

TEST_F(AwsFileUploaderTest, APictureIsStoredConfirmedAndServedFromItsPath)
{
    const auto path = Await(uploader->UploadPngAsync(Picture, ::image_upload_enum::PROFILE_HOM));
    ASSERT_TRUE(path);
    EXPECT_EQ(Puts(), 1);
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::UploadComplete), 1);
    const HttpResponse served = Await(Fetch({.url = *path}));
    EXPECT_TRUE(served.Succeeded()) << *path;
    EXPECT_EQ(served.body, Picture);

    EXPECT_TRUE(Await(uploader->UploadPomletThumbnail(Picture, "pomlet-1")));
    EXPECT_TRUE(Await(uploader->UploadJpegAsync(Picture, ::image_upload_enum::COORDINATE_FASHION)));
}

TEST_F(AwsFileUploaderTest, TheStorageIsTriedThreeTimesAndOnlyItsSuccessCounts)
{
    auto reply = Presigned();
    // Two refusals use up two tries and the third stores the picture, hence three PUTs.
    sandbox.Inject(Slot(*reply), Sandbox::Fault::HttpStatus(503).Times(2));
    EXPECT_TRUE(UploadTo(reply));
    EXPECT_EQ(Puts(), 3);

    // Without this the three PUTs from above would be counted again below.
    sandbox.ClearCalls();
    reply = Presigned();
    // A redirect is no error status but no success either: it is tried three times and never
    // confirmed.
    sandbox.Inject(Slot(*reply), Sandbox::Fault::HttpStatus(302).Always());
    EXPECT_FALSE(UploadTo(reply));
    EXPECT_EQ(Puts(), 3);
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::UploadComplete), 0);
}

TEST_F(AwsFileUploaderTest, NothingIsSentWhereTheReplyNamesNoWebAddress)
{
    for (const char* url : {"", "file:///tmp/avatar.png", "ftp://127.0.0.1/avatar.png"}) {
        // The reply is const, so a copy that can be changed is made.
        auto reply = Share(*Presigned());
        reply->set_presigned_url(url);
        sandbox.ClearCalls();
        EXPECT_FALSE(UploadTo(reply)) << url;
        EXPECT_EQ(Puts(), 0) << url;
        EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::UploadComplete), 0) << url;
    }
}

TEST_F(AwsFileUploaderTest, AnUploadWithoutAPictureOrAPathComesToNothing)
{
    // This upload must stop before the confirming call: the log is not cleared afterwards, and the
    // count of 1 at the end belongs to the second upload alone.
    EXPECT_FALSE(UploadTo(Presigned(), "text/plain"));

    // An empty reply names no path, so the upload yields nothing even though the confirming call
    // was made.
    sandbox.Inject(::imageupload::ImageUpload::UploadComplete,
                   Sandbox::Fault::Reply(::imageupload::UploadCompleteReply()));
    EXPECT_FALSE(UploadTo(Presigned()));
    EXPECT_EQ(sandbox.CallCount(::imageupload::ImageUpload::UploadComplete), 1);
}
