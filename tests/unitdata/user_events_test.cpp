// Statwright driven through the input events Qt delivers to its widgets: mouse clicks on the
// unit list, the boxes and the menus, keys typed into the edits, the lists and the scroll bar.
#include "statwright_fixture.h"

#include "scenario/unit_words.h"
#include "tests/fixtures/game_tables.h"
#include "unitdata/udt_file.h"
#include "unitdata/unit_part_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

using namespace vcl;
using vcl::testing::RecordKind;
using war2::UnitField;

namespace {

class UserEventsTest : public StatwrightTest {
protected:
  UserEventsTest() { form = StartInGame(); }

  std::uint32_t Stored(UnitField f, unsigned unit) const {
    return war2::readUnitField(form->UnitTables, war2::UnitRecordStart::UnitTables, f, unit);
  }
  void SetStored(UnitField f, unsigned unit, std::uint32_t v) {
    war2::writeUnitField(form->UnitTables, war2::UnitRecordStart::UnitTables, f, unit, v);
  }

  // Ctrl+A selects the edit's text, then the keys type over it.
  static void TypeOver(TEdit *edit, const char *text) {
    QTest::sendKeyEvent(QTest::KeyAction::Click, edit->Widget(), Qt::Key_A, QString(QChar(1)),
                        Qt::ControlModifier);
    QTest::keyClicks(edit->Widget(), text);
  }

  // A click on the box's square.
  static void ClickBox(TCheckBox *box) {
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
  }

  static void ClickMenu(TMenuItem *item) { ClickMenuWithMouse(item); }

  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const auto &b : user.BoxesOf(RecordKind::Exception))
      texts.push_back(b.text);
    return texts;
  }

  TfrmMain *form = nullptr;
};

TEST_F(UserEventsTest, AUnitIsEditedWithTheMouseAndTheKeyboard) {
  form->UnitTables = patternTables(5);
  SetStored(UnitField::Armor, 3, 17);
  ClickEntry(3);
  EXPECT_EQ(4, form->CurrentUnit);
  EXPECT_EQ("17", form->armor->Text());
  SetStored(UnitField::UnitType, 4, 0);
  SetStored(UnitField::Flags, 4, 1u << war2::LandUnit);
  QTest::keyClick(form->UnitList->Widget(), Qt::Key_Down);
  ASSERT_EQ(5, form->CurrentUnit);

  // Typed numbers, each key a change: a text that is no number shows the error box and stores
  // nothing, the next key stores again.
  TypeOver(form->armor, "300");
  EXPECT_EQ(44u, Stored(UnitField::Armor, 4));
  TypeOver(form->gold, "2555");
  EXPECT_EQ(255u, Stored(UnitField::GoldCost, 4));
  user.AnswerOk().AnswerOk().AnswerOk();
  TypeOver(form->annoy, "$1F");
  TypeOver(form->ReactRange, " 12 ");
  EXPECT_EQ(31u, Stored(UnitField::AnnoyFactor, 4));
  EXPECT_EQ(12u, Stored(UnitField::HumanReactRange, 4));
  EXPECT_EQ(" 12 ", form->ReactRange->Text());
  EXPECT_EQ((std::vector<std::string>{"'$' is not a valid integer value.",
                                      "' ' is not a valid integer value.",
                                      "' 12 ' is not a valid integer value."}),
            ErrorTexts());
  // The limit of characters stops the fourth key.
  for (const auto &[edit, field] : {std::pair{form->cpuReact, UnitField::ComputerReactRange},
                                    std::pair{form->annoy, UnitField::AnnoyFactor},
                                    std::pair{form->decay, UnitField::DecayRate}}) {
    SCOPED_TRACE(edit->Name());
    TypeOver(edit, "1234");
    EXPECT_EQ("123", edit->Text());
    EXPECT_EQ(123u, Stored(field, 4));
  }

  // Boxes by mouse and by the space bar; the domain list by the arrow key.
  const std::uint32_t flags = Stored(UnitField::Flags, 4);
  ClickBox(form->f5);
  EXPECT_EQ(flags | (1u << war2::Building), Stored(UnitField::Flags, 4));
  QTest::keyClick(form->f5->Widget(), Qt::Key_Space);
  EXPECT_EQ(flags, Stored(UnitField::Flags, 4));
  QTest::keyClick(form->unitType->Widget(), Qt::Key_Down);
  EXPECT_EQ("Air", form->unitType->Text());
  EXPECT_EQ(1u, Stored(UnitField::UnitType, 4));
  EXPECT_EQ(1u << war2::FlyingUnit, Stored(UnitField::Flags, 4));
  EXPECT_TRUE(form->f1->Checked());
  EXPECT_FALSE(form->f0->Checked());

  const int priority = form->Priority->Position();
  QTest::keyClick(form->Priority->Widget(), priority < 255 ? Qt::Key_Right : Qt::Key_Left);
  const int moved = priority < 255 ? priority + 1 : priority - 1;
  EXPECT_EQ(static_cast<std::uint32_t>(moved), Stored(UnitField::Priority, 4));
  EXPECT_EQ(std::to_string(moved), form->Label13->Caption());
}

