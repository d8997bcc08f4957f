// Statwright's unit field editor, driven as a user drives it.
#include "statwright_fixture.h"

#include "scenario/unit_words.h"
#include "sprite/sizer.h"
#include "tests/fixtures/gfx_builder.h"
#include "unitdata/udt_file.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <map>
#include <optional>

using gfxconv::SizeForm;

using namespace vcl;
using vcl::testing::RecordKind;
using war2::UnitField;

namespace {

// The fixture opens the main window in its game state and creates the sizing form before each
// test. Stored and SetStored work straight on the window's unit tables, bypassing every control,
// so a test can plant a value and then see what a control stored over it.
class FieldEditorTest : public StatwrightTest {
protected:
  FieldEditorTest() {
    keepTemporaryFilesHere();
    StartInGame();
    Application->CreateForm(SizeForm);
    form = frmMain;
  }

  std::uint32_t Stored(UnitField f, unsigned unit) const {
    return war2::readUnitField(form->UnitTables, war2::UnitRecordStart::UnitTables, f, unit);
  }
  void SetStored(UnitField f, unsigned unit, std::uint32_t v) {
    war2::writeUnitField(form->UnitTables, war2::UnitRecordStart::UnitTables, f, unit, v);
  }
  // Selects the list entry as a user would; CurrentUnit then holds the entry index plus one, and 0
  // means no unit is chosen.
  void Show(int unit) { user.Select(form->UnitList, unit); }

  // Runs on every change handler of the window's edits, lists, boxes and scroll bar.
  void CountHandlers(int &count) {
    // Only group boxes are searched further. Edits other than the name search box, combo boxes and
    // scroll bars get a wrapper that counts and then calls the old handler, so the window still
    // behaves as before; check boxes are not counted.
    std::function<void(TWinControl *)> wrap = [&](TWinControl *parent) {
      for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl *c = parent->Controls(i);
        auto counted = [&count](TNotifyEvent old) {
          return [&count, old](TObject *s) {
            ++count;
            if (old)
              old(s);
          };
        };
        if (auto *e = dynamic_cast<TEdit *>(c); e && e != form->txtName)
          e->OnChange = counted(e->OnChange);
        else if (auto *l = dynamic_cast<TComboBox *>(c))
          l->OnChange = counted(l->OnChange);
        else if (auto *b = dynamic_cast<TScrollBar *>(c))
          b->OnChange = counted(b->OnChange);
        else if (auto *g = dynamic_cast<TGroupBox *>(c))
          wrap(g);
      }
    };
    wrap(form);
  }

  // Builds a one-frame gfx file of w by h pixels, every pixel 1, in the fixture's folder; the 64
  // by 48 frame used by the sizing tests has its centre at (32, 24).
  std::string Gfx(std::uint16_t w, std::uint16_t h) {
    gfxtest::GfxBuilder b(0, w, h);
    b.add(gfxtest::codedFrame(0, 0,
                              std::vector<gfxtest::PictureLine>(h, gfxtest::PictureLine(w, 1)), 0));
    const std::string p = path("unit.gfx");
    b.write(p, true);
    return p;
  }

  TfrmMain *form = nullptr;
};

