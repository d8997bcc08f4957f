// The main window: the unit list, the showing of a unit, the range-checked
// boxes and the other controls, driven as a user drives them.
#include "tests/unitdata_lite/lite_fixture.h"

#include "tests/fixtures/gfx_builder.h"
#include "tests/fixtures/scoped_variable.h"
#include "unitdata_lite/number_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QListWidget>
#include <QResizeEvent>
#include <QTest>
#include <QToolTip>
#include <QWindow>

using gfxconv::SizeForm;

using namespace vcl;
using namespace lite_test;
using statwright_lite::frmMain;
using vcl::testing::RecordKind;

namespace {

// Adds helpers that compare the program's copy of the unit data byte for byte, so any write beyond
// the expected field fails the test.
class WindowTest : public LiteTest {
protected:
  // The unit data with one field of one unit replaced.
  static std::array<std::uint8_t, 5950> with(std::array<std::uint8_t, 5950> data, UnitField f,
                                             unsigned unit, std::uint32_t value) {
    war2::TUnitData(data).set(f, unit, value);
    return data;
  }
  // The unit data as the program holds it in its link, which can differ from the host's record
  // until changes are handed back.
  static const std::array<std::uint8_t, 5950> &linkData() {
    return statwright_lite::Link->MapData.UnitData;
  }
};

TEST_F(WindowTest, TheListNamesUnitTypesByTheHostsStrings) {
  const std::string longName = std::string(300, 'L') + "\xe9\xff\x01";
  testhost::HostOptions options;
  // Unit k is named by string k + 1, so string 1 names unit 0.
  options.strings = testhost::syntheticStrings(); // 0 "Tessera", 1..104, 105 an extra
  options.strings[1] = "Footman";
  // An empty string falls back to "Unit" followed by the unit number counted from 1, here "Unit2".
  options.strings[2] = "";
  options.strings[3] = longName;
  options.strings.resize(111, "beyond");
  useHost(options);
  TfrmMain *f = start();
  const TStrings &items = f->UnitList->Items();
  ASSERT_EQ(items.Count(), 110);
  EXPECT_EQ(items[0], "Footman");
  EXPECT_EQ(items[1], "Unit2");
  EXPECT_EQ(items[2], longName);
  EXPECT_EQ(items[103], "Host unit 103");
  // Only strings 1 to 104 name units; units 104 to 109 are named by number, although the table
  // holds strings for them.
  for (int k = 104; k < 110; ++k)
    EXPECT_EQ(items[k], "Unit" + std::to_string(k + 1));

  // A table that ends early names the rest by number; a last text that runs
  // to the end of the view without its terminating zero is not taken.
  options.strings.resize(51);
  // Closes the program so that the host can be built again with a table of 51 strings.
  restartApplication();
  useHost(options);
  // Overwriting the view's last byte removes the terminating zero of string 50, the one that would
  // name unit 49.
  host().view().back() = 'Z';
  f = start();
  // Unit 48 still takes string 49; unit 49 loses its unterminated string, and unit 50 has no
  // string at all, so both are named by number.
  EXPECT_EQ(f->UnitList->Items()[48], "Host unit 48");
  EXPECT_EQ(f->UnitList->Items()[49], "Unit50");
  EXPECT_EQ(f->UnitList->Items()[50], "Unit51");
  // Neither a short table nor an unterminated string brings up a message box.
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(WindowTest, ShowingAUnitSetsItsControlsAndLabels) {
  setHostUnit(UnitField::Priority, 0, 200);
  // 0b1111'1010 has bit 1 set and bits 0 and 2 clear, so only the middle target box (t1) is
  // ticked; the higher bits have no box.
  setHostUnit(UnitField::CanTarget, 5, 0b1111'1010);
  TfrmMain *f = start();
  // The first unit is shown as soon as the window starts.
  EXPECT_EQ(frmMain->CurrentUnit, 0);
  EXPECT_EQ(f->UnitList->ItemIndex(), 0);
  // From unit 0's basic 9 and piercing 3: the sum is 12, and half of it is 6.
  EXPECT_EQ(f->overall->Caption(), "6 to 12."); // basic 9, piercing 3
  EXPECT_EQ(f->Label13->Caption(), "200");
  EXPECT_EQ(f->lbldec->Caption(), "?"); // a decay of 0 changed no text

  // Taken before unit 5 is shown, so the test can prove that showing writes no differing byte.
  const auto before = hostRecord().UnitData;
  pick(5);
  EXPECT_EQ(frmMain->CurrentUnit, 5);
  // The cost boxes show ten times the stored value; a stored gold of 45, for example, shows as
  // "450".
  const std::pair<TEdit *, std::string> texts[] = {
      {f->EdSizeX, "2"},    {f->EdSizeY, "3"}, {f->EdBoxX, "25"},     {f->EdBoxY, "35"},
      {f->SightRange, "6"}, {f->HP, "135"},    {f->BuildTime, "5"},   {f->gold, "450"},
      {f->lumber, "50"},    {f->oil, "100"},   {f->AttackRange, "5"}, {f->cpuReact, "3"},
      {f->ReactRange, "7"}, {f->armor, "5"},   {f->bDam, "10"},       {f->pDam, "8"},
      {f->annoy, "5"},      {f->decay, "5"},   {f->points, "65"}};
  for (const auto &[box, text] : texts)
    EXPECT_EQ(box->Text(), text) << box->Name();
  EXPECT_TRUE(f->Magic->Checked());
  EXPECT_FALSE(f->selectable->Checked());
  EXPECT_FALSE(f->upgW->Checked());
  EXPECT_FALSE(f->upgA->Checked());
  EXPECT_EQ(f->unitType->ItemIndex(), 2);
  EXPECT_EQ(f->missile->ItemIndex(), 5);
  EXPECT_EQ(f->rightClick->ItemIndex(), 5);
  // Unit 5's basic 10 and piercing 8 give a sum of 18 and a half of 9.
  EXPECT_EQ(f->overall->Caption(), "9 to 18.");
  EXPECT_EQ(f->lbldec->Caption(), "Decays in 30 seconds.");
  EXPECT_EQ(f->t0->Checked(), false);
  EXPECT_EQ(f->t1->Checked(), true);
  EXPECT_EQ(f->t2->Checked(), false);
  // The 28 flag boxes follow bits 0 to 27 of the unit's Flags.
  for (unsigned bit = 0; bit < 28; ++bit)
    EXPECT_EQ(f->f[bit]->Checked(), hostFlag(5, bit)) << "f" << bit;
  // Showing may store only the values it read, so the link data must still equal the host's
  // record.
  EXPECT_EQ(linkData(), before) << "showing stored a value that differs";
  EXPECT_TRUE(user.Boxes().empty());
}

// Every control of unit 1 differs from unit 0's, so each one that the
// showing sets runs its handler; the handlers are logged in the order they run.
TEST_F(WindowTest, ShowingAUnitSetsTheControlsInOrder) {
  // Gives unit 1 values unlike unit 0's in every control, so that picking unit 1 changes each
  // control and runs each handler exactly once.
  TPlugInRecord r = hostRecord();
  war2::TUnitData ud(r.UnitData);
  for (UnitField field : {UnitField::HasMagic, UnitField::Selectable, UnitField::WeaponsUpgradable,
                          UnitField::ArmorUpgradable}) {
    ud.set(field, 0, 0);
    ud.set(field, 1, 1);
  }
  ud.set(UnitField::Priority, 0, 0);
  ud.set(UnitField::Priority, 1, 9);
  ud.set(UnitField::CanTarget, 0, 0);
  ud.set(UnitField::CanTarget, 1, 7);
  ud.set(UnitField::Flags, 0, 0);
  // Sets all 28 bits that have a flag box.
  ud.set(UnitField::Flags, 1, 0x0FFF'FFFF);
  ud.set(UnitField::DecayRate, 1, 4);
  ud.set(UnitField::AnnoyFactor, 1, 8);
  ud.set(UnitField::AttackRange, 1, 6);
  ud.set(UnitField::Armor, 1, 7);
  setHostRecord(r);
  TfrmMain *f = start();

  std::vector<std::string> ran;
  // Wraps each control's existing handler. The wrapper logs the control's name, adding " loading"
  // while frmMain->Loading is set, and then calls the original handler.
  auto log = [&](TControl *c, TNotifyEvent &event) {
    event = [&ran, c, handler = event](TObject *s) {
      ran.push_back(c->Name() + (frmMain->Loading ? " loading" : ""));
      if (handler)
        handler(s);
    };
  };
  for (const char *name : {"EdSizeX", "EdSizeY", "EdBoxX", "EdBoxY", "SightRange", "HP",
                           "BuildTime", "gold", "lumber", "oil", "AttackRange", "cpuReact",
                           "ReactRange", "armor", "bDam", "pDam", "annoy", "decay", "points"})
    log(f->Find<TEdit>(name), f->Find<TEdit>(name)->OnChange);
  for (TCheckBox *c : {f->Magic, f->selectable, f->upgW, f->upgA, f->t0, f->t1, f->t2})
    log(c, c->OnClick);
  for (TCheckBox *c : f->f)
    log(c, c->OnClick);
  // Both events of each drop-down list are logged, yet none of the three appears in the expected
  // order: setting a list's selection while showing a unit runs neither handler.
  for (TComboBox *c : {f->unitType, f->missile, f->rightClick}) {
    log(c, c->OnChange);
    log(c, c->OnClick);
  }
  log(f->Priority, f->Priority->OnChange);

  pick(1);
  // The edit boxes and byte boxes run with Loading clear and in the order of the unit's fields.
  // Only the target and flag boxes run with Loading set, and they run last.
  std::vector<std::string> expected{
      "EdSizeX", "EdSizeY",    "EdBoxX",   "EdBoxY",     "SightRange",  "HP",        "BuildTime",
      "Magic",   "gold",       "lumber",   "oil",        "AttackRange", "cpuReact",  "ReactRange",
      "armor",   "selectable", "Priority", "upgW",       "upgA",        "bDam",      "pDam",
      "annoy",   "decay",      "points",   "t0 loading", "t1 loading",  "t2 loading"};
  for (int bit = 0; bit < 28; ++bit)
    expected.push_back("f" + std::to_string(bit) + " loading");
  EXPECT_EQ(ran, expected);
  // Loading is cleared again once the showing ends.
  EXPECT_EQ(frmMain->Loading, 0);
  // The 28 flag boxes were set one after another, yet unit 1's Flags still hold all 28 bits, the
  // value the unit was shown with.
  EXPECT_EQ(stored(UnitField::Flags), 0x0FFF'FFFFu);
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(WindowTest, TheListMovesByKeyboardAndMouseThroughQt) {
  TfrmMain *f = start();
  // Key events sent to the list's Qt widget move the shown unit just as a selection does; unit 1
  // has 107 hit points.
  QTest::keyClick(f->UnitList->Widget(), Qt::Key_Down);
  EXPECT_EQ(frmMain->CurrentUnit, 1);
  EXPECT_EQ(f->HP->Text(), "107");
  QTest::keyClick(f->UnitList->Widget(), Qt::Key_End);
  EXPECT_EQ(frmMain->CurrentUnit, 109);
  // Unit 109 is past the first 58 unit types, so the right-button list is disabled.
  EXPECT_FALSE(f->rightClick->Enabled());
}

// Entries stand 16 pixels apart in the list's own 15-pixel font, so a click
// lands on the row drawn under the mouse, down to the last one shown.
TEST_F(WindowTest, AClickPicksTheRowUnderTheMouseSixteenPixelsApart) {
  TfrmMain *f = start();
  auto *list = qobject_cast<QListWidget *>(f->UnitList->Widget());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->font().pixelSize(), 15);
  // The index of the last row lying wholly inside the viewport; at least 30 rows must be shown.
  const int lastWhole = list->viewport()->height() / 16 - 1;
  ASSERT_GE(lastWhole, 29);
  for (int row : {1, 14, lastWhole}) {
    EXPECT_EQ(list->visualItemRect(list->item(row)).top(), 16 * row) << row;
    // The click lands 14 pixels into a 16-pixel row. With any other row height, the rows further
    // down would put it on a neighbouring row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 16 * row + 14));
    EXPECT_EQ(frmMain->CurrentUnit, row);
  }
}

// A cost box stores a tenth of its text, dropping the last digit: "1234" stores 123, and on the
// next showing it reads back as "1230".
TEST_F(WindowTest, CostBoxesStoreATenthAndShowTenTimes) {
  TfrmMain *f = start();
  retype(f->gold, "2550");
  EXPECT_EQ(stored(UnitField::GoldCost), 255u);
  retype(f->gold, "1234");
  EXPECT_EQ(stored(UnitField::GoldCost), 123u);
  // Picking another unit and then coming back refills the box from the stored value.
  pick(1);
  pick(0);
  EXPECT_EQ(f->gold->Text(), "1230");

  // An emptied cost box stores 0 and brings up no message.
  f->gold->SetText({});
  EXPECT_EQ(stored(UnitField::GoldCost), 0u);
  std::vector<std::uint32_t> steps;
  for (const char *key : {"1", "5", "0", "0"}) {
    QTest::keyClicks(f->gold->Widget(), key);
    steps.push_back(stored(UnitField::GoldCost));
  }
  // Each key stores a tenth of the text so far: "1" gives 0, "15" gives 1, "150" gives 15 and
  // "1500" gives 150.
  EXPECT_EQ(steps, (std::vector<std::uint32_t>{0, 1, 15, 150}));
  EXPECT_EQ(f->gold->Text(), "1500");
  EXPECT_TRUE(user.Boxes().empty());
}

// Each box takes as many characters as its field's numbers have: one more key adds nothing.
TEST_F(WindowTest, BoxesStopTypingAtTheirCharacterLimit) {
  TfrmMain *f = start();
  const struct {
    TEdit *box;
    UnitField field;
    const char *typed, *kept;
  } cases[] = {{f->SightRange, UnitField::SightRange, "34", "3"},
               {f->HP, UnitField::HitPoints, "12345", "1234"},
               {f->cpuReact, UnitField::ComputerReactRange, "1234", "123"},
               {f->annoy, UnitField::AnnoyFactor, "1234", "123"},
               {f->decay, UnitField::DecayRate, "1234", "123"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.box->Name());
    retype(c.box, c.typed);
    EXPECT_EQ(c.box->Text(), c.kept);
    EXPECT_EQ(stored(c.field), static_cast<std::uint32_t>(std::stoul(c.kept)));
  }
  EXPECT_TRUE(user.Boxes().empty());
}

// A rejected text shows the box's range message, leaves the stored value and the text as they
// were, and moves the focus to the box.
TEST_F(WindowTest, ARejectedTextShowsTheMessageKeepsTheValueAndTakesTheFocus) {
  struct Case {
    TEdit *TfrmMain::*box;
    std::string text;
    UnitField field;
    const char *message;
  };
  const Case cases[] = {
      {&TfrmMain::gold, "2551", UnitField::GoldCost, "Please enter an integer value, 0-2550"},
      {&TfrmMain::armor, "-1", UnitField::Armor, "Please enter an integer value, 0-255"},
      {&TfrmMain::annoy, " 5", UnitField::AnnoyFactor, "Please enter an integer value, 0-255"},
      {&TfrmMain::bDam, "5 ", UnitField::BasicDamage, "Please enter an integer value, 0-255"},
      {&TfrmMain::EdSizeX, "$5", UnitField::TileSizeWidth, "Please enter an integer value, 0-255"},
      {&TfrmMain::points, "65536", UnitField::ScoreValue, "Please enter an integer value, 0-65535"},
      {&TfrmMain::SightRange, "", UnitField::SightRange, "Please enter an integer value, 1-9"},
      {&TfrmMain::SightRange, "0", UnitField::SightRange, "Please enter an integer value, 1-9"},
  };
  TfrmMain *f = start();
  for (const auto &c : cases) {
    TEdit *box = f->*c.box;
    const std::uint32_t old = stored(c.field);
    user.ClearBoxes();
    user.AnswerOk();
    // The focus is put elsewhere first, so that the box receiving the focus is shown to come from
    // the rejection.
    f->SetActiveControl(f->txtName);
    box->SetText(c.text); // as a paste
    ASSERT_EQ(user.Boxes().size(), 1u) << box->Name() << " '" << c.text << "'";
    EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
    EXPECT_EQ(user.LastBox().icon, BoxIcon::Error);
    EXPECT_EQ(user.LastBox().text, c.message);
    EXPECT_EQ(stored(c.field), old) << box->Name();
    EXPECT_EQ(box->Text(), c.text);
    EXPECT_EQ(f->ActiveControl(), box) << box->Name();
  }

  // The accepted ends of the ranges, and an emptied box.
  retype(f->points, "65535");
  EXPECT_EQ(stored(UnitField::ScoreValue), 65535u);
  retype(f->SightRange, "9");
  EXPECT_EQ(stored(UnitField::SightRange), 9u);
  // Emptying armor stores 0 without a message, so the count of boxes stays at the one left by the
  // last rejected case.
  f->armor->SetText({});
  EXPECT_EQ(stored(UnitField::Armor), 0u);
  EXPECT_EQ(user.Boxes().size(), 1u);
}

TEST_F(WindowTest, TheMessageComesAgainAtEveryChangeThatStaysRejected) {
  TfrmMain *f = start();
  f->armor->SetText({});
  // One answer is queued for each message that the typing below will bring up.
  user.AnswerOk().AnswerOk().AnswerOk();
  // Typed one key at a time, "3" and "30" are stored, and each of the two longer texts brings a
  // message.
  QTest::keyClicks(f->armor->Widget(), "3000"); // "300" and "3000" rejected
  EXPECT_EQ(stored(UnitField::Armor), 30u);
  QTest::keyClick(f->armor->Widget(), Qt::Key_Backspace); // "300" again
  EXPECT_EQ(boxTexts(), std::vector<std::string>(3, "Please enter an integer value, 0-255"));
  // Back at "30", the text is accepted again; it stores the same 30, and no new message appears.
  QTest::keyClick(f->armor->Widget(), Qt::Key_Backspace);
  EXPECT_EQ(stored(UnitField::Armor), 30u);
  EXPECT_EQ(user.Boxes().size(), 3u);
}

// Showing a unit puts its own values into the boxes without a range check: a value outside a
// box's range (as east-west-conflict's unit 20 has a sight range of 0) shows no box and changes
// no byte, also when the other damage box still holds a rejected text; what the user types is
// checked.
TEST_F(WindowTest, ShowingAUnitChecksNoRangeAndChangesNoByte) {
  // Units 20 and 7 get sight ranges below and above 1 to 9, unit 9 a box width above 255, and unit
  // 8 hit points too long for its box.
  setHostUnit(UnitField::SightRange, 20, 0);
  setHostUnit(UnitField::SightRange, 7, 12);
  setHostUnit(UnitField::BoxSizeWidth, 9, 300);
  setHostUnit(UnitField::HitPoints, 8, 40000);
  TfrmMain *f = start();
  auto *list = qobject_cast<QListWidget *>(f->UnitList->Widget());
  ASSERT_NE(list, nullptr);
  auto click = [list](int row) {
    // Scrolling first makes sure the row lies in the viewport before its centre is clicked.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  };
  user.AnswerOk();
  // The piercing box is left holding a text it rejects before any unit is shown.
  retype(f->pDam, "x");
  user.ClearBoxes();
  const auto before = linkData();
  const struct {
    int unit;
    TEdit *box;
    const char *shown, *damage;
  } cases[] = {{20, f->SightRange, "0", "9 to 18."},
               {7, f->SightRange, "12", "7 to 15."},
               {9, f->EdBoxX, "300", "7 to 15."}};
  for (const auto &c : cases) {
    click(c.unit);
    EXPECT_EQ(frmMain->CurrentUnit, c.unit);
    EXPECT_EQ(c.box->Text(), c.shown) << c.unit;
    EXPECT_EQ(f->overall->Caption(), c.damage) << c.unit;
  }
  // No message appears, although each shown value lies outside its box's range.
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(linkData(), before);

  // Typed, a text out of range is rejected.
  click(7);
  user.AnswerOk();
  // Typing the same kind of out-of-range value that showing accepted brings up the message, and
  // nothing is stored.
  retype(f->SightRange, "0");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Please enter an integer value, 1-9"});
  EXPECT_EQ(linkData(), before);

  // A hit-point value that cannot be typed is shown and kept.
  click(8);
  EXPECT_EQ(f->HP->Text(), "40000");
  // The shown "40000" is already longer than the box's limit of 4 characters, so no key can add to
  // it.
  user.Type(f->HP, "1"); // a fifth character cannot be typed
  EXPECT_EQ(f->HP->Text(), "40000");
  EXPECT_EQ(linkData(), before);
  QTest::keyClick(f->HP->Widget(), Qt::Key_End);
  // Deleting the last digit leaves "4000", which fits and is in range, so it is stored.
  QTest::keyClick(f->HP->Widget(), Qt::Key_Backspace);
  EXPECT_EQ(stored(UnitField::HitPoints), 4000u);
  // The only message is the sight-range rejection from above.
  EXPECT_EQ(user.Boxes().size(), 1u);
}

TEST_F(WindowTest, ByteCheckBoxesStoreTheShownState) {
  setHostUnit(UnitField::HasMagic, 3, 2);   // unit 1 has magic 1: the box stays ticked
  setHostUnit(UnitField::HasMagic, 5, 2);   // unit 4 has magic 0: the box changes
  setHostUnit(UnitField::Selectable, 5, 7); // unit 4 is selectable: the box stays ticked
  TfrmMain *f = start();
  pick(1);
  pick(3);
  // Unit 1 ticked the box and unit 3's magic is also nonzero, so the box does not change and unit
  // 3's 2 is not overwritten.
  EXPECT_TRUE(f->Magic->Checked());
  EXPECT_EQ(stored(UnitField::HasMagic), 2u);
  pick(4);
  pick(5);
  // Unit 4 left the box unticked, so showing unit 5 ticks it; its handler then stores 1 over the
  // 2.
  EXPECT_EQ(stored(UnitField::HasMagic), 1u);
  EXPECT_EQ(stored(UnitField::Selectable), 7u);

  const auto before = linkData();
  // Point (6, 8) lies on the box's indicator. Unticking stores 0 and changes nothing else.
  QTest::mouseClick(f->Magic->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_EQ(linkData(), with(before, UnitField::HasMagic, 5, 0));
  user.Click(f->upgA);
  EXPECT_EQ(stored(UnitField::ArmorUpgradable), 1u);
}

TEST_F(WindowTest, FlagAndTargetBoxesChangeOneBitEach) {
  // The four top bits have no flag box; each click must keep them and change only its own bit.
  setHostUnit(UnitField::Flags, 2, 0xF000'0000);
  setHostUnit(UnitField::CanTarget, 2, 0b1010'1000);
  TfrmMain *f = start();
  pick(2);
  for (unsigned bit : {4u, 13u, 23u, 0u, 27u}) {
    const auto before = linkData();
    QTest::mouseClick(f->f[bit]->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(linkData(), with(before, UnitField::Flags, 2, 0xF000'0000u | (1u << bit)))
        << "f" << bit;
    // A second click clears the bit again, bringing the data back to how it was before.
    user.Click(f->f[bit]);
    EXPECT_EQ(linkData(), before) << "f" << bit;
  }
  // Each target box stands for its own bit of CanTarget, whatever its tag says.
  const struct {
    TCheckBox *box;
    const char *caption;
    unsigned bit;
  } targets[] = {{f->t0, "Land", 0}, {f->t1, "Sea", 1}, {f->t2, "Air", 2}};
  for (const auto &t : targets) {
    EXPECT_EQ(t.box->Caption(), t.caption);
    const auto before = linkData();
    QTest::mouseClick(t.box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
    // CanTarget already has bits 3, 5 and 7 set; each box adds only its own bit, from 0 to 2.
    EXPECT_EQ(linkData(), with(before, UnitField::CanTarget, 2, 0b1010'1000u | (1u << t.bit)))
        << t.caption;
    // Unticks the box again, so that the final check finds the original value.
    QTest::mouseClick(t.box->Widget(), Qt::LeftButton, {}, QPoint(6, 8));
  }
  EXPECT_EQ(stored(UnitField::CanTarget), 0b1010'1000u);
}

// Clicks where each box stands on the screen, as the window system delivers
// them: a box that another control covers never gets the click.
TEST_F(WindowTest, EveryCheckBoxTakesAClickWhereItStands) {
  TfrmMain *f = start();
  pick(2);
  QWidget *form = f->Widget();
  auto clickAt = [&](TCheckBox *box) {
    QWidget *w = box->Widget();
    // The click goes to the window, not to the box, so the window system's hit testing decides
    // which control receives it.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      w->mapTo(form, QPoint(6, w->height() / 2)));
  };
  for (unsigned bit = 0; bit < 28; ++bit) {
    const std::uint32_t flags = stored(UnitField::Flags);
    clickAt(f->f[bit]);
    // Exactly one bit is toggled per click, found by XOR with the value from before.
    EXPECT_EQ(stored(UnitField::Flags), flags ^ (1u << bit)) << "f" << bit;
  }
  for (TCheckBox *box : {f->t0, f->t1, f->t2, f->Magic, f->selectable, f->upgW, f->upgA}) {
    const bool was = box->Checked();
    clickAt(box);
    EXPECT_NE(box->Checked(), was) << box->Name();
  }
}

TEST_F(WindowTest, ListsStoreOnlyTheirOwnField) {
  TfrmMain *f = start();
  // The whole-record comparisons below prove that choosing in one list writes only that list's
  // field.
  pick(3); // a land unit whose Flags are random
  auto before = linkData();
  user.Choose(f->unitType, "Air");
  // "Air" is stored as unit type 1.
  EXPECT_EQ(linkData(), with(before, UnitField::UnitType, 3, 1));
  before = linkData();
  user.Choose(f->missile, 29);
  EXPECT_EQ(linkData(), with(before, UnitField::Missile, 3, 29));
  before = linkData();
  user.Choose(f->rightClick, "Sail");
  // "Sail" is stored as right-button action 6.
  EXPECT_EQ(linkData(), with(before, UnitField::RightButtonAction, 3, 6));
  before = linkData();
  user.Scroll(f->Priority, 77);
  EXPECT_EQ(linkData(), with(before, UnitField::Priority, 3, 77));
  // The priority label follows the scroll bar.
  EXPECT_EQ(f->Label13->Caption(), "77");
}

// The list, the drop-down lists, the scroll bar and a paste, each through the
// key or mouse events that a user's action produces.
TEST_F(WindowTest, ControlsTakeTheUsersKeysAndClicks) {
  setHostUnit(UnitField::Priority, 4, 10);
  TfrmMain *f = start();
  auto *list = qobject_cast<QListWidget *>(f->UnitList->Widget());
  ASSERT_NE(list, nullptr);
  // A real mouse click on the row's centre picks unit 4, which has 128 hit points.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(4)).center());
  EXPECT_EQ(frmMain->CurrentUnit, 4);
  EXPECT_EQ(f->HP->Text(), "128");

  // Unit 4 is land, missile 4, action 5, priority 10.
  const struct {
    TWinControl *control;
    Qt::Key key;
    UnitField field;
    std::uint32_t value;
  } keys[] = {{f->unitType, Qt::Key_Down, UnitField::UnitType, 2},
              {f->missile, Qt::Key_Up, UnitField::Missile, 3},
              {f->rightClick, Qt::Key_Down, UnitField::RightButtonAction, 6},
              {f->Priority, Qt::Key_Right, UnitField::Priority, 11}};
  // One key moves each control a single step from unit 4's value, and only that field changes.
  for (const auto &k : keys) {
    const auto before = linkData();
    QTest::keyClick(k.control->Widget(), k.key);
    EXPECT_EQ(linkData(), with(before, k.field, 4, k.value)) << k.control->Name();
  }
  EXPECT_EQ(f->Label13->Caption(), "11");

  const std::uint32_t annoy = stored(UnitField::AnnoyFactor);
  QApplication::clipboard()->setText(" 5");
  user.AnswerOk();
  // Select-all followed by paste replaces the whole text with the clipboard's " 5", which has a
  // leading space and is rejected.
  QTest::keyClick(f->annoy->Widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(f->annoy->Widget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f->annoy->Text(), " 5");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Please enter an integer value, 0-255"});
  EXPECT_EQ(stored(UnitField::AnnoyFactor), annoy);
}

// Scrolling with the focus in the unit list changes no value under the mouse;
// a list or the priority bar that has the focus takes the wheel.
TEST_F(WindowTest, TheWheelChangesOnlyTheControlWithTheFocus) {
  setHostUnit(UnitField::Priority, 4, 60);
  TfrmMain *f = start();
  pick(4); // air, action 5
  const auto before = linkData();
  for (TControl *c :
       std::initializer_list<TControl *>{f->unitType, f->rightClick, f->Priority, f->missile})
    user.TurnWheel(c, -1);
  EXPECT_EQ(linkData(), before);
  EXPECT_EQ(f->Label13->Caption(), "60");

  // Once a list has the focus, the wheel moves it: unit type 1 becomes 2.
  user.Click(f->unitType);
  user.TurnWheel(f->unitType, -1);
  EXPECT_EQ(stored(UnitField::UnitType), 2u);
  user.Click(f->Priority);
  user.TurnWheel(f->Priority, -1);
  EXPECT_NE(stored(UnitField::Priority), 60u);
  // The label still shows the priority stored after the wheel turn.
  EXPECT_EQ(f->Label13->Caption(), std::to_string(stored(UnitField::Priority)));
}

TEST_F(WindowTest, RightButtonListOnlyForTheFirst58UnitTypes) {
  setHostUnit(UnitField::RightButtonAction, 57, 0);
  TfrmMain *f = start();
  const auto before = linkData();
  pick(57);
  // Unit 57's stored action 0 matches no entry, so the list shows no selection while staying
  // enabled, and showing it stores nothing.
  EXPECT_EQ(f->rightClick->ItemIndex(), -1);
  EXPECT_TRUE(f->rightClick->Enabled());
  EXPECT_EQ(stored(UnitField::RightButtonAction), 0u);
  for (unsigned unit : {58u, 80u, 109u}) {
    pick(unit);
    EXPECT_EQ(f->rightClick->ItemIndex(), -1);
    EXPECT_FALSE(f->rightClick->Enabled());
    // Calling the handler directly on a disabled list must also leave the data untouched.
    f->rightClickChange(f->rightClick); // even when reached
  }
  EXPECT_EQ(linkData(), before);
  pick(57);
  user.Choose(f->rightClick, "Move");
  // "Move" is stored as right-button action 2.
  EXPECT_EQ(stored(UnitField::RightButtonAction, 57), 2u);
}

TEST_F(WindowTest, DamageAndDecayLabels) {
  TfrmMain *f = start();
  retype(f->decay, "42");
  // 42 × 6 = 252 seconds.
  EXPECT_EQ(f->lbldec->Caption(), "Decays in 252 seconds.");
  retype(f->decay, "0");
  EXPECT_EQ(f->lbldec->Caption(), "Never Decays");
  retype(f->bDam, "20");
  // Basic 20 plus unit 0's piercing 3 gives a sum of 23, and half of that is 11.
  EXPECT_EQ(f->overall->Caption(), "11 to 23.");

  // With the piercing damage rejected, basic damage is still stored.
  for (const auto &[rejected, basic] : {std::pair{"x", 7u}, std::pair{"300", 8u}}) {
    user.ClearBoxes();
    user.AnswerOk();
    // "x" is rejected at once; for "300", the texts "3" and "30" are stored first, and "300" is
    // rejected.
    retype(f->pDam, rejected);
    const std::string label = f->overall->Caption();
    user.AnswerOk();
    f->SetActiveControl(f->txtName);
    // Setting the basic damage stores it, yet a second message appears, the focus goes to bDam,
    // and the damage label keeps the caption it had before.
    f->bDam->SetText(std::to_string(basic));
    EXPECT_EQ(stored(UnitField::BasicDamage), basic) << rejected;
    EXPECT_EQ(boxTexts(), std::vector<std::string>(2, "Please enter an integer value, 0-255"))
        << rejected;
    EXPECT_EQ(f->ActiveControl(), f->bDam) << rejected;
    EXPECT_EQ(f->overall->Caption(), label) << rejected;
  }
}

TEST_F(WindowTest, SizeReportsGoThroughTheBoxRange) {
  TfrmMain *f = start();
  const auto before = linkData();
  // A size reported from the sizing window goes through the box-size edit boxes into the shown
  // unit, here unit 0.
  f->SizeChanged(SizeForm, 60, 70);
  EXPECT_EQ(linkData(),
            with(with(before, UnitField::BoxSizeWidth, 0, 60), UnitField::BoxSizeHeight, 0, 70));
  user.AnswerOk();
  // Each side is checked on its own: the width of 256 is rejected and left in its box, while the
  // height of 40 is stored.
  f->SizeChanged(SizeForm, 256, 40);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Please enter an integer value, 0-255"});
  EXPECT_EQ(f->EdBoxX->Text(), "256");
  EXPECT_EQ(stored(UnitField::BoxSizeWidth), 60u);
  EXPECT_EQ(stored(UnitField::BoxSizeHeight), 40u);
  // The tile size is never touched by a size report.
  EXPECT_EQ(stored(UnitField::TileSizeWidth), hostStored(UnitField::TileSizeWidth, 0));
}

TEST_F(WindowTest, InteractiveSizingStoresEachDragStepIntoTheShownUnit) {
  // Points the temporary folder at the test's runtime folder, for the window's drawing sheet.
  const fixtures::ScopedVariable temporaryFiles("TMPDIR", runtime.path()); // the window's sheet
  const std::string gfx = runtime.path() + "/peasant.gfx";
  // A one-frame 40 by 40 GFX file with every pixel the same, to open in the sizing window.
  gfxtest::GfxBuilder(0, 40, 40)
      .add(gfxtest::codedFrame(
          0, 0, std::vector<gfxtest::PictureLine>(40, gfxtest::PictureLine(40, 5)), 0))
      .write(gfx, true);
  TfrmMain *f = start();
  pick(2);
  f->EdBoxY->SetText({}); // no number for the window: it starts from 32
  // The first press cancels the file dialog, so the sizing window never opens.
  user.AnswerCancel();
  user.Click(f->Button1);
  EXPECT_FALSE(SizeForm->Visible());
  user.AnswerFile(gfx);
  user.Click(f->Button1);
  const auto &dialog = user.LastBox();
  EXPECT_EQ(dialog.kind, RecordKind::OpenDialog);
  EXPECT_EQ(dialog.caption, "Select GFX file");
  ASSERT_TRUE(SizeForm->Visible());
  EXPECT_EQ(SizeForm->BoxWidth, 22);
  // With the height box empty, the window takes 32 as its height.
  EXPECT_EQ(SizeForm->BoxHeight, 32);

  const auto before = linkData();
  // The stored box is twice the drag's distance on each axis: moving 10 and 6 from (20, 20) gives
  // 20 and 12.
  user.Drag(SizeForm->PaintBox, {20, 20}, {30, 26}, 2);
  EXPECT_EQ(f->EdBoxX->Text(), "20");
  EXPECT_EQ(f->EdBoxY->Text(), "12");
  EXPECT_EQ(linkData(),
            with(with(before, UnitField::BoxSizeWidth, 2, 20), UnitField::BoxSizeHeight, 2, 12));

  pick(3); // the window stays open; later drags store into the unit shown
  // Moving 1 and 9 gives 2 and 18, stored into unit 3 because it is now the unit shown; unit 2
  // keeps its 20.
  user.Drag(SizeForm->PaintBox, {20, 20}, {21, 29}, 1);
  EXPECT_EQ(stored(UnitField::BoxSizeWidth, 3), 2u);
  EXPECT_EQ(stored(UnitField::BoxSizeHeight, 3), 18u);
  EXPECT_EQ(stored(UnitField::BoxSizeWidth, 2), 20u);
  // The two records are the cancelled file dialog and the one that was answered.
  EXPECT_EQ(user.Boxes().size(), 2u);
}

TEST_F(WindowTest, TheNameSearchTrailsTheTypingAndSkipsTheLastSix) {
  testhost::HostOptions options;
  // String 4 names unit 3, so emptying it gives unit 3 the number name "Unit4".
  options.strings[4] = ""; // unit type 3 is named "Unit4"
  useHost(options);
  TfrmMain *f = start();
  // The search matches without regard to case. Selecting a unit also scrolls it to the top of the
  // list and shows it; unit 12 has 184 hit points.
  QTest::keyClicks(f->txtName->Widget(), "host unit 12 ");
  EXPECT_EQ(frmMain->CurrentUnit, 12);
  EXPECT_EQ(f->UnitList->ItemIndex(), 12);
  EXPECT_EQ(f->UnitList->TopIndex(), 12);
  EXPECT_EQ(f->HP->Text(), "184");

  f->txtName->SetText({});
  QTest::keyClicks(f->txtName->Widget(), "unit4x");
  EXPECT_EQ(frmMain->CurrentUnit, 3);
  f->txtName->SetText({});
  // Units 104 to 109, named "Unit105" to "Unit110", are never matched, so these keys leave unit 3
  // shown.
  QTest::keyClicks(f->txtName->Widget(), "Unit10x"); // "Unit105" is never searched
  EXPECT_EQ(frmMain->CurrentUnit, 3);
  EXPECT_EQ(f->UnitList->ItemIndex(), 3);
  EXPECT_TRUE(user.Boxes().empty());
}

// Also run on a screen of 120 dots per inch (LITE_SCREEN_DPI says which).
TEST_F(WindowTest, TheWindowIsAtMostSixInchesEitherWay) {
  const char *dpi = std::getenv("LITE_SCREEN_DPI");
  // Six inches in pixels: 576 at 96 dots per inch, 720 at 120.
  const int limit = 6 * (dpi ? std::atoi(dpi) : 96);
  EXPECT_EQ(6 * Screen->PixelsPerInch(), limit);
  TfrmMain *f = start();
  QWidget *w = f->Widget();
  w->resize(1000, 900); // dragged beyond the limit
  EXPECT_EQ(w->frameGeometry().size(), QSize(limit, limit));
  // The limit applies to the whole window: the maximum client size plus the frame margins equals
  // it.
  EXPECT_EQ(w->windowHandle()->maximumSize().grownBy(w->windowHandle()->frameMargins()),
            QSize(limit, limit));
  // Sizes below the limit are kept as they are.
  w->resize(300, 200);
  EXPECT_EQ(w->size(), QSize(300, 200));
}

// Dragged to its largest size under a common frame (4 pixels each side, a
// 23-pixel caption), the window shows every control whole.
TEST_F(WindowTest, EveryControlFitsInsideTheLargestWindow) {
  TfrmMain *f = start();
  QWidget *w = f->Widget();
  const int limit = 6 * Screen->PixelsPerInch();
  // Subtracting the frame gives the largest client area the window can have.
  const QSize frame(8, 31);
  w->resize(limit - frame.width(), limit - frame.height());
  const QRect client(QPoint(), f->ClientWidget()->size());
  for (int i = 0; i < f->ComponentCount(); ++i) {
    auto *c = dynamic_cast<TControl *>(f->Components(i));
    // Only controls placed directly in the client area are checked; controls inside a group are
    // placed by their parent.
    if (c && c->Widget()->parentWidget() == f->ClientWidget()) {
      EXPECT_TRUE(client.contains(c->Widget()->geometry()))
          << c->Name() << " reaches " << c->Widget()->geometry().bottom() << " of "
          << client.bottom();
    }
  }
}

TEST_F(WindowTest, HelpAndAbout) {
  TfrmMain *f = start();
  user.AnswerOk();
  user.ClickMenu(f->Help2);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.LastBox().text, "Not done yet.");
  // The Help item shows an information box, not an error.
  EXPECT_EQ(user.LastBox().icon, BoxIcon::Information);

  f->About1->Action()->trigger();
  auto *about = statwright_lite::frmAbout;
  EXPECT_TRUE(about->Visible());
  // The About window does not block the main window, so typing into a box still stores its value.
  retype(f->armor, "12"); // the main window stays usable
  EXPECT_EQ(stored(UnitField::Armor), 12u);
  QTest::mouseClick(about->Button1->Widget(), Qt::LeftButton);
  EXPECT_FALSE(about->Visible());
  EXPECT_TRUE(f->Visible());
  // Closing the About window hands the activation back to the main window.
  EXPECT_EQ(Application->ActiveForm(), f);
}

// The hint that shows when the mouse rests on a control, asked where the
// control stands on the window; "" where none shows.
TEST_F(WindowTest, HintsWhereTheMouseRests) {
  const std::string react =
      "The distance an enemy unit is away, before your unit will break formation and attack.";
  const std::string damage = "How much damage does this unit do?";
  const std::string priority = "What the priority of this unit is, in the eyes of the computer.";
  const std::string box =
      "This setting determines how big the \"box\" around units when they are selected is.  The "
      "Interactive button allows you to load a custom GFX file and visually size the box.  This "
      "number is in Pixels.";
  const std::string tile = "In Terrain Squares, how many squares does this building take up?";
  const std::string decay =
      "How soon the unit decays after being built.  Does not effect units that you start with.";
  const std::string resources =
      "If this unit is a building, what kinds of resources can it recieve.";
  const std::pair<const char *, std::string> hints[] = {
      {"UnitList", "The Unit List"},
      {"lblReactRange", react},
      {"ReactRange", react},
      {"SightRange", "How far the unit can see into the fog and map covering"},
      {"HP", "Unit Hit points"},
      {"armor", "Unit Armor"},
      {"unitType", "Unit Domain.  What type of unit it is."},
      {"upgA", "Enable these two settings to control what parts of the unit are upgraded"},
      {"selectable", "Can this unit be selected in a group by the mouse?"},
      {"f26", "How cowardly is this unit."},
      {"lblAttackRange", "What is this unit's attacking range?"},
      {"AttackRange",
       "How far away from this unit the target has to be before this unit can attack it."},
      {"lblPiercingDamage", damage},
      {"bDam", damage},
      {"overall", damage},
      {"missile", "What missile this unit attacks with.  WARNING:  Certain Missiles don't work!"},
      {"f19", "Enable if this unit is an attacking unit."},
      {"f14", "Enable this if you want this unit to be able to ground attack (catapult, "
              "battleship, etc)"},
      {"lblLow", priority},
      {"Priority", priority},
      {"Label13", priority},
      {"cpuReact", "How far away an enemy unit is from this unit, before it will react."},
      {"annoy", "How much this unit \"annoys\" the computer"},
      {"points", "How many points you get, for killing this unit."},
      {"gold", "The Units Cost and Build Time"},
      {"lbldec", decay},
      {"lblRightClick", "What the default action for the unit to take is.  i.e., what happens "
                        "when you right click."},
      {"lblBoxWidth", box},
      {"EdBoxY", box},
      {"Button1", box},
      {"lblUnitHeight", tile},
      {"EdSizeX", tile},
      {"lblMagical", "Is this unit magical?"},
      {"Magic", "Enable if this unit uses Magic."},
      {"lblSubmarine", "Submarine Properties"},
      {"f6", "This is a submarine type building.  Can't be seen except by towers, flyers, other "
             "subs, etc."},
      {"f22", resources},
      {"f21", "This Unit acts as an oil patch."},
      {"f2", "If this unit dies, it explodes leaving no body behind."},
      {"lblBuilding", "Building type"},
      {"f16", "If this unit needs to be built on shore, the area between land and water, "
              "(shipyards etc) enable this."},
      {"txtName", ""},
      {"f0", ""},
      {"f4", ""},
      {"f13", ""},
      {"f23", ""},
      {"t1", ""},
      {"lblTargets", ""},
      {"lblResource", ""},
      {"lblUnitType", ""},
  };
  TfrmMain *f = start();
  QWidget *form = f->Widget();
  for (const auto &[name, hint] : hints) {
    auto *control = f->Find<TControl>(name);
    ASSERT_NE(control, nullptr) << name;
    const QPoint at = control->Widget()->mapTo(form, QPoint(4, 4));
    // The widget actually under the point, which may be a child of the control, is the one that
    // receives the hover.
    QWidget *under = form->childAt(at);
    ASSERT_NE(under, nullptr) << name;
    // A tip left standing where no control has a hint of its own.
    QToolTip::showText(form->mapToGlobal(at), "-", form);
    // The same event Qt sends when the mouse rests, carrying the point in local and in screen
    // coordinates.
    QHelpEvent rest(QEvent::ToolTip, under->mapFrom(form, at), form->mapToGlobal(at));
    QApplication::sendEvent(under, &rest);
    const std::string shown = QToolTip::text().toStdString();
    // If the "-" tip is still there, no hint replaced it, and that counts as no hint.
    EXPECT_EQ(shown == "-" ? "" : shown, hint) << name;
  }
}

TEST_F(WindowTest, DesignOfTheWindows) {
  TfrmMain *f = start();
  EXPECT_EQ(f->Caption(), "Statwright Lite - Tessera Plugin");
  for (TMenuItem *item : {f->MakesChanges1, f->CancelChanges1, f->Help2, f->About1})
    EXPECT_EQ(item->ShortCut(), 0) << item->Name();
  EXPECT_EQ(f->MakesChanges1->Caption(), "Makes Changes...");
  // The caption of each flag box, by its bit.
  const char *const flagCaptions[28] = {"Land Unit",          "Flying Unit",
                                        "Exploding Death",    "Water Unit",
                                        "Is Critter",         "Building Unit",
                                        "Submarine Unit",     "Can See Submarines",
                                        "Peon Behavior",      "Oil Transporting Unit",
                                        "Transport Unit",     "Contains Oil",
                                        "Can Recieve Gold",   "Unused (13)",
                                        "Can Ground Attack",  "Undead",
                                        "Shore Building",     "Spell Casting Unit",
                                        "Can Recieve Lumber", "Can Attack",
                                        "Offensive Tower",    "Oil Patch",
                                        "Gold Mine",          "Hero Unit",
                                        "Can Recieve Oil",    "Volatile Unit",
                                        "Mage Behavior",      "Organic Unit"};
  for (unsigned bit = 0; bit < 28; ++bit) {
    EXPECT_EQ(f->f[bit]->Name(), "f" + std::to_string(bit));
    // Each flag box's tag equals the bit it stands for, as does its name.
    EXPECT_EQ(f->f[bit]->Tag(), static_cast<int>(bit));
    EXPECT_EQ(f->f[bit]->Caption(), flagCaptions[bit]) << bit;
  }
  EXPECT_EQ(f->f[13]->Caption(), "Unused (13)");
  EXPECT_EQ(f->f[13]->Font().Color(), clRed);
  EXPECT_EQ(f->missile->Items().Count(), 30);
  EXPECT_EQ(f->missile->Items()[4], "Flame shield (self)");
  EXPECT_EQ(f->SightRange->MaxLength(), 1);
  EXPECT_EQ(f->HP->MaxLength(), 4);
  // The name search box shows no hint: either hints are off for it or it has no hint text.
  EXPECT_FALSE(f->txtName->ShowHint() && !f->txtName->Hint().empty());
  EXPECT_EQ(f->OpenGFX->Filter, "GFX files(*.GFX)|*.gfx|All files(*.*)|*.*");

  auto *about = statwright_lite::frmAbout;
  EXPECT_EQ(about->Caption(), "About...");
  // The About window has no buttons in its caption bar.
  EXPECT_EQ(about->BorderIcons(), 0u);
  EXPECT_EQ(about->Button1->Caption(), "Ok, that's enough!");

  const std::string dir = runtime.path();
  // Captures both windows into the runtime folder; each capture must succeed.
  EXPECT_TRUE(user.Grab(f, dir + "/main.png"));
  about->Show();
  EXPECT_TRUE(user.Grab(about, dir + "/about.png"));
  // The captures are also saved to STATWRIGHT_LITE_GRAB_DIR when it is set, so they outlast the
  // test's runtime folder.
  if (const char *keep = std::getenv("STATWRIGHT_LITE_GRAB_DIR")) {
    user.Grab(f, std::string(keep) + "/main.png");
    user.Grab(about, std::string(keep) + "/about.png");
  }
}

} // namespace
