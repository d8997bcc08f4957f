/*
 * Tests TTesseraInterface against a TestHost that owns a named shared mapping and logs the window
 * messages it receives. OpenPlugIn copies the record and the shared values out of the mapping at
 * fixed offsets and sends WM_PLUGIN_OPENED; the test edits the copy; ClosePlugIn then writes the
 * record and shared values back only when asked to save, and sends a closed message whose second
 * field is 1 after a save and 0 otherwise. recordAt and slice read host snapshots independently of
 * the link, so byte-level effects can be compared. Later tests cover unreachable hosts, short
 * mappings and damaged string tables.
 */
#include "hostlink/TesseraTools.h"

#include "common/le_bytes.h"
#include "platform/filemapping/filemapping.h"
#include "tests/fixtures/host_reach.h"
#include "tools/testhost/test_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <thread>

using hostmessages::Message;
using testhost::TestHost;

namespace {

const Message Opened{WM_PLUGIN_OPENED, 0, 0};
const Message ClosedSaved{WM_PLUGIN_CLOSED, 1, 0};
const Message ClosedDropped{WM_PLUGIN_CLOSED, 0, 0};

// Bytes 0 to 3 come before the record (tests write the host window there); the record runs from
// RecordStart to RecordEnd, and the shared bytes, shared value and host value follow, four bytes
// apart.
constexpr std::size_t RecordStart = 4;
constexpr std::size_t RecordEnd = RecordStart + 7318;
constexpr std::size_t SharedBytesAt = 126810;
constexpr std::size_t SharedValueAt = 126814;
constexpr std::size_t HostValueAt = 126818;

// The record as the host sees it, read from the view at the host's offsets.
TPlugInRecord recordAt(std::span<const std::uint8_t> view) {
  // Decodes field by field at fixed offsets instead of through the link's own reader, so an offset
  // the link gets wrong shows as a mismatch here.
  TPlugInRecord r;
  auto bytes = [&](auto &field, std::size_t offset) {
    le::copy(view, RecordStart + offset, field, 0, field.size());
  };
  // Word arrays are read one u16 per element, each two bytes after the previous.
  auto words = [&](auto &field, std::size_t offset) {
    for (std::size_t i = 0; i < field.size(); ++i)
      field[i] = le::u16(view, RecordStart + offset + 2 * i);
  };
  bytes(r.TypeData, 0);
  r.Version = le::u16(view, RecordStart + 16);
  bytes(r.Description, 18);
  bytes(r.Owners, 50);
  r.Era = le::u16(view, RecordStart + 66);
  r.EraX = le::u16(view, RecordStart + 68);
  r.MapWidth = le::u16(view, RecordStart + 70);
  r.MapHeight = le::u16(view, RecordStart + 72);
  bytes(r.UnitData, 74);
  bytes(r.UpgradeData, 6024);
  bytes(r.AllowData, 6806);
  bytes(r.Sides, 7190);
  words(r.StartGold, 7206);
  words(r.StartOil, 7238);
  words(r.StartLumber, 7270);
  bytes(r.AiPlayers, 7302);
  return r;
}

TPlugInRecord randomRecord(std::uint32_t seed) {
  // Seeded per call, so the same seed always yields the same record, and a test can compare with
  // randomRecord(n) again instead of keeping the edit.
  std::mt19937 random(seed);
  TPlugInRecord record;
  forEachRecordField(record, [&](std::string_view, std::size_t, auto &field) {
    // Integral fields get a 16-bit value; array elements each get one random value cut to their
    // own type.
    if constexpr (std::is_integral_v<std::remove_reference_t<decltype(field)>>)
      field = static_cast<std::uint16_t>(random());
    else
      for (auto &item : field)
        item = static_cast<std::remove_reference_t<decltype(item)>>(random());
  });
  return record;
}

std::vector<std::uint8_t> slice(const std::vector<std::uint8_t> &bytes, std::size_t from,
                                std::size_t to) {
  // Copies bytes [from, to) of a snapshot so that regions can be compared with ==.
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
          bytes.begin() + static_cast<std::ptrdiff_t>(to)};
}