// Press and release go through Qt's event dispatch to the control's widget, so key handlers see
// the key as typed, unlike SetText.
void SendKey(TControl *c, int key, const QString &text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(c->Widget(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(c->Widget(), &release);
}

TEST_F(FieldEditorTest, TheStoreRuleTakesTheLowBitsOfAnyInteger) {
  Show(3);
  struct Row {
    TEdit *TfrmMain::*edit;
    const char *text;
    UnitField field;
    std::optional<std::uint32_t> stored; // nothing: the conversion fails
  };
  // A stored row shows the text in the field's width: "300" becomes 300 - 256 = 44 in the byte
  // Armor, "-1" becomes 65535 in a word and "-5" becomes 0xFFFFFFFB in the 32-bit SightRange.
  // Costs are divided by ten first: "2555" gives 255, "19" gives 1, and "-15" gives -1 and so 255.
  // A leading "+", a leading space and "$" hex pass; a trailing space, an empty text, 2147483648
  // and "1x" are refused.
  const Row rows[] = {
      {&TfrmMain::armor, "300", UnitField::Armor, 44},
      {&TfrmMain::armor, "-1", UnitField::Armor, 255},
      {&TfrmMain::points, "-1", UnitField::ScoreValue, 65535},
      {&TfrmMain::HP, "-1", UnitField::HitPoints, 65535},
      {&TfrmMain::BuildTime, "256", UnitField::BuildTime, 0},
      {&TfrmMain::gold, "2555", UnitField::GoldCost, 255},
      {&TfrmMain::gold, "-15", UnitField::GoldCost, 255},
      {&TfrmMain::lumber, "19", UnitField::LumberCost, 1},
      {&TfrmMain::SightRange, "-5", UnitField::SightRange, 0xFFFFFFFBu},
      {&TfrmMain::EdSizeX, "70000", UnitField::BoxSizeWidth, 70000 - 65536},
      {&TfrmMain::EdBoxY, "+3", UnitField::TileSizeHeight, 3},
      {&TfrmMain::cpuReact, " 12", UnitField::ComputerReactRange, 12},
      {&TfrmMain::annoy, "$1F", UnitField::AnnoyFactor, 31},
      {&TfrmMain::ReactRange, "12 ", UnitField::HumanReactRange, std::nullopt},
      {&TfrmMain::AttackRange, "", UnitField::AttackRange, std::nullopt},
      {&TfrmMain::armor, "2147483648", UnitField::Armor, std::nullopt},
      {&TfrmMain::armor, "1x", UnitField::Armor, std::nullopt},
  };
  for (const Row &r : rows) {
    TEdit *edit = form->*r.edit;
    // Setting "7" before the planted 99 makes the row's text a real change of the edit, and makes
    // a refused store show up as the untouched 99.
    edit->SetText("7");
    SetStored(r.field, 3, 99);
    user.ClearBoxes();
    // The error box comes up while SetText runs, so its answer is queued before it.
    if (!r.stored)
      user.AnswerOk();
    edit->SetText(r.text);
    if (r.stored) {
      EXPECT_EQ(*r.stored, Stored(r.field, 3)) << edit->Name() << " '" << r.text << "'";
      EXPECT_TRUE(user.Boxes().empty()) << r.text;
    } else {
      EXPECT_EQ(99u, Stored(r.field, 3)) << edit->Name() << " '" << r.text << "'";
      ASSERT_EQ(1u, user.Boxes().size()) << r.text;
      EXPECT_EQ(RecordKind::Exception, user.LastBox().kind);
      EXPECT_EQ("Statwright", user.LastBox().caption);
      EXPECT_EQ(BoxIcon::Error, user.LastBox().icon);
      EXPECT_EQ(std::string("'") + r.text + "' is not a valid integer value.", user.LastBox().text);
      EXPECT_EQ(r.text, edit->Text());
    }
    // The units on either side must still hold 0, so no store spills over.
    EXPECT_EQ(0u, Stored(r.field, 2)) << "the unit before";
    EXPECT_EQ(0u, Stored(r.field, 4)) << "the unit after";
  }
}

// Each control writes its own field of the shown unit, in its field's width, and nothing else.
TEST_F(FieldEditorTest, EveryControlStoresIntoItsOwnFieldOnly) {
  Show(6);
  struct Row {
    TControl *control;
    UnitField field;
    std::uint32_t stored; // after 70000 in an edit, a tick, or the third entry of a list
  };
  // With "70000" in an edit, a byte field takes 70000 mod 256 = 0x70, a word field 70000 - 65536
  // and SightRange all of 70000, while a cost takes 7000 mod 256 after its division by ten. A
  // check box stores 1, missile the list index 2 itself, and the right button list 3 for its third
  // entry.
  const Row rows[] = {
      {form->ReactRange, UnitField::HumanReactRange, 0x70},
      {form->SightRange, UnitField::SightRange, 70000},
      {form->HP, UnitField::HitPoints, 70000 - 65536},
      {form->armor, UnitField::Armor, 0x70},
      {form->AttackRange, UnitField::AttackRange, 0x70},
      {form->bDam, UnitField::BasicDamage, 0x70},
      {form->pDam, UnitField::PiercingDamage, 0x70},
      {form->cpuReact, UnitField::ComputerReactRange, 0x70},
      {form->annoy, UnitField::AnnoyFactor, 0x70},
      {form->points, UnitField::ScoreValue, 70000 - 65536},
      {form->gold, UnitField::GoldCost, 7000 % 256},
      {form->lumber, UnitField::LumberCost, 7000 % 256},
      {form->oil, UnitField::OilCost, 7000 % 256},
      {form->BuildTime, UnitField::BuildTime, 0x70},
      {form->decay, UnitField::DecayRate, 0x70},
      {form->EdSizeY, UnitField::BoxSizeHeight, 70000 - 65536},
      {form->EdSizeX, UnitField::BoxSizeWidth, 70000 - 65536},
      {form->EdBoxY, UnitField::TileSizeHeight, 70000 - 65536},
      {form->EdBoxX, UnitField::TileSizeWidth, 70000 - 65536},
      {form->upgW, UnitField::WeaponsUpgradable, 1},
      {form->upgA, UnitField::ArmorUpgradable, 1},
      {form->selectable, UnitField::Selectable, 1},
      {form->Magic, UnitField::HasMagic, 1},
      {form->missile, UnitField::Missile, 2},
      {form->rightClick, UnitField::RightButtonAction, 3},
  };
  for (const Row &r : rows) {
    // The whole table is compared, so a store into any other field or unit fails the row;
    // reassigning expected keeps a failed row from carrying into the next.
    auto expected = form->UnitTables;
    war2::writeUnitField(expected, war2::UnitRecordStart::UnitTables, r.field, 6, r.stored);
    if (auto *edit = dynamic_cast<TEdit *>(r.control))
      edit->SetText("70000");
    else if (auto *box = dynamic_cast<TCheckBox *>(r.control))
      user.Click(box);
    else if (auto *list = dynamic_cast<TComboBox *>(r.control))
      user.Choose(list, 2);
    EXPECT_EQ(expected, form->UnitTables) << r.control->Name();
    form->UnitTables = expected;
  }
}

TEST_F(FieldEditorTest, TypedNumbersAreStoredAndShownBackAsStored) {
  Show(3);
  // keyClicks types real keys over the selected text, so the edit shows "300" while Armor holds
  // 44. After another unit is shown and this one again, the edits show the stored values: gold's
  // 255 times ten as "2550".
  form->armor->SelectAll();
  QTest::keyClicks(form->armor->Widget(), "300");
  EXPECT_EQ("300", form->armor->Text());
  EXPECT_EQ(44u, Stored(UnitField::Armor, 3));
  form->gold->SelectAll();
  user.Type(form->gold, "2555");
  // Answers the box that emptying HP raises.
  user.AnswerOk();
  form->HP->SetText("");
  EXPECT_EQ("'' is not a valid integer value.", user.LastBox().text);
  user.Type(form->HP, "1");
  Show(4);
  Show(3);
  EXPECT_EQ("2550", form->gold->Text());
  EXPECT_EQ("44", form->armor->Text());
  EXPECT_EQ("1", form->HP->Text());
}

TEST_F(FieldEditorTest, ShowingAUnitChangesOnlyTheTwoNormalisations) {
  form->UnitTables = patternTables(17);
  int handlers = 0;
  CountHandlers(handlers);
  for (int unit : {0, 7, 57, 58, 109}) {
    const auto before = form->UnitTables;
    auto expected = before;
    // Every box starts unticked in a fresh window; a byte above 1 becomes 1 on its tick.
    for (auto f : {UnitField::HasMagic, UnitField::Selectable, UnitField::WeaponsUpgradable,
                   UnitField::ArmorUpgradable})
      if (war2::readUnitField(before, war2::UnitRecordStart::UnitTables, f, unit) != 0)
        war2::writeUnitField(expected, war2::UnitRecordStart::UnitTables, f, unit, 1);
    // CanTarget keeps only bits 0 to 2 when any of them is set: 13 becomes 5, while 8, with none
    // of them, stays 8.
    const std::uint32_t targets = Stored(UnitField::CanTarget, unit);
    if ((targets & 7u) != 0)
      war2::writeUnitField(expected, war2::UnitRecordStart::UnitTables, UnitField::CanTarget, unit,
                           targets & 7u);
    ASSERT_NO_FATAL_FAILURE(Show(unit));
    EXPECT_EQ(expected, form->UnitTables) << "unit " << unit;
    EXPECT_EQ(unit + 1, form->CurrentUnit);
    user.ClearBoxes();

    // A second show of the same unit runs no change handler and changes nothing.
    handlers = 0;
    Show(unit);
    EXPECT_EQ(0, handlers) << "unit " << unit;
    EXPECT_EQ(expected, form->UnitTables) << "unit " << unit;
    // Fresh boxes for the next unit.
    for (TCheckBox *b :
         {form->Magic, form->selectable, form->upgW, form->upgA, form->tL, form->tS, form->tA})
      b->SetChecked(false);
    // Restoring the tables undoes the show's rewrites, so each unit is checked against the pattern
    // and not against earlier shows.
    form->UnitTables = before;
  }
}

TEST_F(FieldEditorTest, LabelsChangeOnlyWhenTheirHandlersRun) {
  SetStored(UnitField::PiercingDamage, 0, 5);
  SetStored(UnitField::Priority, 0, 0);
  Show(0);
  EXPECT_EQ("2 to 5.", form->overall->Caption());
  EXPECT_EQ("?", form->dec->Caption());
  EXPECT_EQ("?", form->Label13->Caption());
  // The label reads half the sum to the sum: 9 and 3 give 12 / 2 = 6 to 12.
  form->bDam->SetText("9");
  form->pDam->SetText("3");
  EXPECT_EQ("6 to 12.", form->overall->Caption());

  form->decay->SelectAll();
  // The decay label follows the typed 256, as 256 × 6 = 1536 seconds, while the byte stores 256
  // mod 256 = 0; showing the unit again reads that 0 back and the label turns to "Never Decays".
  user.Type(form->decay, "256");
  EXPECT_EQ("Decays in 1536 seconds.", form->dec->Caption());
  EXPECT_EQ(0u, Stored(UnitField::DecayRate, 0));
  Show(1);
  Show(0);
  EXPECT_EQ("Never Decays", form->dec->Caption());

  // The scroll bar's change both sets Label13 and stores the position.
  user.Scroll(form->Priority, 200);
  EXPECT_EQ("200", form->Label13->Caption());
  EXPECT_EQ(200u, Stored(UnitField::Priority, 0));
}

TEST_F(FieldEditorTest, BothDamagesZeroOnTheFirstUnitLeaveTheLabelUnset) {
  Show(2);
  // With both damages zero the label keeps its starting "?".
  EXPECT_EQ("?", form->overall->Caption());
}

// While the other damage edit is empty the label keeps its text and no box comes.
TEST_F(FieldEditorTest, AnEmptyDamageEditLeavesTheLabelAsItWas) {
  SetStored(UnitField::BasicDamage, 3, 9);
  SetStored(UnitField::PiercingDamage, 3, 3);
  Show(3);
  ASSERT_EQ("6 to 12.", form->overall->Caption());
  user.AnswerOk(); // the emptied edit's own conversion
  QTest::keyClick(form->pDam->Widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form->pDam->Widget(), Qt::Key_Backspace);
  ASSERT_EQ("", form->pDam->Text());
  QTest::keyClick(form->bDam->Widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form->bDam->Widget(), "7");
  // bDam's change stores 7, but with pDam empty it leaves the label at 6 to 12 and raises no box
  // of its own; the one box is pDam's.
  EXPECT_EQ(7u, Stored(UnitField::BasicDamage, 3));
  EXPECT_EQ("6 to 12.", form->overall->Caption());
  EXPECT_EQ(std::vector<std::string>{"'' is not a valid integer value."}, BoxTexts());
}

TEST_F(FieldEditorTest, ADamageChangeStoresItsFieldEvenWhenTheOtherTextIsNoNumber) {
  Show(1);
  user.AnswerOk();
  form->pDam->SelectAll();
  user.Type(form->pDam, "x");
  const std::string label = form->overall->Caption();
  // This answer is for the box that bDam's change raises on pDam's "x"; BasicDamage is stored all
  // the same and the label keeps its text.
  user.AnswerOk();
  form->bDam->SelectAll();
  user.Type(form->bDam, "7");
  EXPECT_EQ(7u, Stored(UnitField::BasicDamage, 1));
  EXPECT_EQ("'x' is not a valid integer value.", user.LastBox().text);
  EXPECT_EQ(label, form->overall->Caption());
}

// The domain list, moved by the arrow keys, ticks the chosen domain's box and unticks the two
// others: Land is bit 0, Air bit 1, Sea bit 3; the building bit 5 stays.
TEST_F(FieldEditorTest, ChoosingADomainTicksItsBoxAndUnticksTheOthers) {
  constexpr std::uint32_t land = 1u << 0, air = 1u << 1, sea = 1u << 3, building = 1u << 5;
  const struct {
    std::uint32_t type, flags;
    Qt::Key key;
    std::uint32_t chosen, expected;
  } cases[] = {
      {0, land | building, Qt::Key_Down, 1, air | building},
      {0, sea | building, Qt::Key_Down, 1, air | building},
      {1, land | air | sea, Qt::Key_Down, 2, sea},
      {1, sea, Qt::Key_Up, 0, land},
  };
  // Each case takes its own unit from 20 on, so no case sees another's stores. The arrow key moves
  // one entry from the stored type: type 1 with Up becomes 0, Land, whose bit replaces Air and
  // Sea.
  unsigned unit = 20;
  for (const auto &c : cases) {
    SetStored(UnitField::UnitType, unit, c.type);
    SetStored(UnitField::Flags, unit, c.flags);
    Show(static_cast<int>(unit));
    QTest::keyClick(form->unitType->Widget(), c.key);
    EXPECT_EQ(c.chosen, Stored(UnitField::UnitType, unit)) << "unit " << unit;
    EXPECT_EQ(c.expected, Stored(UnitField::Flags, unit)) << "unit " << unit;
    EXPECT_EQ((c.expected & land) != 0, form->f0->Checked()) << "unit " << unit;
    EXPECT_EQ((c.expected & air) != 0, form->f1->Checked()) << "unit " << unit;
    EXPECT_EQ((c.expected & sea) != 0, form->f3->Checked()) << "unit " << unit;
    ++unit;
  }
}

// A show unticks the three target boxes, then ticks those of the shown unit's bits (Land bit 0,
// Sea bit 1, Air bit 2). A box ticked before and after goes through an untick, whose store
// drops bits 3 to 7; a unit shown after one without ticks keeps them.
TEST_F(FieldEditorTest, TheShowUnticksEveryTargetBoxBeforeTickingTheShownBits) {
  const struct {
    std::uint32_t before, shown, stored;
  } cases[] = {{4, 1, 1}, {7, 0, 0},  {1, 4, 4},  {6, 2, 2},
               {1, 9, 1}, {2, 10, 2}, {4, 12, 4}, {0, 8, 8}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.shown));
    // Trace for 1 then 9: unit 10 ticks Land, and the show of unit 11 unticks it, whose store
    // drops bit 3 of 9, then ticks it again, leaving 1. With 0 then 8 no box changes, so the 8 is
    // kept.
    SetStored(UnitField::CanTarget, 10, c.before);
    SetStored(UnitField::CanTarget, 11, c.shown);
    ClickEntry(10);
    ClickEntry(11);
    EXPECT_EQ(c.stored, Stored(UnitField::CanTarget, 11));
    EXPECT_EQ((c.shown & 1u) != 0, form->tL->Checked());
    EXPECT_EQ((c.shown & 2u) != 0, form->tS->Checked());
    EXPECT_EQ((c.shown & 4u) != 0, form->tA->Checked());
  }
}

