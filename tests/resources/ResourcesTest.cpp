/*
 * Looks up linked blocks by name and checks the answers against the table: each entry yields its
 * own bytes, a failed lookup clears the caller's block, and sample blocks have the expected size
 * or leading bytes.
 */
#include "gfx/ResourceTable.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Resources, EveryBlockIsFoundByNameAndHasBytes)
{
    ASSERT_EQ(ResourceCount, 79);  // 75 pictures, path, soundtrack, icon, dialog picture
    for (int i = 0; i < ResourceCount; i++) {
        ResourceBlock block{};
        ASSERT_TRUE(FindResource(ResourceTable[i].Name, &block)) << ResourceTable[i].Name;
        EXPECT_GT(block.Size, 0u) << ResourceTable[i].Name;
        // The same address, so a lookup hands out the linked bytes themselves and not a copy.
        EXPECT_EQ(block.Data, ResourceTable[i].Begin);
    }
}

TEST(Resources, UnknownNameGivesZeroedBlock)
{
    // Filled beforehand, so the null and zero below can only come from the failed lookup.
    ResourceBlock block{reinterpret_cast<const unsigned char*>("x"), 7};
    EXPECT_FALSE(FindResource("GFX_NOTHERE", &block));
    EXPECT_EQ(block.Data, nullptr);
    EXPECT_EQ(block.Size, 0u);
    EXPECT_FALSE(FindResource("gfx_sol", &block));  // names are exact, upper case
    EXPECT_FALSE(FindResource(nullptr, &block));
}

TEST(Resources, KnownBlocksHaveTheirFormats)
{
    ResourceBlock block{};
    ASSERT_TRUE(FindResource("SMART_BILBANA", &block));
    EXPECT_EQ(block.Size, 160u);
    ASSERT_TRUE(FindResource("GFX_FAGLAR", &block));
    EXPECT_EQ(block.Data[0], 0xFF);
    EXPECT_EQ(block.Data[1], 0xD8);  // JPEG start of image
    ASSERT_TRUE(FindResource("GFX_SOL", &block));
    // The hex escape ends at P, which is no hex digit, so the literal holds exactly the four bytes
    // compared.
    EXPECT_EQ(std::memcmp(block.Data, "\x89PNG", 4), 0);
}