void expectError(TTesseraInterface &link, const std::function<void(TTesseraInterface &)> &operation,
                 const std::string &text) {
  // Passes only when the operation throws ETesseraInterfaceError with exactly this text; no throw
  // or another message fails, and other exception types propagate.
  try {
    operation(link);
    ADD_FAILURE() << "no ETesseraInterfaceError, expected \"" << text << "\"";
  } catch (const ETesseraInterfaceError &error) {
    EXPECT_EQ(error.what(), text);
  }
}

class LinkTest : public ::testing::Test {
protected:
  void SetUp() override { host->useMappingName(); }
  std::unique_ptr<TestHost> host = std::make_unique<TestHost>();
};

TEST_F(LinkTest, OpeningCopiesTheRecordAndTellsTheHost) {
  // Taken before opening, so the comparison shows what the opening copied and not a later edit.
  const auto view = host->snapshot();
  TTesseraInterface link;
  link.OpenPlugIn();

  EXPECT_TRUE(link.isOpen());
  EXPECT_EQ(link.MapData, recordAt(view));
  EXPECT_EQ(link.SharedBytes[0], view[SharedBytesAt]);
  EXPECT_EQ(link.SharedBytes[3], view[SharedBytesAt + 3]);
  EXPECT_EQ(link.SharedValue, le::u32(view, SharedValueAt));
  EXPECT_EQ(link.HostValue, le::u32(view, HostValueAt));
  // The layers are places in the shared view, not copies.
  const std::pair<std::span<std::uint8_t>, std::size_t> layers[] = {{link.MapLayer1, 7322},
                                                                    {link.MapLayer2, 40090},
                                                                    {link.MapLayer3, 72858},
                                                                    {link.MapLayer4, 89242},
                                                                    {link.MapLayer5, 122010}};
  for (const auto &[layer, offset] : layers) {
    // XOR with 0xFF changes the byte whatever it held, so equality after the flip can only come
    // from the layer sharing the view.
    host->view()[offset] ^= 0xFF;
    EXPECT_EQ(layer.front(), host->view()[offset]) << offset;
  }
  EXPECT_EQ(link.MapLayer3.size(), 16384u);
  EXPECT_EQ(link.MapLayer5.size(), 4800u);
  EXPECT_EQ(host->messages(), std::vector<Message>{Opened});
}

TEST_F(LinkTest, OpeningWithoutAMappingFailsAndLeavesTheLinkClosed) {
  ::setenv("TESSERA_MAPPING_NAME", testhost::uniqueMappingName().c_str(), 1);
  {
    // The mapping name just set has no mapping behind it; the preset Version shows the failed
    // opening left the copy alone, and closing the unopened link must send nothing.
    TTesseraInterface link;
    link.MapData.Version = 7;
    expectError(link, &TTesseraInterface::OpenPlugIn, "Cannot communicate with Tessera.");
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.MapData.Version, 7);
    link.ClosePlugIn(true);
  }
  EXPECT_TRUE(host->messages().empty());
}

TEST_F(LinkTest, SecondOpeningFailsAndKeepsTheFirst) {
  TTesseraInterface link;
  link.OpenPlugIn();
  // Editing before the second opening makes it visible whether that opening copied the record in
  // again.
  link.MapData.Version = static_cast<std::uint16_t>(link.MapData.Version + 1);
  const TPlugInRecord edited = link.MapData;

  expectError(link, &TTesseraInterface::OpenPlugIn, "Tessera Interface already open.");
  EXPECT_TRUE(link.isOpen());
  EXPECT_EQ(link.MapData, edited);
  EXPECT_EQ(link.GetString(0), "Tessera");

  // The saved record is the edited one, so the failed second opening left the first session fully
  // usable.
  link.ClosePlugIn(true);
  EXPECT_EQ(recordAt(host->snapshot()), edited);
  EXPECT_EQ(host->messages(), (std::vector<Message>{Opened, ClosedSaved}));
}