TEST_F(FieldEditorTest, TargetBoxesRebuildTheWholeByteOnlyWhenOneChanges) {
  SetStored(UnitField::CanTarget, 1, 13);
  SetStored(UnitField::CanTarget, 2, 0);
  SetStored(UnitField::CanTarget, 3, 8);
  // 13 has bits 0, 2 and 3: Land and Air are ticked and the show stores 5 without bit 3. Unit 3's
  // 8 ticks nothing and is kept until the Sea click rebuilds the byte from the boxes as 2.
  Show(1);
  EXPECT_TRUE(form->tL->Checked());
  EXPECT_FALSE(form->tS->Checked());
  EXPECT_TRUE(form->tA->Checked());
  EXPECT_EQ(5u, Stored(UnitField::CanTarget, 1));
  Show(2);
  Show(3);
  EXPECT_EQ(8u, Stored(UnitField::CanTarget, 3));
  user.Click(form->tS);
  EXPECT_EQ(2u, Stored(UnitField::CanTarget, 3));
}

TEST_F(FieldEditorTest, FlagBoxesShowTheBitsAndNeverTouchBitsWithoutABox) {
  // Bits 4, 13, 23 and 28 to 31 have no box; every other bit N has a box fN tagged N, so clicking
  // each ticked box of an all-ones unit leaves exactly these bits.
  constexpr std::uint32_t noBox = (1u << 4) | (1u << 13) | (1u << 23) | 0xF0000000u;
  SetStored(UnitField::Flags, 8, 0xFFFFFFFFu);
  SetStored(UnitField::Flags, 9, 0);
  Show(8);
  for (int bit = 0; bit < 32; ++bit) {
    auto *box = dynamic_cast<TCheckBox *>(form->FindComponent("f" + std::to_string(bit)));
    EXPECT_EQ(((noBox >> bit) & 1u) == 0, box != nullptr) << bit;
    if (!box)
      continue;
    EXPECT_EQ(bit, box->Tag());
    EXPECT_TRUE(box->Checked()) << bit;
    user.Click(box);
  }
  EXPECT_EQ(noBox, Stored(UnitField::Flags, 8));
  Show(9);
  for (int bit : {0, 5, 27})
    EXPECT_FALSE(
        dynamic_cast<TCheckBox *>(form->FindComponent("f" + std::to_string(bit)))->Checked());
  user.Click(form->f27);
  EXPECT_EQ(1u << 27, Stored(UnitField::Flags, 9));
  EXPECT_EQ(noBox, Stored(UnitField::Flags, 8));
  // The other check boxes carry tag -1, unlike the flag boxes with their bit numbers.
  for (TCheckBox *b :
       {form->upgW, form->upgA, form->tL, form->tS, form->tA, form->selectable, form->Magic})
    EXPECT_EQ(-1, b->Tag()) << b->Name();
}