// The entries of the unit list that look chosen in a grab of the list: rows with a pixel of
// colour (the text is drawn in greys, a selection or the focus in blue).
std::vector<int> RowsThatLookChosen(TListBox *box) {
  auto *list = qobject_cast<QListWidget *>(box->Widget());
  const QImage look = list->viewport()->grab().toImage();
  std::vector<int> chosen;
  for (int row = 0; row < list->count(); ++row) {
    const QRect r = list->visualItemRect(list->item(row)).intersected(look.rect());
    bool grey = true;
    for (int y = r.top(); y <= r.bottom() && grey; ++y)
      for (int x = r.left(); x <= r.right() && grey; ++x)
        grey = std::abs(qBlue(look.pixel(x, y)) - qRed(look.pixel(x, y))) < 24;
    if (!grey)
      chosen.push_back(row);
  }
  return chosen;
}

// After Open, with no click, no entry of the unit list looks chosen while the fields show no
// unit of the loaded tables, also once the list has the focus; a field typed into then stores
// nothing. After a later Open the fields keep the unit shown before, and the list shows no
// selection either: a field typed into stores nothing there too.
TEST_F(UserEventsTest, AfterOpenNoEntryLooksChosenThatTheFieldsDoNotShow) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
  auto *list = qobject_cast<QListWidget *>(form->UnitList->Widget());
  list->scrollToTop();
  user.AnswerFile(put("first.udt", statwright::plainUdtBytes(patternTables(2))));
  ClickMenu(form->Open1);
  for (int k = 0; k < 80 && !form->UnitList->Focused(); ++k)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(form->UnitList->Focused());
  EXPECT_EQ(RowsThatLookChosen(form->UnitList), std::vector<int>{});
  TypeOver(form->armor, "42");
  EXPECT_EQ(asVector(patternTables(2)), asVector(form->UnitTables));

  ClickEntry(3);
  EXPECT_EQ(RowsThatLookChosen(form->UnitList), std::vector<int>{3});
  user.AnswerNo().AnswerFile(put("second.udt", statwright::plainUdtBytes(patternTables(9))));
  ClickMenu(form->Open1);
  EXPECT_EQ(asVector(patternTables(9)), asVector(form->UnitTables));
  list->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(RowsThatLookChosen(form->UnitList), std::vector<int>{});
  TypeOver(form->armor, "42");
  EXPECT_EQ(asVector(patternTables(9)), asVector(form->UnitTables));
}

// A show sets the basic damage before the piercing damage: a piercing text that is no number
// is named once while the basic damage is shown, and the show goes on to its end.
TEST_F(UserEventsTest, AShowNamesALeftOverDamageTextOnce) {
  SetStored(UnitField::BasicDamage, 7, 9);
  SetStored(UnitField::PiercingDamage, 7, 3);
  SetStored(UnitField::ScoreValue, 7, 40);
  ClickEntry(2);
  user.AnswerOk();
  TypeOver(form->pDam, "x");
  user.ClearBoxes();
  user.AnswerOk();
  ClickEntry(7);
  EXPECT_EQ(std::vector<std::string>{"'x' is not a valid integer value."}, ErrorTexts());
  EXPECT_EQ("6 to 12.", form->overall->Caption());
  EXPECT_EQ("40", form->points->Text());
  EXPECT_EQ(8, form->CurrentUnit);
}