TEST_F(LinkTest, ClosingWithSaveWritesTheRecordAndTheSharedValuesOnly) {
  const auto before = host->snapshot();
  TTesseraInterface link;
  link.OpenPlugIn();
  link.MapData = randomRecord(99);
  link.SharedBytes = {1, 2, 3, 4};
  link.SharedValue = 0xA1B2C3D4;
  link.HostValue = 0x01020304;
  // HostValue is edited too, but only the record and the shared bytes and value go back.
  link.ClosePlugIn(true);
  const auto after = host->snapshot();

  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(recordAt(after), randomRecord(99));
  EXPECT_EQ(slice(after, SharedBytesAt, SharedBytesAt + 4),
            (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(le::u32(after, SharedValueAt), 0xA1B2C3D4u);
  // Host window, layers, HostValue and the string block stay as they were.
  EXPECT_EQ(slice(after, 0, RecordStart), slice(before, 0, RecordStart));
  // The layers lie between RecordEnd and SharedBytesAt; from HostValueAt on, nothing may change,
  // so the edited HostValue never reaches the host.
  EXPECT_EQ(slice(after, RecordEnd, SharedBytesAt), slice(before, RecordEnd, SharedBytesAt));
  EXPECT_EQ(slice(after, HostValueAt, after.size()), slice(before, HostValueAt, before.size()));
  EXPECT_EQ(host->messages(), (std::vector<Message>{Opened, ClosedSaved}));
}

TEST_F(LinkTest, RecordComesBackByteForByteWhenSavedUnedited) {
  const auto before = host->snapshot();
  TTesseraInterface link;
  link.OpenPlugIn();
  // Saving unedited must rewrite every record byte identically, so reading and writing the record
  // are exact inverses.
  link.ClosePlugIn(true);
  EXPECT_EQ(host->snapshot(), before);
}

TEST_F(LinkTest, ClosingWithoutSaveChangesNothing) {
  const auto before = host->snapshot();
  TTesseraInterface link;
  link.OpenPlugIn();
  // Both the record and the shared value are edited, and neither may reach the host without a
  // save.
  link.MapData = randomRecord(5);
  link.SharedValue = ~link.SharedValue;
  link.ClosePlugIn(false);

  EXPECT_EQ(host->snapshot(), before);
  EXPECT_EQ(host->messages(), (std::vector<Message>{Opened, ClosedDropped}));
}

TEST_F(LinkTest, ClosedLinkSendsNothingAndCanOpenAgain) {
  TTesseraInterface link;
  link.ClosePlugIn(true);
  link.ClosePlugIn(false);
  EXPECT_TRUE(host->messages().empty());

  link.OpenPlugIn();
  link.ClosePlugIn(false);
  // A close after a close sends nothing more, and the link opens again afterwards.
  link.ClosePlugIn(true);
  link.OpenPlugIn();
  EXPECT_TRUE(link.isOpen());
  EXPECT_EQ(host->messages(), (std::vector<Message>{Opened, ClosedDropped, Opened}));
}

TEST_F(LinkTest, FreeingAnOpenLinkDropsTheEditsAndSendsOneClosedMessage) {
  const auto before = host->snapshot();
  {
    TTesseraInterface link;
    link.OpenPlugIn();
    // Leaving the scope with the link open acts like ClosePlugIn(false): the edit is dropped and
    // one ClosedDropped is sent.
    link.MapData = randomRecord(3);
  }
  EXPECT_EQ(host->snapshot(), before);
  EXPECT_EQ(host->messages(), (std::vector<Message>{Opened, ClosedDropped}));
}

// The host's window procedure runs while the plug-in waits in SendMessageA:
// what it sees then is what the link has done before telling it.
TEST(LinkHostWindow, HostIsToldAfterTheCopyInAndAfterTheRelease) {
  testhost::HostOptions options;
  const std::uint32_t window = testhost::uniqueWindow();
  options.hostWindowInView = window;
  TestHost host(options);
  host.useMappingName();
  hostmessages::Listener listener(window);

  TTesseraInterface link;
  struct Seen {
    bool open = false;
    bool recordMatches = false;
  };
  Seen atOpened, atClosed;
  TPlugInRecord edited;
  // Plays the host's window procedure on its own thread, polling every 100 ms until it has served
  // both messages, because the link waits for each reply.
  std::jthread windowProcedure([&] {
    for (int served = 0; served < 2;) {
      const auto message = listener.serveOne(std::chrono::milliseconds(100), [&](const Message &m) {
        // At the opened message the link must already be open with its copy equal to the view; at
        // the closed message it must already be closed and the view must hold the edit.
        Seen &seen = m.message == WM_PLUGIN_OPENED ? atOpened : atClosed;
        seen.open = link.isOpen();
        seen.recordMatches = m.message == WM_PLUGIN_OPENED ? link.MapData == recordAt(host.view())
                                                           : recordAt(host.view()) == edited;
        return std::uint32_t{0};
      });
      if (message)
        ++served;
    }
  });

  link.OpenPlugIn();
  link.MapData = randomRecord(11);
  edited = link.MapData;
  link.ClosePlugIn(true);
  windowProcedure.join();

  EXPECT_TRUE(atOpened.open);
  EXPECT_TRUE(atOpened.recordMatches);
  EXPECT_FALSE(atClosed.open);
  EXPECT_TRUE(atClosed.recordMatches);
  EXPECT_TRUE(host.messages().empty()) << "the messages go to the window in the view";
}

TEST(LinkHostWindow, ZeroMeansNoMessageButTheLinkStillWorks) {
  testhost::HostOptions options;
  // A window of 0 in the view means no message is sent, while copying in and writing back still
  // work; the second opening is left for the destructor to release.
  options.hostWindowInView = 0;
  TestHost host(options);
  host.useMappingName();
  {
    TTesseraInterface link;
    link.OpenPlugIn();
    link.MapData.Era = static_cast<std::uint16_t>(link.MapData.Era ^ 0xFFFF);
    const auto edited = link.MapData;
    link.ClosePlugIn(true);
    EXPECT_EQ(recordAt(host.snapshot()), edited);
    link.OpenPlugIn();
  }
  EXPECT_TRUE(host.messages().empty());
}

// A host window that exists but cannot be reached fails the opening: the link stays closed,
// its copy as it was, and the host hears nothing; so does one whose socket folder, named by
// XDG_RUNTIME_DIR or not, is not the user's own. A window without a socket only loses the
// message.
TEST(LinkUnreachableHost, RefusedFoldersAndConnectionsFailTheOpening) {
  struct Case {
    const char *name;
    // Puts the host's window out of reach; false when this process may not (not root).
    std::function<bool(const fixtures::SocketFolder &, const std::string &socket)> refuse;
    bool opens;
  };
  // Each case cuts the route to the host one way; only a missing socket still lets the opening
  // succeed, since the message is merely lost.
  const Case cases[] = {
      {"socket folder open to everyone",
       [](const auto &folder, const auto &) { return folder.openToEveryone(), true; }, false},
      {"socket folder is a link",
       [](const auto &folder, const auto &) { return folder.replaceByLink(), true; }, false},
      {"socket folder of another user",
       [](const auto &folder, const auto &) { return folder.giveToAnotherUser(); }, false},
      {"socket that nothing listens on",
       [](const auto &, const auto &socket) { return fixtures::refuseConnections(socket), true; },
       false},
      {"socket without permission",
       [](const auto &, const auto &socket) {
         std::filesystem::permissions(socket, std::filesystem::perms::none);
         return true;
       },
       false},
      {"no socket",
       [](const auto &, const auto &socket) { return std::filesystem::remove(socket); }, true},
  };
  // Every case runs once with XDG_RUNTIME_DIR and once with the fallback folder.
  for (const auto kind : {fixtures::SocketFolder::Fallback, fixtures::SocketFolder::Runtime})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + (kind == fixtures::SocketFolder::Runtime
                                              ? " (XDG_RUNTIME_DIR)"
                                              : " (the fallback folder)"));
      fixtures::SocketFolder folder(kind);
      TestHost host;
      host.useMappingName();
      const auto before = host.snapshot();
      // A false return means this case cannot be set up without root, so it is reported as skipped
      // and the loop goes on.
      if (!c.refuse(folder, hostmessages::socketPath(host.window()).value())) {
        std::cout << "[  SKIPPED ] " << c.name << ": needs root\n";
        continue;
      }
      fixtures::FileModesBindRoot asAnyUser;
      TTesseraInterface link;
      link.MapData.Version = 7;
      if (c.opens) {
        link.OpenPlugIn();
        EXPECT_TRUE(link.isOpen());
        continue;
      }
      // The failed opening must keep the preset Version, and even ClosePlugIn(true) afterwards
      // must leave the view unchanged and send nothing.
      expectError(link, &TTesseraInterface::OpenPlugIn, "Cannot communicate with Tessera.");
      EXPECT_FALSE(link.isOpen());
      EXPECT_EQ(link.MapData.Version, 7);
      link.ClosePlugIn(true);
      EXPECT_EQ(host.snapshot(), before);
      EXPECT_TRUE(host.messages().empty());
    }
}