TEST_F(FieldEditorTest, TheRightButtonListStoresOnlyForTypesWithAnEntry) {
  SetStored(UnitField::RightButtonAction, 5, 0);
  SetStored(UnitField::RightButtonAction, 6, 7);
  SetStored(UnitField::RightButtonAction, 57, 6);
  SetStored(UnitField::ScoreValue, 0, 0x1234);
  // Neither 0 nor 7 matches an entry, so the list shows none; unit 57's 6 shows "Sail", and "Move"
  // stores 2.
  Show(5);
  EXPECT_EQ(-1, form->rightClick->ItemIndex());
  Show(6);
  EXPECT_EQ(-1, form->rightClick->ItemIndex());
  Show(57);
  EXPECT_EQ("Sail", form->rightClick->Text());
  user.Choose(form->rightClick, "Move");
  EXPECT_EQ(2u, Stored(UnitField::RightButtonAction, 57));
  // Unit 60's list is disabled; an index forced into it with the handler called directly must
  // store nothing, and unit 0's planted score value must stay as it was.
  Show(60);
  EXPECT_FALSE(form->rightClick->Enabled());
  EXPECT_EQ(-1, form->rightClick->ItemIndex());
  form->rightClick->SetItemIndex(3);
  form->rightClickChange(form->rightClick); // a choice that slipped through stores nothing
  EXPECT_EQ(0x1234u, Stored(UnitField::ScoreValue, 0));
  Show(5);
  EXPECT_TRUE(form->rightClick->Enabled());
}