// The right-button list of a unit type without an entry takes no choice, by key or by mouse.
TEST_F(UserEventsTest, TheRightButtonListOfABuildingTakesNoChoice) {
  SetStored(UnitField::ScoreValue, 0, 0x1234);
  ClickEntry(60);
  QTest::keyClick(form->rightClick->Widget(), Qt::Key_Down);
  QTest::mouseClick(form->rightClick->Widget(), Qt::LeftButton);
  QTest::keyClick(form->rightClick->Widget(), Qt::Key_Down);
  EXPECT_EQ(-1, form->rightClick->ItemIndex());
  EXPECT_EQ(0x1234u, Stored(UnitField::ScoreValue, 0));
  ClickEntry(57);
  QTest::keyClick(form->rightClick->Widget(), Qt::Key_Down);
  EXPECT_EQ(0x1234u, Stored(UnitField::ScoreValue, 0));
  EXPECT_EQ("Attack", form->rightClick->Text());
  EXPECT_EQ(1u, Stored(UnitField::RightButtonAction, 57));
}

TEST_F(UserEventsTest, MenuItemsAndShortcutsRunTheirCommands) {
  const std::string udt = put("u.udt", statwright::plainUdtBytes(patternTables(6)));
  user.AnswerFile(udt);
  ClickMenu(form->Open1);
  const FileRequest open = user.LastBox().file;
  EXPECT_EQ("Scenario Files (*.pud)|*.pud|Unit Data Files (*.udt)|*.udt|Ranksmith Unit Parts "
            "(*.un)|*.un|All Files (*.*)|*.*",
            open.filter);
  EXPECT_EQ("PUD", open.defaultExt);
  EXPECT_EQ(path("game"), open.initialDir);
  EXPECT_EQ("Warcraft II Scenario File Statwright - u.udt - [UDT]", form->Caption());

  // A submenu item.
  user.AnswerFile(path("out.un")).AnswerOk();
  ClickMenu(form->SaveasUN1);
  const FileRequest save = user.BoxesOf(RecordKind::SaveDialog).back().file;
  EXPECT_EQ("Unit Data Files (*.udt)|*.udt|All Files (*.*)|*.*", save.filter);
  EXPECT_EQ(".un", save.defaultExt);
  EXPECT_EQ("Save Succesful!", user.LastBox().text);
  EXPECT_EQ(statwright::unitPartBytes(patternTables(6), false), bytes(path("out.un")));

  // After Close, Open asks nothing before its dialog.
  ClickMenu(form->Close1);
  EXPECT_EQ("Warcraft II Scenario File Statwright", form->Caption());
  user.ClearBoxes();
  user.AnswerCancel();
  ClickMenu(form->Open1);
  ASSERT_EQ(1u, user.Boxes().size());
  EXPECT_EQ(RecordKind::OpenDialog, user.LastBox().kind);

  // F2 runs About from the main window.
  int about = 0;
  form->About->OnClick = [&about](TObject *) { ++about; };
  QTest::keyClick(form->UnitList->Widget(), Qt::Key_F2);
  EXPECT_EQ(1, about);

  user.AnswerCancel();
  ClickMenu(form->Exit1);
  EXPECT_EQ("Are you sure you want to quit?", user.LastBox().text);
  EXPECT_FALSE(Application->TerminateRequested());
  EXPECT_TRUE(form->Visible());
}

