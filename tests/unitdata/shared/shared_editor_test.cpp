// The unit-name search and the sizing-window launch, driven through a small
// editor window wired the way the two unit-data editors wire them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/vcl/testing/scripted_user.h"
#include "tests/fixtures/gfx_builder.h"
#include "tests/fixtures/test_folder.h"
#include "unitdata/box_sizing.h"
#include "unitdata/unit_name_search.h"

using gfxconv::SizeForm;
using gfxconv::TSizeForm;

using namespace vcl;
using vcl::testing::FormTest;
using vcl::testing::RecordKind;
namespace fs = std::filesystem;

namespace {

class TEditorForm : public TForm {
public:
  explicit TEditorForm(TComponent *owner) : TForm(owner, "EditorForm") {
    SetClientWidth(300);
    SetClientHeight(300);
    txtName = new TEdit(this, "txtName");
    txtName->SetBounds(0, 0, 100, 21);
    txtName->OnKeyPress = [this](TObject *, char &) {
      // The handler runs before the key reaches the edit, so Text() lacks this key: the first key
      // searches with the empty text, which matches entry 0.
      unitsearch::searchUnitList(*UnitList, txtName->Text(), [this] { UnitListClick(); });
    };
    UnitList = new TListBox(this, "UnitList");
    UnitList->SetBounds(0, 24, 100, 120);
    UnitList->OnClick = [this](TObject *) { UnitListClick(); };
    EdSizeX = new TEdit(this, "EdSizeX");
    EdSizeX->SetBounds(120, 0, 40, 21);
    EdSizeY = new TEdit(this, "EdSizeY");
    EdSizeY->SetBounds(120, 24, 40, 21);
    EdSizeX->OnChange = [this](TObject *) { stores.push_back("x" + EdSizeX->Text()); };
    EdSizeY->OnChange = [this](TObject *) { stores.push_back("y" + EdSizeY->Text()); };
    OpenDialog2 = new TOpenDialog(this, "OpenDialog2");
    OpenDialog2->Title = "Open Custom Gfx File...";
  }

  // Logs the list's ItemIndex into shown each time the search's callback or the list's OnClick
  // reports a selection.
  void UnitListClick() { shown.push_back(UnitList->ItemIndex()); }
  void Button1Click() {
    // A size edit whose text is no number gives nullopt as its start value, and the report
    // callback writes the window's width and height back into EdSizeX and EdSizeY, which runs
    // their OnChange logging.
    boxsizing::launchBoxSizing(
        *OpenDialog2, *SizeForm, {EdSizeX, EdSizeY},
        [](const std::string &t) -> std::optional<std::int32_t> {
          std::int32_t v = 0;
          if (TryStrToInt(t, v))
            return v;
          return std::nullopt;
        },
        [this](TObject *, std::int32_t w, std::int32_t h) {
          boxsizing::reportBoxSize({EdSizeX, EdSizeY}, w, h);
        });
  }