TEST_F(FieldEditorTest, ChangesBeforeTheFirstSelectionAreIgnored) {
  // Before any unit is chosen, CurrentUnit is 0 and edits, boxes and lists leave the tables as
  // loaded.
  form->UnitTables = patternTables(3);
  user.Type(form->armor, "5");
  user.Click(form->f5);
  user.Click(form->Magic);
  user.Choose(form->unitType, "Sea");
  EXPECT_EQ(patternTables(3), form->UnitTables);
  EXPECT_EQ(0, form->CurrentUnit);
}

// The fields go on showing the unit shown before an Open, but no entry is chosen: what is
// typed then reaches none of the loaded tables, until a unit is chosen again.
TEST_F(FieldEditorTest, AfterAnOpenEditsReachNoUnitUntilOneIsChosen) {
  Show(3);
  const std::string udt = put("u.udt", statwright::plainUdtBytes(patternTables(8)));
  // Open replaces the tables and sets CurrentUnit to 0 while the edits still show unit 3's values.
  Open(udt);
  EXPECT_EQ(asVector(patternTables(8)), asVector(form->UnitTables));
  EXPECT_EQ(0, form->CurrentUnit);
  form->armor->SelectAll();
  user.Type(form->armor, "42");
  EXPECT_EQ(asVector(patternTables(8)), asVector(form->UnitTables));

  Show(3);
  auto expected = form->UnitTables;
  form->armor->SelectAll();
  user.Type(form->armor, "42");
  war2::writeUnitField(expected, war2::UnitRecordStart::UnitTables, UnitField::Armor, 3, 42);
  EXPECT_EQ(expected, form->UnitTables);
}