// An Open that lets the loaded map go and loads nothing, or Close, leaves no caption naming the
// map, and a Save then says that it cannot write; the map stays as it was.
TEST_F(UserEventsTest, AfterTheMapIsLetGoNoCaptionNamesItAndSaveSaysItCannotWrite) {
  const std::string map = writePud("a.pud", fixtures::PudLayout::EraThenErax);
  const auto mapBytes = bytes(map);
  const std::string fifo = path("pipe.pud");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const std::string locked = put("locked.pud", bytes(map));
  ::chmod(locked.c_str(), 0444);
  const struct {
    std::string file;
    const char *what;
  } cases[] = {{put("notes.txt", "notes"), "another extension"},
               {fifo, "a FIFO"},
               {locked, "a read-only file"}};
  for (const auto &c : cases) {
    if (c.file == locked && ::geteuid() == 0)
      continue; // root may write it: it loads
    if (form->OpenFile > 0)
      user.AnswerNo();
    user.AnswerFile(map);
    ClickMenu(form->Open1);
    ASSERT_EQ("Warcraft II Scenario File Statwright - a.pud - [PUD]", form->Caption()) << c.what;
    ClickEntry(2);
    TypeOver(form->armor, "99");
    ASSERT_EQ(99u, Stored(UnitField::Armor, 2));

    user.ClearBoxes();
    user.AnswerNo().AnswerFile(c.file);
    ClickMenu(form->Open1);
    EXPECT_EQ(2u, user.Boxes().size()) << c.what << ": the question and the dialog only";
    EXPECT_EQ("Warcraft II Scenario File Statwright", form->Caption()) << c.what;

    user.AnswerOk();
    ClickMenu(form->Save2);
    EXPECT_EQ(RecordKind::ShowMessage, user.LastBox().kind) << c.what;
    EXPECT_EQ("An error occurred while writing data to this PUD!", user.LastBox().text) << c.what;
    EXPECT_EQ(mapBytes, bytes(map)) << c.what;
  }

  // Close lets the map go as well.
  if (form->OpenFile > 0)
    user.AnswerNo();
  user.AnswerFile(map);
  ClickMenu(form->Open1);
  TypeOver(form->armor, "98");
  ClickMenu(form->Close1);
  EXPECT_EQ("Warcraft II Scenario File Statwright", form->Caption());
  user.AnswerOk();
  ClickMenu(form->Save2);
  EXPECT_EQ("An error occurred while writing data to this PUD!", user.LastBox().text);
  EXPECT_EQ(mapBytes, bytes(map));
}

// The close box ends the program without the question of Exit.
TEST_F(UserEventsTest, TheCloseBoxEndsTheProgramWithoutAQuestion) {
  QCloseEvent close;
  QCoreApplication::sendEvent(form->Widget(), &close);
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_TRUE(Application->TerminateRequested());
}

// Every check box takes a click where it stands on the window, whatever group lies near it.
TEST_F(UserEventsTest, EveryCheckBoxTakesAClickWhereItStands) {
  ClickEntry(2);
  QWidget *window = form->Widget();
  for (TCheckBox *box :
       {form->f0,  form->f1,  form->f2,         form->f3,   form->f5,   form->f6,   form->f7,
        form->f8,  form->f9,  form->f10,        form->f11,  form->f12,  form->f14,  form->f15,
        form->f16, form->f17, form->f18,        form->f19,  form->f20,  form->f21,  form->f22,
        form->f24, form->f25, form->f26,        form->f27,  form->upgW, form->upgA, form->tL,
        form->tS,  form->tA,  form->selectable, form->Magic}) {
    const bool was = box->Checked();
    QWidget *w = box->Widget();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      w->mapTo(window, QPoint(6, w->height() / 2)));
    EXPECT_NE(box->Checked(), was) << box->Name();
    if (box->Tag() >= 0 && box->Name()[0] == 'f') {
      EXPECT_EQ((Stored(UnitField::Flags, 2) >> box->Tag()) & 1u, box->Checked() ? 1u : 0u)
          << box->Name();
    }
  }
}

// ---- Maps that use the game's own unit data ------------------------------------------------

constexpr const char *DefaultDataNotice =
    "This map uses the game's own unit data, so the game ignores the saved unit tables. The game "
    "uses a map's own tables only when they hold a full set of unit data. To give this map a "
    "full set, use Save to PUD from a file that holds one, or Ranksmith's Options > Restore "
    "default unit (Shift+F6) with a Ranksmith.DAT of your own. Either step also clears the "
    "map's use-default setting.";
constexpr std::size_t HitPointsInTables = 1676; // of unit type 0

std::uint16_t WordInFront(const std::vector<std::uint8_t> &file, std::size_t tables) {
  return le::u16(file, tables - 2);
}

