// The decode halves of the picture loaders and their messages, against files written by PIL
// and ImageMagick. Nothing here needs OpenGL: failures and colour types that make no texture
// never reach the upload.
#include <gtest/gtest.h>

#include <cstring>

#include "assets/PNGTexture.h"
#include "assets/Textures.h"
#include "tests/assets/Fixtures.h"

namespace {

class Loaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(FixtureDir().empty()) << "the fixture script failed";
        ShownMessages().clear();
        SetMessageSink(CollectMessage);
    }
    void TearDown() override { SetMessageSink(nullptr); }
};

struct DecodeCase {
    const char* File;
    uint32_t Format;
    uint32_t Width;
    uint32_t Height;
};

// Every decodable fixture must give exactly PIL's pixels with the rows flipped to bottom-up.
TEST_F(Loaders, UploadBuffersMatchPilDecodeFlipped)
{
    const DecodeCase cases[] = {
        {"bmp256.bmp", GL_RGB, 256, 4},          // size field 0, width 256
        {"bmp6.bmp", GL_RGB, 6, 5},              // size field 0, rows padded from 18 to 20 bytes
        {"bmp_table.bmp", GL_RGB, 4, 3},         // colour table before the pixels
        {"tga24.tga", GL_RGB, 16, 8},
        {"tga32.tga", GL_RGBA, 16, 8},           // alpha kept
        {"tga24rle.tga", GL_RGB, 16, 8},
        {"tga32rle.tga", GL_RGBA, 16, 8},
        {"tga_run128.tga", GL_RGB, 128, 1},      // one run packet, header byte 255
        {"tga_raw1.tga", GL_RGB, 1, 2},          // raw packets with header byte 0
        {"tga_topleft.tga", GL_RGB, 16, 8},      // rows stored top first
        {"tga_id.tga", GL_RGB, 16, 8},           // image ID field before the pixels
        {"png6.png", GL_RGBA, 32, 16},
        {"png2.png", GL_RGB, 32, 16},
        {"png2_w6.png", GL_RGB, 6, 5},
        {"png6_interlaced.png", GL_RGBA, 32, 16},
        {"png2_16bit.png", GL_RGB, 32, 16},
        {"photo.jpg", GL_RGBA, 40, 24},          // alpha 255 everywhere
        {"grey.jpg", GL_RGBA, 40, 24},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.File);
        UploadBuffer buffer;
        LoadMessage message;
        ASSERT_EQ(DecodePicture(FixturePath(c.File).c_str(), false, &buffer, &message), DecodeResult::Decoded)
            << message.Caption << ": " << message.Text;
        EXPECT_EQ(buffer.Format, c.Format);
        EXPECT_EQ(buffer.Width, c.Width);
        EXPECT_EQ(buffer.Height, c.Height);
        const std::vector<uint8_t> expected = ReadFixture(std::string(c.File) + ".raw");
        ASSERT_EQ(buffer.Pixels.size(), expected.size());
        EXPECT_TRUE(buffer.Pixels == expected);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

// The fixtures really have the shapes the cases above rely on.
TEST_F(Loaders, FixturesHaveTheStructuresUnderTest)
{
    for (const char* file : {"bmp256.bmp", "bmp6.bmp"}) {
        const std::vector<uint8_t> bmp = ReadFixture(file);
        ASSERT_GE(bmp.size(), 54u);
        EXPECT_EQ(bmp[34] | bmp[35] | bmp[36] | bmp[37], 0) << file << ": size field not 0";
        EXPECT_EQ(bmp[28], 24) << file;
    }
    const std::vector<uint8_t> run = ReadFixture("tga_run128.tga");
    ASSERT_GE(run.size(), 22u);
    EXPECT_EQ(run[2], 10);
    EXPECT_EQ(run[18], 0xFF);
    const std::vector<uint8_t> raw = ReadFixture("tga_raw1.tga");
    ASSERT_GE(raw.size(), 26u);
    EXPECT_EQ(raw[18], 0x00);
    EXPECT_EQ(raw[22], 0x00);
    const std::vector<uint8_t> interlaced = ReadFixture("png6_interlaced.png");
    ASSERT_GE(interlaced.size(), 29u);
    EXPECT_EQ(interlaced[28], 1);
}

// The transparent top-left corner of the PNG ends in the last buffer rows: the first buffer
// row is the picture's bottom row.
TEST_F(Loaders, PngAlphaComesFromThePictureAndRowsRunBottomUp)
{
    UploadBuffer buffer;
    LoadMessage message;
    ASSERT_EQ(DecodePNGPicture(FixturePath("png6.png").c_str(), false, &buffer, &message), DecodeResult::Decoded);
    auto alpha = [&](uint32_t row, uint32_t column) { return buffer.Pixels[(row * buffer.Width + column) * 4 + 3]; };
    const uint32_t top = buffer.Height - 1;
    EXPECT_EQ(alpha(top, 0), 0);
    EXPECT_EQ(alpha(top - 3, 3), 0);
    int opaqueOrPartial = 0;
    for (uint32_t x = 0; x < 4; x++)
        opaqueOrPartial += alpha(0, x) != 0;
    EXPECT_GT(opaqueOrPartial, 0);
}

// Grey, palette and grey-with-alpha PNGs: success, no texture, no message, handle untouched.
TEST_F(Loaders, PngOfOtherColourTypesMakesNoTextureAndSucceeds)
{
    for (const char* file : {"png0.png", "png3.png", "png4.png"}) {
        SCOPED_TRACE(file);
        GLuint texture = 4242;
        EXPECT_TRUE(LoadPNGTexture(FixturePath(file).c_str(), texture, false));
        EXPECT_EQ(texture, 4242u);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

// A JPEG cut inside its scan is a failure with the loader's message, not a picture whose
// missing part libjpeg would fill with grey.
TEST_F(Loaders, JpegCutInsideTheScanFails)
{
    UploadBuffer buffer;
    LoadMessage message;
    const std::string path = FixturePath("jpg_scan_cut.jpg");
    EXPECT_EQ(DecodeJPGPicture(path.c_str(), false, &buffer, &message), DecodeResult::Failed);
    EXPECT_EQ(message.Text, "Couldn't load JPG - \"" + path + "\"");
    EXPECT_EQ(message.Caption, "BMP Unit");
    EXPECT_TRUE(buffer.Pixels.empty());
}

enum class Via { BMP, JPG, TGA, PNG };

struct MessageCase {
    Via Loader;
    const char* Name;       // fixture file, a missing file, or a data-block name
    bool FromResource;
    const char* DataFixture;// resource mode over these fixture bytes instead of a data block
    const char* Text;       // "{}" stands for the name the loader received
    const char* Caption;
};

// Every message of every loader, with the exact text and caption, from files made here.
TEST_F(Loaders, EveryFailureShowsItsExactMessageAndLeavesTheHandle)
{
    const MessageCase cases[] = {
        {Via::BMP, "GFX_NOSUCH.BMP", true, nullptr, "File not found in resource - {}", "BMP Texture"},
        {Via::BMP, "GFX_CUT.BMP", true, "bmp_pixels_cut.bmp", "Unable to read from resource - {}", "BMP Unit"},
        {Via::BMP, "GFX_CUT.BMP", true, "bmp_header_cut.bmp", "Unable to read from resource - {}", "BMP Unit"},
        {Via::BMP, "GFX_CUT.BMP", true, "bmp_palette.bmp", "Unable to read from resource - {}", "BMP Unit"},
        {Via::BMP, "missing.bmp", false, nullptr, "Error opening {}", "BMP Unit"},
        {Via::BMP, "bmp_palette.bmp", false, nullptr, "Error reading palette", "BMP Unit"},
        {Via::BMP, "bmp_pixels_cut.bmp", false, nullptr, "Error reading bitmap data", "BMP Unit"},
        {Via::BMP, "bmp_header_cut.bmp", false, nullptr, "Error reading bitmap data", "BMP Unit"},
        {Via::BMP, "bmp_topdown.bmp", false, nullptr, "Error reading bitmap data", "BMP Unit"},
        {Via::BMP, "bmp_zero_width.bmp", false, nullptr, "Error reading bitmap data", "BMP Unit"},
        {Via::BMP, "bmp_huge.bmp", false, nullptr, "Error reading bitmap data", "BMP Unit"},
        {Via::JPG, "GFX_NOSUCH.JPG", true, nullptr, "File not found in resource - {}", "JPG Texture"},
        {Via::JPG, "GFX_CUT.JPG", true, "jpg_header_cut.jpg", "Couldn't load JPG Resource - \"{}\"", "BMP Unit"},
        {Via::JPG, "SMART_BILBANA.JPG", true, nullptr, "Couldn't load JPG Resource - \"{}\"", "BMP Unit"},
        {Via::JPG, "missing.jpg", false, nullptr, "Couldn't load JPG - \"{}\"", "BMP Unit"},
        {Via::JPG, "jpg_text.jpg", false, nullptr, "Couldn't load JPG - \"{}\"", "BMP Unit"},
        {Via::JPG, "jpg_header_cut.jpg", false, nullptr, "Couldn't load JPG - \"{}\"", "BMP Unit"},
        {Via::PNG, "GFX_NOSUCH.PNG", true, nullptr, "Couldn't load PNG - \"{}\"", "BMP Unit"},
        {Via::PNG, "GFX_FAGLAR.PNG", true, nullptr, "Couldn't load PNG - \"{}\"", "BMP Unit"},
        {Via::PNG, "missing.png", false, nullptr, "Couldn't load PNG - \"{}\"", "BMP Unit"},
        {Via::PNG, "png_cut.png", false, nullptr, "Couldn't load PNG - \"{}\"", "BMP Unit"},
        {Via::PNG, "png_crc.png", false, nullptr, "Couldn't load PNG - \"{}\"", "BMP Unit"},
        {Via::PNG, "png_text.png", false, nullptr, "Couldn't load PNG - \"{}\"", "BMP Unit"},
        {Via::TGA, "GFX_NOSUCH.TGA", true, nullptr, "File not found in resource - {}", "TGA Texture"},
        {Via::TGA, "GFX_CUT.TGA", true, "tga_pixels_cut.tga", "Unable to read from resource - {}", "BMP Unit"},
        {Via::TGA, "GFX_CUT.TGA", true, "tga_header_cut.tga", "Unable to read from resource - {}", "BMP Unit"},
        {Via::TGA, "missing.tga", false, nullptr, "File not found  - {}", "TGA Texture"},
        {Via::TGA, "tga_mapped.tga", false, nullptr, "Couldn't load \"{}\". Only 24 and 32bit TGA supported.", "TGA File Error"},
        {Via::TGA, "tga_grey.tga", false, nullptr, "Couldn't load \"{}\". Only 24 and 32bit TGA supported.", "TGA File Error"},
        {Via::TGA, "tga_cmap.tga", false, nullptr, "Couldn't load \"{}\". Colormapped TGA files not supported.", "TGA File Error"},
        {Via::TGA, "tga_depth16.tga", false, nullptr, "Couldn't load \"{}\". Only 24 and 32 bit TGA files supported.", "TGA File Error"},
        // Several failed checks: the first in the order type, colour map, depth decides.
        {Via::TGA, "tga_grey_cmap_depth16.tga", false, nullptr, "Couldn't load \"{}\". Only 24 and 32bit TGA supported.", "TGA File Error"},
        {Via::TGA, "tga_cmap_depth16.tga", false, nullptr, "Couldn't load \"{}\". Colormapped TGA files not supported.", "TGA File Error"},
        {Via::TGA, "tga_pixels_cut.tga", false, nullptr, "Couldn't read file \"{}\".", "TGA File Error"},
        {Via::TGA, "tga_header_cut.tga", false, nullptr, "Couldn't read file \"{}\".", "TGA File Error"},
        // Run-length streams that would run past the data or past the picture.
        {Via::TGA, "tga_rle_cut.tga", false, nullptr, "Couldn't read file \"{}\".", "TGA File Error"},
        {Via::TGA, "tga_run_past.tga", false, nullptr, "Couldn't read file \"{}\".", "TGA File Error"},
        {Via::TGA, "tga_rle_huge.tga", false, nullptr, "Couldn't read file \"{}\".", "TGA File Error"},
        {Via::TGA, "GFX_CUT.TGA", true, "tga_rle_cut.tga", "Couldn't read file \"{}\".", "TGA File Error"},
    };
    for (const MessageCase& c : cases) {
        const std::string name = c.FromResource ? std::string(c.Name) : FixturePath(c.Name);
        SCOPED_TRACE(name + (c.DataFixture ? std::string(" over ") + c.DataFixture : std::string()));
        ShownMessages().clear();
        std::string text = c.Text;
        if (text.find("{}") != std::string::npos)
            text.replace(text.find("{}"), 2, name);
        if (c.DataFixture != nullptr) {
            // Resource mode over bytes the test made: the decode half reports what the loader
            // would show.
            const std::vector<uint8_t> data = ReadFixture(c.DataFixture);
            ASSERT_FALSE(data.empty());
            UploadBuffer buffer;
            LoadMessage message;
            DecodeResult result = DecodeResult::Decoded;
            if (c.Loader == Via::BMP)
                result = DecodeBMPData(data.data(), data.size(), name.c_str(), true, &buffer, &message);
            else if (c.Loader == Via::JPG)
                result = DecodeJPGData(data.data(), data.size(), name.c_str(), true, &buffer, &message);
            else
                result = DecodeTGAData(data.data(), data.size(), name.c_str(), true, &buffer, &message);
            EXPECT_EQ(result, DecodeResult::Failed);
            EXPECT_EQ(message.Text, text);
            EXPECT_EQ(message.Caption, c.Caption);
            EXPECT_TRUE(buffer.Pixels.empty());
            continue;
        }
        GLuint texture = 4242;
        bool loaded = true;
        switch (c.Loader) {
        case Via::BMP: loaded = LoadBMPTexture(name.c_str(), texture, c.FromResource); break;
        case Via::JPG: loaded = LoadJPGTexture(name.c_str(), texture, c.FromResource); break;
        case Via::TGA: loaded = LoadTGATexture(name.c_str(), texture, c.FromResource); break;
        case Via::PNG: loaded = LoadPNGTexture(name.c_str(), texture, c.FromResource); break;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(texture, 4242u);
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].Text, text);
        EXPECT_EQ(ShownMessages()[0].Caption, c.Caption);
    }
}

TEST(PictureNames, ResourceNameIsThePartBeforeTheFirstDot)
{
    EXPECT_EQ(ResourceName("GFX_FONT.PNG"), "GFX_FONT");
    EXPECT_EQ(ResourceName("a.b.png"), "a");
    EXPECT_EQ(ResourceName("NODOT"), "NODOT");
    EXPECT_EQ(ResourceName(".PNG"), "");
}

TEST(PictureNames, ExtensionPicksTheLoaderCaseInsensitively)
{
    const struct {
        const char* Name;
        PictureKind Kind;
    } cases[] = {
        {"picture.Png", PictureKind::PNG}, {"X.TGA", PictureKind::TGA}, {"a.bmp", PictureKind::BMP},
        {"GFX_FAGLAR.JPG", PictureKind::JPG}, {".jpg", PictureKind::JPG}, {"picture.gif", PictureKind::None},
        {"photo.jpeg", PictureKind::None}, {"scan.tif", PictureKind::None}, {"png", PictureKind::None},
        {"", PictureKind::None}, {"a.png.txt", PictureKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureKindOf(c.Name), c.Kind) << c.Name;
}

TEST_F(Loaders, LoadTextureIgnoresUnknownExtensionsSilently)
{
    GLuint texture = 4242;
    LoadTexture(FixturePath("picture.gif").c_str(), texture, false);
    LoadTexture("abc", texture, false);
    LoadTexture("GFX_FONT.TIF", texture, true);
    EXPECT_EQ(texture, 4242u);
    EXPECT_TRUE(ShownMessages().empty());
    // A mixed-case extension reaches the PNG loader: its message proves it.
    LoadTexture("missing.Png", texture, false);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].Text, "Couldn't load PNG - \"missing.Png\"");
}

// Resource mode reads the block named before the first dot, whatever follows.
TEST_F(Loaders, ResourceModeReadsTheBlockBeforeTheFirstDot)
{
    UploadBuffer buffer;
    LoadMessage message;
    ASSERT_EQ(DecodePNGPicture("GFX_STJARNA.whatever.PNG", true, &buffer, &message), DecodeResult::Decoded)
        << message.Text;
    EXPECT_EQ(buffer.Width, 64u);
    EXPECT_EQ(buffer.Height, 64u);
    EXPECT_EQ(buffer.Format, uint32_t(GL_RGBA));
}

}  // namespace