// A host that can no longer be reached when the plug-in closes: the record is handed back
// and the view released all the same, and the closing reports the failure; freeing an open
// link does not.
TEST(LinkUnreachableHost, ClosingReportsAHostThatRefuses) {
  TestHost host;
  host.useMappingName();
  const std::string socket = hostmessages::socketPath(host.window()).value();
  TTesseraInterface link;
  link.OpenPlugIn();
  // A second open link, freed only after the socket refuses, shows the destructor does not throw
  // when the host cannot be told.
  auto freed = std::make_unique<TTesseraInterface>();
  freed->OpenPlugIn();
  link.MapData = randomRecord(21);
  // From here on the host refuses connections, so neither closing can deliver its message.
  fixtures::refuseConnections(socket);

  expectError(
      link, [](TTesseraInterface &l) { l.ClosePlugIn(true); }, "Cannot communicate with Tessera.");
  EXPECT_FALSE(link.isOpen());
  // The record is written back even though the closing throws.
  EXPECT_EQ(recordAt(host.snapshot()), randomRecord(21));
  EXPECT_NO_THROW(freed.reset());
  // Only the two Opened messages arrived; neither closing reached the host.
  EXPECT_EQ(host.messages(), (std::vector<Message>{Opened, Opened}));
}

TEST_F(LinkTest, CloseHostIsRefusedToAPlugIn) {
  TTesseraInterface link;
  link.OpenPlugIn();
  // CloseHost from a plug-in throws and must leave the link open.
  expectError(link, &TTesseraInterface::CloseHost,
              "A PlugIn is not authorized to call this function.");
  EXPECT_TRUE(link.isOpen());
}