TEST_F(FieldEditorTest, TheSearchTrailsTheTypingByOneKey) {
  // Each key searches with the text as it stood before that key: "k" searches an empty text and
  // picks entry 0, then "kh" finds Khadgar at index 24, which becomes the top row and gives
  // CurrentUnit 25.
  user.Type(form->txtName, "k");
  EXPECT_EQ(0, form->UnitList->ItemIndex());
  EXPECT_EQ(1, form->CurrentUnit);
  user.Type(form->txtName, "h");
  EXPECT_EQ("Knight", form->UnitList->Items()[form->UnitList->ItemIndex()]);
  user.Type(form->txtName, "a");
  EXPECT_EQ("Khadgar", form->UnitList->Items()[form->UnitList->ItemIndex()]);
  EXPECT_EQ(25, form->CurrentUnit);
  EXPECT_EQ(24, form->UnitList->TopIndex());

  // Real key events: Backspace and Enter search with the text before them.
  form->txtName->SetText("pe");
  SendKey(form->txtName, Qt::Key_Backspace, "\b");
  EXPECT_EQ("Peasant", form->UnitList->Items()[form->UnitList->ItemIndex()]);
  EXPECT_EQ("p", form->txtName->Text());
  SendKey(form->txtName, Qt::Key_I, "i");
  // Enter searches with "pi", the text left by the i key, which itself searched with "p".
  SendKey(form->txtName, Qt::Key_Return, "\r");
  EXPECT_EQ("Pig farm", form->UnitList->Items()[form->UnitList->ItemIndex()]);

  // Every small letter is compared as its capital, "a" and "z" included.
  for (const auto &[typed, name] : {std::pair{"zu", "Zuljin"}, std::pair{"al", "Alleria"}}) {
    form->txtName->SetText(typed);
    SendKey(form->txtName, Qt::Key_L, "l");
    EXPECT_EQ(name, form->UnitList->Items()[form->UnitList->ItemIndex()]);
  }

  // "Orc Wall" is entry 104: never found.
  form->txtName->SetText("Orc W");
  SendKey(form->txtName, Qt::Key_A, "a");
  EXPECT_EQ("Alleria", form->UnitList->Items()[form->UnitList->ItemIndex()]);
}

