#include "tests/scenario/ranksmith/windows_fixture.h"

#include <algorithm>
#include <array>
#include <cstdint>

using fixtures::PudLayout;

namespace {

struct MapKindCase {
  const char *name;
  bool plugIn; // no file read: the state as plug-in mode leaves it
  PudLayout layout;
  // Can change the map kind on its own: with EraOnly and version 0x11, 5696 shows "Normal Map"
  // while 5950 shows "v1.33 Map".
  std::uint32_t udtaLength;
  // Appears in hex in versionLine; for example 0x1A2 gives "Map Version: 1A2".
  std::uint16_t version;
  bool normal; // "Normal Map" rather than "v1.33 Map"
  const char *versionLine;
  // Also the index that TerrainList is expected to select.
  std::uint16_t era;    // shown in TerrainList
  // Null for a normal map; the test reads it only when normal is false.
  const char *terrainX; // shown in TerrainXlist for a v1.33 map
};

class InfoMapKind : public RanksmithWindowsTest,
                    public ::testing::WithParamInterface<MapKindCase> {};

TEST_P(InfoMapKind, ShowsKindVersionSizeIdentificationAndFileName) {
  const MapKindCase &c = GetParam();
  // Sets the image fields directly instead of loading, with the same 96x128 size as the loaded
  // cases so that the size line matches.
  if (c.plugIn) {
    war2::RanksmithState.PlugInMode = true;
    war2::RanksmithState.NoFile = false;
    Image().SetVersion(c.version);
    Image().SetEra(c.era);
    Image().SetEraX(1);
    Image().SetMapWidth(96);
    Image().SetMapHeight(128);
  } else {
    fixtures::PudRecipe recipe;
    recipe.layout = c.layout;
    recipe.udtaLength = c.udtaLength;
    recipe.version = c.version;
    recipe.era = c.era;
    // With EraxForEra the single section carries the era, so the recipe's eraX equals it; the
    // other layouts use 1.
    recipe.eraX = c.layout == PudLayout::EraxForEra ? c.era : 1;
    recipe.mapWidth = 96;
    recipe.mapHeight = 128;
    Load(recipe);
  }
  const std::array<std::uint8_t, 8> id{0x0A, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A};
  for (std::size_t i = 0; i < id.size(); ++i)
    Image().TypeData()[8 + i] = id[i];

  infoform->Show();

  EXPECT_EQ(infoform->maptype->Caption(), c.normal ? "Normal Map" : "v1.33 Map");
  EXPECT_EQ(infoform->war2_ver->Caption(),
            c.normal ? "Warcraft version: 1.0" : "Warcraft version: 1.33");
  EXPECT_EQ(infoform->mapversion->Caption(), c.versionLine);
  EXPECT_EQ(infoform->MapSize->Caption(), "Map Size 96x128");
  EXPECT_EQ(infoform->l_crc->Caption(), "Map CRC:     0A00FF123456789A");
  // `path` is the file the fixture loaded; in plug-in mode no file was read, so the name is empty.
  EXPECT_EQ(infoform->mapfilename->Caption(), "Map Filename: " + (c.plugIn ? "" : path));
  EXPECT_EQ(infoform->CheckBox1->Checked(), c.normal);
  EXPECT_EQ(infoform->CheckBox2->Checked(), !c.normal);
  EXPECT_FALSE(infoform->CheckBox3->Checked());
  for (vcl::TCheckBox *box : {infoform->CheckBox1, infoform->CheckBox2, infoform->CheckBox3})
    EXPECT_FALSE(box->Enabled()) << box->Caption();
  // The expansion list can be edited only on a v1.33 map with a separate ERAX section; with
  // EraxForEra the terrain is edited in TerrainList.
  EXPECT_EQ(infoform->TerrainXlist->Enabled(), !c.normal && c.layout != PudLayout::EraxForEra);
  if (!c.normal) {
    EXPECT_EQ(infoform->TerrainXlist->Text(), c.terrainX);
  }
  EXPECT_EQ(infoform->TerrainList->ItemIndex(), c.era);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, InfoMapKind,
    ::testing::Values(MapKindCase{"StandardMap", false, PudLayout::EraOnly, 5696, 0x11, true,
                                  "Map Version: 11", 0, nullptr},
                      // No ERAX section was read: the expansion terrain is the empty image's.
                      MapKindCase{"LongUnitDataWithoutErax", false, PudLayout::EraOnly, 5950, 0x11,
                                  false, "Map Version: 11", 2, "forest"},
                      MapKindCase{"V133Map", false, PudLayout::EraThenErax, 5696, 0x13, false,
                                  "Map Version: 13", 2, "winter"},
                      // The lone terrain section tagged "ERAX" in ERA's place: a v1.33 map whose
                      // one terrain is edited in TerrainList.
                      MapKindCase{"EraxTaggedTerrain", false, PudLayout::EraxForEra, 5696, 0x11,
                                  false, "Map Version: 11", 3, "orc swamp"},
                      MapKindCase{"PlugInMode", true, PudLayout::EraOnly, 0, 0x13, false,
                                  "Map Version: 13", 1, "winter"},
                      MapKindCase{"VersionAbove255", false, PudLayout::EraThenErax, 5950, 0x1A2,
                                  false, "Map Version: 1A2", 0, "winter"}),
    [](const auto &param) { return std::string(param.param.name); });

// whex pads to two digits but no further: 0x05 gives "05", 0x100 gives "100". bhex always gives
// two digits.
TEST(InfoHex, WordShowsEveryDigitAndByteTwo) {
  EXPECT_EQ(whex(0x05), "05");
  EXPECT_EQ(whex(0xAB), "AB");
  EXPECT_EQ(whex(0x100), "100");
  EXPECT_EQ(whex(0xFFFF), "FFFF");
  EXPECT_EQ(bhex(0x0F), "0F");
  EXPECT_EQ(bhex(0xF0), "F0");
}

using InfoWindowTest = RanksmithWindowsTest;

// Copies the first 32 bytes of the DESC section and expects the section to hold at least that
// many.
std::array<std::uint8_t, 32> descBytes(war2::TPudImage &image) {
  std::array<std::uint8_t, 32> out{};
  auto data = image.sectionData(war2::PudSection::DESC);
  std::copy(data.begin(), data.begin() + 32, out.begin());
  return out;
}

// A loaded description of 32 characters with no terminating zero still shows whole. Typing 40
// characters stores the first 31 and a zero byte.
TEST_F(InfoWindowTest, DescriptionKeepsItsFirst31CharactersThenZeros) {
  fixtures::PudRecipe recipe;
  recipe.description = std::string(32, 'Q'); // no zero byte in the file
  Load(recipe);

  infoform->Show();
  EXPECT_EQ(infoform->mapdescription->Text(), std::string(32, 'Q'));
  const std::string typed = "0123456789abcdefghijklmnopqrstuvwxyzABCD"; // 40 characters
  user.Retype(infoform->mapdescription, typed);
  user.PressKey(infoform, vcl::VK_ESCAPE);

  std::array<std::uint8_t, 32> expected{};
  // Byte 31 stays zero as the terminator.
  std::copy(typed.begin(), typed.begin() + 31, expected.begin());
  EXPECT_EQ(descBytes(Image()), expected);

  // Shortening leaves nothing of the old text; emptying stores 32 zeros.
  infoform->Show();
  user.Retype(infoform->mapdescription, "Hi");
  user.PressKey(infoform, vcl::VK_ESCAPE);
  // "Hi" followed by 30 zero bytes; nothing of the 40-character text remains.
  std::array<std::uint8_t, 32> shortened{'H', 'i'};
  EXPECT_EQ(descBytes(Image()), shortened);

  infoform->Show();
  user.Retype(infoform->mapdescription, "");
  user.PressKey(infoform, vcl::VK_ESCAPE);
  EXPECT_EQ(descBytes(Image()), (std::array<std::uint8_t, 32>{}));
}

TEST_F(InfoWindowTest, ClosingUnchangedKeepsTerrainsAndTextButClearsBytesAfterTheZero) {
  fixtures::PudRecipe recipe; // v1.33: era 2, eraX 3
  Load(recipe);
  const std::string kept = "Old map";
  auto desc = Image().sectionData(war2::PudSection::DESC);
  // Fills the 32 bytes with 'X', then writes the text and a zero, so 'X' bytes lie past the
  // terminator.
  std::fill(desc.begin(), desc.begin() + 32, std::uint8_t{'X'}); // leftovers after the zero
  std::copy(kept.begin(), kept.end(), desc.begin());
  desc[kept.size()] = 0;

  infoform->Show();
  EXPECT_EQ(infoform->mapdescription->Text(), kept);
  // Closing with no change must still zero the bytes after the terminator and keep both terrains.
  user.Activate(mainStandIn);

  std::array<std::uint8_t, 32> expected{};
  std::copy(kept.begin(), kept.end(), expected.begin());
  EXPECT_EQ(descBytes(Image()), expected);
  EXPECT_EQ(Image().Era(), 2);
  EXPECT_EQ(Image().EraX(), 3);
}

TEST_F(InfoWindowTest, ChosenTerrainsAreStored) {
  fixtures::PudRecipe recipe; // v1.33: era 2, eraX 3
  Load(recipe);
  infoform->Show();
  user.Choose(infoform->TerrainList, "winter");
  user.Choose(infoform->TerrainXlist, "forest");
  user.Activate(mainStandIn);
  // Going by the list positions, "winter" is index 1 in TerrainList and "forest" is index 0 in
  // TerrainXlist.
  EXPECT_EQ(Image().Era(), 1);
  EXPECT_EQ(Image().EraX(), 0);
}

// The expansion terrain list is neither filled nor shown for a standard map, so its close leaves
// EraX as it is, even after an earlier v1.33 map left another position in the list.
TEST_F(InfoWindowTest, StandardMapKeepsItsEraX) {
  fixtures::PudRecipe v133;
  v133.eraX = 2;
  Load(v133);
  infoform->Show();
  user.PressKey(infoform, vcl::VK_ESCAPE);
  // This leftover position, 2, is what the standard map below must not store.
  ASSERT_EQ(infoform->TerrainXlist->ItemIndex(), 2);

  war2::makeStandardMap(war2::RanksmithState);
  Image().setHeader(war2::PudSection::UDTA, war2::TPudSectionHeader::make("UDTA", 5696));
  Image().SetEraX(1);
  infoform->Show();
  EXPECT_EQ(infoform->maptype->Caption(), "Normal Map");
  user.Choose(infoform->TerrainList, "forest");
  user.PressKey(infoform, vcl::VK_ESCAPE);
  EXPECT_EQ(Image().Era(), 0);
  // EraX stays 1 even though TerrainXlist still holds position 2 from the earlier map.
  EXPECT_EQ(Image().EraX(), 1);
}

// Era 7 and EraX 9 lie outside the lists, so both lists show empty text, and closing keeps both
// numbers. Choosing "orc swamp" changes only EraX, to 3.
TEST_F(InfoWindowTest, TerrainOutsideTheListIsKeptUnlessChosen) {
  fixtures::PudRecipe recipe;
  recipe.era = 7;
  recipe.eraX = 9;
  Load(recipe);
  infoform->Show();
  EXPECT_EQ(infoform->TerrainList->Text(), "");
  EXPECT_EQ(infoform->TerrainXlist->Text(), "");
  user.PressKey(infoform, vcl::VK_ESCAPE);
  EXPECT_EQ(Image().Era(), 7);
  EXPECT_EQ(Image().EraX(), 9);

  infoform->Show();
  user.Choose(infoform->TerrainXlist, "orc swamp");
  user.PressKey(infoform, vcl::VK_ESCAPE);
  EXPECT_EQ(Image().Era(), 7);
  EXPECT_EQ(Image().EraX(), 3);
}

} // namespace