TEST_F(LinkTest, HostSideReleasesWithoutWritingOrTelling) {
  const auto before = host->snapshot();
  {
    TTesseraInterface link;
    link.OpenPlugIn();
    // With IsHost set, CloseHost releases the view without writing the record back or sending a
    // message, and the destructor releases the reopened link the same way.
    link.IsHost = true;
    link.MapData = randomRecord(8);
    link.CloseHost();
    EXPECT_FALSE(link.isOpen());
    link.OpenPlugIn();
  } // the destructor releases the host side again
  EXPECT_EQ(host->snapshot(), before);
  EXPECT_EQ(host->messages(), (std::vector<Message>{Opened, Opened}));
}

TEST_F(LinkTest, GetStringReadsTheHostTableWhileOpen) {
  TTesseraInterface link;
  // A closed link answers every index with an empty string.
  EXPECT_EQ(link.GetString(0), "");
  link.OpenPlugIn();
  const auto strings = testhost::syntheticStrings();
  const auto count = static_cast<std::uint16_t>(strings.size());
  EXPECT_EQ(link.GetString(0), strings.front());
  // Entries from 1 on are numbered host units starting at 0, so index 104 is unit 103.
  EXPECT_EQ(link.GetString(1), "Host unit 0");
  EXPECT_EQ(link.GetString(104), "Host unit 103");
  EXPECT_EQ(link.GetString(static_cast<std::uint16_t>(count - 1)), strings.back());
  // Indexes at or past the table's count, up to 0xFFFF, give an empty string instead of failing.
  EXPECT_EQ(link.GetString(count), "");
  EXPECT_EQ(link.GetString(0xFFFF), "");
  link.ClosePlugIn(false);
  EXPECT_EQ(link.GetString(0), "");
}