TEST_F(FieldEditorTest, BoxSizingStartsFromAndReportsIntoTheShownUnitsBox) {
  SetStored(UnitField::BoxSizeWidth, 2, 40);
  SetStored(UnitField::BoxSizeHeight, 2, 30);
  Show(2);
  const auto before = form->UnitTables;
  // Cancelling the file dialog leaves the sizing window hidden and the tables unchanged.
  user.AnswerCancel();
  user.Click(form->Button1);
  EXPECT_EQ("Open Custom Gfx File...", user.LastBox().caption);
  EXPECT_EQ("War2 GFX Files(*.gfx)|*.gfx|All Files(*.*)|*.*", user.LastBox().file.filter);
  EXPECT_FALSE(SizeForm->Visible());
  EXPECT_EQ(before, form->UnitTables);

  user.AnswerOk();
  // "wide" fails its conversion, answered by the queued Ok, so BoxSizeWidth stays 40; the sizing
  // window then starts from width 32 and the stored height 30.
  form->EdSizeX->SetText("wide");
  user.AnswerFile(Gfx(64, 48));
  user.Click(form->Button1);
  ASSERT_TRUE(SizeForm->Visible());
  EXPECT_EQ(32, SizeForm->BoxWidth);
  EXPECT_EQ(30, SizeForm->BoxHeight);

  // Every drag step stores into the unit shown at that moment.
  user.Drag(SizeForm->PaintBox, {32, 24}, {42, 24}, 2);
  // The box size is twice the offset from the frame's centre (32, 24): a drag to x 42 gives 2 × 10
  // = 20, and for unit 7 a drag to (40, 30) gives 16 by 12, leaving unit 2's 20.
  EXPECT_EQ(20u, Stored(UnitField::BoxSizeWidth, 2));
  Show(7);
  user.Drag(SizeForm->PaintBox, {32, 24}, {40, 30}, 1);
  EXPECT_EQ(16u, Stored(UnitField::BoxSizeWidth, 7));
  EXPECT_EQ(12u, Stored(UnitField::BoxSizeHeight, 7));
  EXPECT_EQ(20u, Stored(UnitField::BoxSizeWidth, 2));

  // A failed load leaves the window hidden.
  user.AnswerFile(path("missing.gfx")).AnswerOk();
  // The queued Ok answers the load error.
  user.Click(form->Button1);
  EXPECT_FALSE(SizeForm->Visible());
}