  TEdit *txtName;
  TListBox *UnitList;
  TEdit *EdSizeX;
  TEdit *EdSizeY;
  TOpenDialog *OpenDialog2;
  std::vector<int> shown;
  std::vector<std::string> stores;
};

TEditorForm *EditorForm = nullptr;

// Names in the order of the unit types, enough to show the search's rules.
std::vector<std::string> Names() {
  // Entry i holds Unit(i+1) unless overridden, so Unit104 is at index 103 and Zeppelin at 104; Kn
  // at 13 and Khadgar at 16 both come after Knight at 4, so a search for k shows that the first
  // match wins.
  std::vector<std::string> names(110);
  for (int i = 0; i < 110; ++i)
    names[static_cast<std::size_t>(i)] = "Unit" + std::to_string(i + 1);
  names[0] = "Footman";
  names[4] = "Knight";
  names[13] = "Kn";
  names[16] = "Khadgar";
  names[30] = "Peasant";
  names[40] = "[x]";
  names[104] = "Zeppelin";
  return names;
}

// Press and release go to the Qt widget, so the key takes the edit's own event path, OnKeyPress
// included.
void SendChar(TControl *c, int key, const QString &text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(c->Widget(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(c->Widget(), &release);
}

class SharedEditorTest : public FormTest, protected fixtures::TestFolder {
protected:
  SharedEditorTest() {
    keepTemporaryFilesHere();
    Application->CreateForm(EditorForm);
    Application->CreateForm(SizeForm);
    form = EditorForm;
    for (const auto &n : Names())
      form->UnitList->Items().Add(n);
    form->Show();
  }

  // Writes a gfx file of the given width and height, with the given number of frames of h picture
  // lines each, to unit.gfx; every call overwrites that same file.
  std::string Gfx(std::uint16_t w, std::uint16_t h, int frames) {
    gfxtest::GfxBuilder b(0, w, h);
    for (int i = 0; i < frames; ++i)
      b.add(gfxtest::codedFrame(
          0, 0, std::vector<gfxtest::PictureLine>(h, gfxtest::PictureLine(w, 1)), 0));
    const std::string p = path("unit.gfx");
    b.write(p, true);
    return p;
  }

  TEditorForm *form = nullptr;
};

TEST(UnitNameMatches, ComparesTheStartWithCapitalLettersOnly) {
  struct Case {
    const char *entry, *text;
    bool match;
  };
  // The brackets and the two bytes above 127 differ by the same bit as x and X, yet they do not
  // match, so only ASCII letters compare without case; a text longer than the entry never matches.
  for (const Case &c : std::vector<Case>{{"Knight", "", true},
                                         {"Knight", "kn", true},
                                         {"Knight", "KNIGHT", true},
                                         {"Knight", "knights", false},
                                         {"Kn", "kni", false},
                                         {"[x]", "[X", true},
                                         {"{x}", "[x", false},
                                         {"\xC4rger", "\xE4r", false},
                                         {"Ogre-Mage", "ogre-m", true}}) {
    SCOPED_TRACE(std::string(c.entry) + " / " + c.text);
    EXPECT_EQ(unitsearch::unitNameMatches(c.entry, c.text), c.match);
  }
}

// k searches with the empty text (entry 0), h with k (Knight at 4), and a with kh (Khadgar at 16),
// which the list also scrolls to its top.
TEST_F(SharedEditorTest, TheSelectionTrailsTheTypingByOneKey) {
  user.Type(form->txtName, "kh");
  EXPECT_EQ(form->shown, (std::vector<int>{0, 4}));
  EXPECT_EQ(form->UnitList->ItemIndex(), 4);
  user.Type(form->txtName, "a");
  EXPECT_EQ(form->shown, (std::vector<int>{0, 4, 16}));
  EXPECT_EQ(form->UnitList->ItemIndex(), 16);
  EXPECT_EQ(form->UnitList->TopIndex(), 16);
  EXPECT_EQ(form->txtName->Text(), "kha");
}

TEST_F(SharedEditorTest, BackspaceAndEnterSearchWithTheTextBeforeTheKey) {
  // Typed through real key events on the edit.
  SendChar(form->txtName, Qt::Key_P, "p");
  SendChar(form->txtName, Qt::Key_E, "e");
  EXPECT_EQ(form->shown, (std::vector<int>{0, 30}));
  // Backspace searches with pe and Return with p; both find Peasant at 30, which gives the two
  // repeated 30s.
  SendChar(form->txtName, Qt::Key_Backspace, "\b");
  EXPECT_EQ(form->txtName->Text(), "p");
  SendChar(form->txtName, Qt::Key_Return, "\r");
  EXPECT_EQ(form->shown, (std::vector<int>{0, 30, 30, 30}));
}

TEST_F(SharedEditorTest, NoMatchChangesNothingAndTheLastSixAreNeverFound) {
  // SetItemIndex runs no callback, so shown stays empty; zep and unit105 would only match at index
  // 104, which lies in the six entries never searched.
  form->UnitList->SetItemIndex(7);
  form->txtName->SetText("zep");
  EXPECT_FALSE(
      unitsearch::searchUnitList(*form->UnitList, "zep", [this] { form->UnitListClick(); }));
  EXPECT_FALSE(unitsearch::searchUnitList(*form->UnitList, "unit105", nullptr));
  EXPECT_TRUE(unitsearch::searchUnitList(*form->UnitList, "unit104", nullptr));
  EXPECT_EQ(form->UnitList->ItemIndex(), 103);
  EXPECT_TRUE(form->shown.empty());
}

TEST_F(SharedEditorTest, ACancelledDialogChangesNothing) {
  // With no file chosen, the sizing window is neither shown nor given a size handler, and neither
  // edit is written.
  user.AnswerCancel();
  form->Button1Click();
  EXPECT_EQ(user.LastBox().caption, "Open Custom Gfx File...");
  EXPECT_FALSE(SizeForm->Visible());
  EXPECT_FALSE(SizeForm->OnSizeChange);
  EXPECT_TRUE(form->stores.empty());
}

TEST_F(SharedEditorTest, TheWindowStartsFromTheEditsAndReportsIntoThem) {
  form->EdSizeX->SetText("abc");
  form->EdSizeY->SetText("0");
  // The SetText calls above already logged x and y changes, so they are cleared. A width that does
  // not parse starts the window at 32, while the parsed height 0 is kept.
  form->stores.clear();
  user.AnswerFile(Gfx(40, 30, 2));
  form->Button1Click();
  ASSERT_TRUE(SizeForm->Visible());
  EXPECT_EQ(SizeForm->BoxWidth, 32);
  EXPECT_EQ(SizeForm->BoxHeight, 0);

  // Every drag step reports through the edits' own change handlers.
  user.Drag(SizeForm->PaintBox, {20, 15}, {30, 15}, 2);
  EXPECT_EQ(form->EdSizeX->Text(), "20");
  EXPECT_EQ(form->EdSizeY->Text(), "0");
  // The press and the two drag steps report widths 0, 10 and 20, and the Y edit logs nothing.
  EXPECT_EQ(form->stores, (std::vector<std::string>{"x0", "x10", "x20"}));

  // Running it again closes the open window before loading; a failed load
  // leaves it hidden.
  user.AnswerFile(path("missing.gfx")).AnswerOk();
  form->Button1Click();
  EXPECT_FALSE(SizeForm->Visible());
  EXPECT_EQ(user.LastBox().kind, RecordKind::MessageDlg);
  EXPECT_EQ(form->EdSizeX->Text(), "20");
}

} // namespace