// A map of the default-data kind, in both UDTA sizes and at both table offsets: an edit, then
// Save, the Yes of Open's question and Save to PUD into another such map keep the word, and
// each success text is followed by the notice.
TEST_F(UserEventsTest, EverySaveFromADefaultDataMapKeepsTheWordAndSaysSo) {
  using fixtures::PudLayout;
  for (const auto &[layout, offset] : {std::pair{PudLayout::EraOnly, std::size_t{130}},
                                       std::pair{PudLayout::EraThenErax, std::size_t{140}}})
    for (std::uint32_t length : {5696u, 5950u}) {
      SCOPED_TRACE(::testing::Message() << offset << "/" << length);
      const std::string map =
          put("map.pud", fixtures::buildPud(fixtures::defaultDataRecipe(layout, length)));
      const PudLayout otherLayout =
          layout == PudLayout::EraOnly ? PudLayout::EraThenErax : PudLayout::EraOnly;
      const std::size_t otherOffset = offset == 130 ? 140 : 130;
      const std::string other =
          put("other.pud", fixtures::buildPud(fixtures::defaultDataRecipe(otherLayout, length)));
      ClickMenu(form->Close1);
      user.ClearBoxes();
      user.AnswerFile(map);
      ClickMenu(form->Open1);
      ClickEntry(0);
      TypeOver(form->HP, "60");
      user.AnswerOk().AnswerOk();
      ClickMenu(form->Save2);
      auto after = bytes(map);
      EXPECT_EQ(1u, WordInFront(after, offset));
      EXPECT_EQ(60u, le::u16(after, offset + HitPointsInTables));

      TypeOver(form->HP, "70");
      user.AnswerYes().AnswerOk().AnswerOk().AnswerCancel();
      ClickMenu(form->Open1);
      after = bytes(map);
      EXPECT_EQ(1u, WordInFront(after, offset));
      EXPECT_EQ(70u, le::u16(after, offset + HitPointsInTables));

      user.AnswerFile(other).AnswerOk().AnswerOk();
      ClickMenu(form->SavetoPUD1);
      const auto otherAfter = bytes(other);
      EXPECT_EQ(1u, WordInFront(otherAfter, otherOffset));
      EXPECT_EQ(70u, le::u16(otherAfter, otherOffset + HitPointsInTables));

      EXPECT_EQ((std::vector<std::string>{"Updated PUD UDTA succesfully saved!", DefaultDataNotice,
                                          "Do you wish to save changes?", "Save Succesful!",
                                          DefaultDataNotice, "Succesfully updated other.pud's UDTA",
                                          DefaultDataNotice}),
                BoxTexts());
    }
}

// Full tables (here with as many zero bytes as real full tables hold) are the map's own: an edit
// clears the word, and the program's own text stands alone. The mixed map's upgrade word over zero
// tables is not Statwright's to touch.
TEST_F(UserEventsTest, AnEditOfAMapWithTablesClearsItsWordWithoutANotice) {
  fixtures::PudRecipe mixed;
  mixed.zeroUpgradeTables = true;
  const std::string map = put(
      "mixed.pud", fixtures::buildPudWithTables(mixed, fixtures::gameLikeUnitTables(91, 2861), {}));
  const std::size_t ugrd = fixtures::udtaHeaderOffset(mixed.layout) + 8 + mixed.udtaLength + 8;
  user.AnswerFile(map);
  ClickMenu(form->Open1);
  ClickEntry(0);
  TypeOver(form->HP, "60");
  user.AnswerOk();
  ClickMenu(form->Save2);
  const auto after = bytes(map);
  EXPECT_EQ(0u, WordInFront(after, 140));
  EXPECT_EQ(1u, le::u16(after, ugrd));
  EXPECT_EQ(std::vector<std::string>{"Updated PUD UDTA succesfully saved!"}, BoxTexts());

  // A whole table set from a unit-data file into a default-data map: its tables apply.
  const std::string target = put("target.pud", fixtures::buildPud(fixtures::defaultDataRecipe()));
  user.AnswerNo().AnswerFile(put("full.udt", statwright::plainUdtBytes(patternTables(6))));
  ClickMenu(form->Open1);
  user.ClearBoxes();
  user.AnswerFile(target).AnswerOk();
  ClickMenu(form->SavetoPUD1);
  EXPECT_EQ(0u, WordInFront(bytes(target), 140));
  EXPECT_EQ(std::vector<std::string>{"Succesfully updated target.pud's UDTA"}, BoxTexts());
}

