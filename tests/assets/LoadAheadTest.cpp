// Loading ahead: the pictures decoded on the worker come out in catalogue order, each exactly
// what the loader decodes on its own; a name out of turn is refused (the caller decodes it),
// and a run stopped half-way, with the worker held back by the waiting-bytes limit, ends.
#include <gtest/gtest.h>

#include "assets/Catalogue.h"
#include "assets/LoadAhead.h"
#include "assets/PNGTexture.h"

namespace {

std::vector<const CatalogueStep*> PictureRows()
{
    std::vector<const CatalogueStep*> rows;
    for (const CatalogueStep& row : Catalogue)
        if (row.Texture != nullptr)
            rows.push_back(&row);
    return rows;
}

TEST(LoadAhead, EveryPictureInCatalogueOrderAsTheLoaderDecodesIt)
{
    LoadAhead ahead;
    StartLoadingAhead(ahead);
    const std::vector<const CatalogueStep*> rows = PictureRows();
    ASSERT_EQ(rows.size(), 76u);
    for (const CatalogueStep* row : rows) {
        // The picture after this one is not the next: refused, and the run is left as it was.
        if (row != rows.back()) {
            DecodeResult r{};
            UploadBuffer b;
            LoadMessage m;
            EXPECT_FALSE(TakeDecodedPicture(ahead, (row + 1)->Texture ? (row + 1)->Name : rows.back()->Name, &r, &b, &m))
                << row->Name;
        }
        DecodeResult result{};
        UploadBuffer buffer;
        LoadMessage message;
        ASSERT_TRUE(TakeDecodedPicture(ahead, row->Name, &result, &buffer, &message)) << row->Name;
        DecodeResult alone{};
        UploadBuffer aloneBuffer;
        LoadMessage aloneMessage;
        alone = DecodePicture(row->Name, true, &aloneBuffer, &aloneMessage);
        EXPECT_EQ(result, alone) << row->Name;
        EXPECT_EQ(buffer.Width, aloneBuffer.Width) << row->Name;
        EXPECT_EQ(buffer.Height, aloneBuffer.Height) << row->Name;
        EXPECT_EQ(buffer.Format, row->Format) << row->Name;
        EXPECT_TRUE(buffer.Pixels == aloneBuffer.Pixels) << row->Name;
    }
    // All taken: nothing is left to take.
    DecodeResult r{};
    UploadBuffer b;
    LoadMessage m;
    EXPECT_FALSE(TakeDecodedPicture(ahead, rows.front()->Name, &r, &b, &m));
    StopLoadingAhead(ahead);
}

TEST(LoadAhead, StoppedHalfWayEndsAndStartsAgain)
{
    const std::vector<const CatalogueStep*> rows = PictureRows();
    LoadAhead ahead;
    for (int round = 0; round < 2; round++) {
        StartLoadingAhead(ahead);
        DecodeResult r{};
        UploadBuffer b;
        LoadMessage m;
        ASSERT_TRUE(TakeDecodedPicture(ahead, rows[0]->Name, &r, &b, &m));
        EXPECT_EQ(b.Width, 1024u);
        // Nothing more is taken: the worker fills the waiting bytes and waits, and must still end.
        StopLoadingAhead(ahead);
        EXPECT_FALSE(TakeDecodedPicture(ahead, rows[1]->Name, &r, &b, &m));
    }
}

}  // namespace