// The same through Qt's mouse events: a click on the button, a drag on the frame.
TEST_F(FieldEditorTest, AMouseDragOnTheSizingWindowStoresIntoTheShownUnit) {
  Show(4);
  user.AnswerFile(Gfx(64, 48));
  QTest::mouseClick(form->Button1->Widget(), Qt::LeftButton);
  ASSERT_TRUE(SizeForm->Visible());
  // Unit 4's width starts at 0; the release at (44, 34) gives 2 × 12 = 24 by 2 × 10 = 20.
  EXPECT_EQ(0, SizeForm->BoxWidth);
  QWidget *frame = SizeForm->PaintBox->Widget();
  QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(32, 24));
  // The moves are built by hand so that they carry the left button as held, which the drag needs.
  for (const QPoint p : {QPoint(38, 28), QPoint(44, 34)}) {
    QMouseEvent move(QEvent::MouseMove, p, frame->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &move);
  }
  QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(44, 34));
  EXPECT_EQ("24", form->EdSizeX->Text());
  EXPECT_EQ(24u, Stored(UnitField::BoxSizeWidth, 4));
  EXPECT_EQ(20u, Stored(UnitField::BoxSizeHeight, 4));
}

// A label beside a control shows the control's hint, save the attack range's own question; the
// annoy factor's hint asks with the word in quotes.
TEST_F(FieldEditorTest, LabelsCarryTheHintsOfTheirControls) {
  int labelled = 0;
  // The search descends into every container but edits and counts each control with a label named
  // "lbl" plus its name, leaving out AttackRange, whose label asks its own question; 20 such pairs
  // must exist.
  std::function<void(TWinControl *)> check = [&](TWinControl *parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl *c = parent->Controls(i);
      if (auto *w = dynamic_cast<TWinControl *>(c); w && !dynamic_cast<TEdit *>(c))
        check(w);
      auto *label = dynamic_cast<TLabel *>(form->FindComponent("lbl" + c->Name()));
      if (!label || c == form->AttackRange)
        continue;
      ++labelled;
      EXPECT_EQ(c->Hint(), label->Hint()) << c->Name();
    }
  };
  check(form);
  EXPECT_EQ(20, labelled);
  // The priority scroll bar's hint is shared by three labels.
  for (const char *name : {"lblLow", "lblHigh", "Label13"})
    EXPECT_EQ(form->Priority->Hint(), form->Find<TLabel>(name)->Hint()) << name;
  EXPECT_EQ(form->bDam->Hint(), form->overall->Hint());
  EXPECT_EQ(form->decay->Hint(), form->dec->Hint());
  EXPECT_EQ("What is this unit's attacking range?", form->Find<TLabel>("lblAttackRange")->Hint());
  const std::string annoy = form->annoy->Hint();
  EXPECT_NE(std::string::npos, annoy.find("\"annoys\"")) << annoy;
  EXPECT_EQ('?', annoy.back()) << annoy;
}

} // namespace

// Every control lies inside its parent and clear of its siblings, and the window fits a
// 1024 x 768 screen. STATWRIGHT_GRAB names a PNG file to look at the window.
TEST_F(FieldEditorTest, TheWindowIsLaidOutWithoutOverlaps) {
  // The flag bits, piercing damage and decay give the flag boxes ticks and both labels text before
  // the layout is measured.
  SetStored(UnitField::Flags, 0, 0x0FFFFFFFu);
  SetStored(UnitField::PiercingDamage, 0, 8);
  SetStored(UnitField::DecayRate, 0, 3);
  Show(0);
  EXPECT_LE(form->Width(), 1024);
  // The height must leave 40 pixels of the 768 free.
  EXPECT_LE(form->Height(), 768 - 40);
  // Each control must lie inside its parent's client area and clear of every sibling placed before
  // it; containers are checked the same way inside.
  std::function<void(TWinControl *)> check = [&](TWinControl *parent) {
    const QRect inside(0, 0, parent->ClientWidth(), parent->ClientHeight());
    std::vector<std::pair<QRect, std::string>> placed;
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl *c = parent->Controls(i);
      const QRect r(c->Left(), c->Top(), c->Width(), c->Height());
      EXPECT_TRUE(inside.contains(r)) << c->Name();
      for (const auto &[other, name] : placed)
        EXPECT_FALSE(r.intersects(other)) << c->Name() << " overlaps " << name;
      placed.emplace_back(r, c->Name());
      if (auto *w = dynamic_cast<TWinControl *>(c))
        check(w);
    }
  };
  check(form);
  const char *grab = std::getenv("STATWRIGHT_GRAB");
  // Without STATWRIGHT_GRAB the picture goes into the fixture's folder, and the written file must
  // load as an image.
  const std::string png = grab ? grab : path("window.png");
  ASSERT_TRUE(user.Grab(form, png));
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}