TEST(PlugInSwitch, WholeArgumentInAnyLetterCase) {
  // Only the whole switch matches, in any ASCII letter case; a missing or different leading sign,
  // surrounding spaces, extra letters or a prefix do not.
  for (const char *yes : {"-TesseraPlugIn", "-tesseraplugin", "-TESSERAPLUGIN", "-tEsSeRaPlUgIn"})
    EXPECT_TRUE(isTesseraPlugInSwitch(yes)) << yes;
  for (const char *no : {"", "TesseraPlugIn", "/TesseraPlugIn", "-TesseraPlugIn ",
                         " -TesseraPlugIn", "-TesseraPlugInX", "-TesseraPlug"})
    EXPECT_FALSE(isTesseraPlugInSwitch(no)) << '"' << no << '"';
}

// A mapping laid out by hand: the host window, then whatever the case needs.
struct RawMapping {
  // Creates and maps a named mapping of exactly this size and points TESSERA_MAPPING_NAME at it,
  // so the link opens this one; the destructor removes the name.
  RawMapping(std::size_t size) {
    handle = filemapping::Handle::create(name, size);
    view = filemapping::View::map(handle);
    ::setenv("TESSERA_MAPPING_NAME", name.c_str(), 1);
  }
  ~RawMapping() { filemapping::remove(name); }
  std::string name = testhost::uniqueMappingName();
  filemapping::Handle handle;
  filemapping::View view;
};

TEST_F(LinkTest, MappingShorterThanTheLayoutCannotBeOpened) {
  // Sizes 0 and 4 hold at most the window; 126810 ends where the shared bytes begin; 126823 is one
  // byte short of 126824, the size that opens in the next test.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{4}, std::size_t{126810}, std::size_t{126823}}) {
    SCOPED_TRACE(size);
    RawMapping raw(size);
    // The window is written only when a view was mapped, which a zero-size mapping may not give.
    if (raw.view)
      le::setU32(raw.view.bytes(), 0, host->window());
    TTesseraInterface link;
    expectError(link, &TTesseraInterface::OpenPlugIn, "Cannot communicate with Tessera.");
    EXPECT_FALSE(link.isOpen());
    // The failed opening leaves the record default-constructed.
    EXPECT_EQ(link.MapData, TPlugInRecord{});
  }
  EXPECT_TRUE(host->messages().empty());
}

TEST_F(LinkTest, MappingWithAnEmptyStringTableOpens) {
  RawMapping raw(126824);
  le::setU32(raw.view.bytes(), 0, host->window());
  // Offset 4 + 16 is the record's Version field, the same place recordAt reads it from.
  le::setU16(raw.view.bytes(), 4 + 16, 0x1234);
  TTesseraInterface link;
  link.OpenPlugIn();
  EXPECT_EQ(link.MapData.Version, 0x1234);
  EXPECT_EQ(link.GetString(0), "");
  EXPECT_EQ(host->messages(), std::vector<Message>{Opened});
}

TEST(LinkStrings, EntriesReachingOutsideTheMappingAreEmpty) {
  // The last text ends with the mapping's last byte.
  testhost::HostOptions options;
  options.strings = {"first", "middle", "last"};
  TestHost host(options);
  host.useMappingName();
  // The cases damage the u16 at 2, the u16 at 0, or the last byte, which holds the last text's
  // terminating zero.
  const auto block = host.view().subspan(TPlugInView::StringBlockOffset);
  const auto blockSize = static_cast<std::uint16_t>(block.size());
  const auto intact = host.snapshot();

  struct Case {
    const char *name;
    std::function<void()> damage;
    std::uint16_t index;
  };
  const Case cases[] = {
      {"offset just past the end", [&] { le::setU16(block, 2, blockSize); }, 0},
      {"offset far past the end", [&] { le::setU16(block, 2, 0xFFFF); }, 0},
      {"text without its zero", [&] { block.back() = 'x'; }, 2},
      {"offset table past the end", [&] { le::setU16(block, 0, 0xFFFF); }, 0xFFF0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The intact snapshot is copied back before each case, so only one kind of damage is present
    // at a time.
    std::copy(intact.begin(), intact.end(), host.view().begin());
    c.damage();
    TTesseraInterface link;
    link.OpenPlugIn();
    EXPECT_EQ(link.GetString(c.index), "");
    // Entry 1 stays readable in every case, so the damage empties only the entry that reaches
    // outside.
    EXPECT_EQ(link.GetString(1), "middle");
  }
}

} // namespace