// Edited tables from a default-data map, saved into a map whose own tables apply (word 0), are
// the placeholder zeros with one edit: word 0 over them would give every other unit type 0 hit
// points. The map takes word 1 with them, as it would from a unit part saved from the same
// tables, and the notice follows the success text.
TEST_F(UserEventsTest, SaveToPudFromADefaultDataMapGivesAMapWithTablesWordOne) {
  fixtures::PudRecipe own;
  own.unitUseDefaults = 0;
  const std::string target = put("own.pud", fixtures::buildPud(own));
  user.AnswerFile(put("map.pud", fixtures::buildPud(fixtures::defaultDataRecipe())));
  ClickMenu(form->Open1);
  ClickEntry(0);
  TypeOver(form->HP, "60");
  user.ClearBoxes();
  user.AnswerFile(target).AnswerOk().AnswerOk();
  ClickMenu(form->SavetoPUD1);
  const auto after = bytes(target);
  EXPECT_EQ(1u, WordInFront(after, 140));
  EXPECT_EQ(60u, le::u16(after, 140 + HitPointsInTables));
  EXPECT_EQ(0u, le::u16(after, 140 + HitPointsInTables + 2)) << "unit type 1: the source's zero";
  EXPECT_EQ((std::vector<std::string>{"Succesfully updated own.pud's UDTA", DefaultDataNotice}),
            BoxTexts());
}

// Save as UN from a default-data map writes word 1, edited or not, so that a map taking the part
// in keeps using the game's data.
TEST_F(UserEventsTest, SaveAsUnFromADefaultDataMapWritesWordOne) {
  user.AnswerFile(put("map.pud", fixtures::buildPud(fixtures::defaultDataRecipe())));
  ClickMenu(form->Open1);
  for (const char *hitPoints : {"", "60"}) {
    SCOPED_TRACE(hitPoints);
    if (*hitPoints) {
      ClickEntry(0);
      TypeOver(form->HP, hitPoints);
    }
    user.AnswerFile(path("part.un")).AnswerOk();
    ClickMenu(form->SaveasUN1);
    EXPECT_EQ("Save Succesful!", user.LastBox().text);
    const auto part = bytes(path("part.un"));
    ASSERT_EQ(5704u, part.size());
    EXPECT_EQ(1u, le::u16(part, 8));
  }
}

// A part or unit-data file whose tables are not full, as saved from a default-data map after an
// edit, is a default-data source whatever word it holds: Save as UN of it, unedited, writes
// word 1. Full tables write word 0.
TEST_F(UserEventsTest, SaveAsUnOfALoadedFileWhoseTablesAreNotFullWritesWordOne) {
  UnitTableBytes onceEdited{};
  onceEdited[HitPointsInTables] = 0x2c;
  onceEdited[HitPointsInTables + 1] = 0x01;
  UnitTableBytes full{};
  const auto gameLike = fixtures::gameLikeUnitTables(103, 2861);
  std::copy(gameLike.begin(), gameLike.end(), full.begin());
  auto part = [](const UnitTableBytes &tables, std::uint16_t word) {
    auto bytes = unitPartBytes(tables, false);
    le::setU16(bytes, 8, word);
    return bytes;
  };
  const struct {
    const char *name, *file;
    std::vector<std::uint8_t> bytes;
    std::uint16_t expected;
  } cases[] = {{"part, word 1, edited once", "once.un", part(onceEdited, 1), 1},
               {"part, word 0, edited once", "zero.un", part(onceEdited, 0), 1},
               {"unit-data file, edited once", "once.udt", plainUdtBytes(onceEdited), 1},
               {"part, word 1, full tables", "full.un", part(full, 1), 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    user.AnswerFile(put(c.file, c.bytes));
    ClickMenu(form->Open1);
    user.AnswerFile(path("saved.un")).AnswerOk();
    ClickMenu(form->SaveasUN1);
    const auto saved = bytes(path("saved.un"));
    ASSERT_EQ(5704u, saved.size());
    EXPECT_EQ(c.expected, le::u16(saved, 8));
    ClickMenu(form->Close1);
  }
}

} // namespace
