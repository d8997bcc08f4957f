// The about box, the version history, the file-information window and the two
// windows of the update check.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <QTest>

#include "platform/vcl/testing/scripted_user.h"
#include "unitdata/about_box.h"
#include "unitdata/file_info_window.h"
#include "unitdata/finger_reply_window.h"
#include "unitdata/finger_status_window.h"
#include "unitdata/version_history_window.h"

using namespace statwright;

using namespace vcl;

namespace {

// A bare form named frmMain, created first, so the windows under test have a main window to give
// activation back to.
class MainStandIn : public TForm {
public:
  explicit MainStandIn(TComponent *owner) : TForm(owner, "frmMain") {}
};

class SmallWindowsTest : public vcl::testing::FormTest {
protected:
  SmallWindowsTest() {
    Application->CreateForm(main);
    Application->CreateForm(frmAbout);
    Application->CreateForm(frmVerHist);
    Application->CreateForm(frmInfo);
    Application->CreateForm(FingerStatus);
    Application->CreateForm(FingerInfo);
    main->Show();
  }
  // A real mouse click on the button's widget.
  static void MouseClick(TButton *b) {
    // The click lands at (5, 5), inside the button, so it goes through the widget's own mouse
    // handling.
    QTest::mouseClick(b->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  }
  MainStandIn *main = nullptr;
};

// The one sizeable window is checked by its outer size and must keep its border icons. The dialogs
// are checked by client size and must have none.
TEST_F(SmallWindowsTest, CaptionsSizesAndFrames) {
  struct Case {
    TForm *form;
    std::string caption;
    int width, height; // client size, or the outer size for the sizeable one
    TFormBorderStyle border;
  } cases[] = {
      {FingerStatus, "FingerStatus", 345, 79, TFormBorderStyle::bsDialog},
      {FingerInfo, "FingerInfo", 521, 310, TFormBorderStyle::bsSizeable},
      {frmAbout, "About...", 240, 358, TFormBorderStyle::bsDialog},
      {frmVerHist, "Statwright Version Histroy", 548, 376, TFormBorderStyle::bsDialog},
      {frmInfo, "UDT Save File Info...", 197, 117, TFormBorderStyle::bsDialog},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.form->Caption(), c.caption);
    EXPECT_EQ(c.form->BorderStyle(), c.border) << c.caption;
    EXPECT_FALSE(c.form->Visible()) << c.caption;
    if (c.border == TFormBorderStyle::bsSizeable) {
      EXPECT_EQ(c.form->Width(), c.width);
      EXPECT_EQ(c.form->Height(), c.height);
      EXPECT_NE(c.form->BorderIcons(), 0u);
    } else {
      EXPECT_EQ(c.form->ClientWidth(), c.width) << c.caption;
      EXPECT_EQ(c.form->ClientHeight(), c.height) << c.caption;
      EXPECT_EQ(c.form->BorderIcons(), 0u) << c.caption;
    }
  }
  EXPECT_EQ(FingerStatus->Panel1->Align(), TAlign::alClient);
  EXPECT_EQ(FingerInfo->fingered->Align(), TAlign::alClient);
  EXPECT_EQ(FingerInfo->fingered->ScrollBars(), TScrollStyle::ssBoth);
  EXPECT_EQ(frmVerHist->RichEdit1->ScrollBars(), TScrollStyle::ssVertical);
  EXPECT_TRUE(frmInfo->Label2->WordWrap());
  // Label2 wraps and is at least three font heights tall, so a long description shows over several
  // lines.
  EXPECT_GE(frmInfo->Label2->Height(), 3 * frmInfo->Label2->Font().PixelSize());
}

TEST_F(SmallWindowsTest, AboutBoxTexts) {
  EXPECT_EQ(frmAbout->lblName->Caption(), "Statwright");
  EXPECT_GT(frmAbout->lblName->Font().Size(), frmAbout->lblAuthor->Font().Size());
  EXPECT_EQ(frmAbout->lblVersion->Caption(), "v1.00");
  EXPECT_TRUE(frmAbout->lblVersion->Font().Style() & fsBold);
  EXPECT_TRUE(frmAbout->lblMail->Font().Style() & fsBold);
  EXPECT_TRUE(frmAbout->lblWeb->Font().Style() & fsBold);
  EXPECT_NE(frmAbout->Memo1->Text().find("free"), std::string::npos);
  EXPECT_NE(frmAbout->Memo1->Text().find("Credits"), std::string::npos);
  EXPECT_EQ(frmAbout->Button1->Caption(), "Ok, that's enough!");
  EXPECT_EQ(frmAbout->Button2->Caption(), "Read Version History");
}

// Each heading must be found after the one before it. The trailing "\r" on ".99" and ".9" makes
// them match only those whole headings, not ".99.5", ".99a", ".98" or ".95".
TEST_F(SmallWindowsTest, VersionHistoryListsTheReleasesNewestFirst) {
  const std::string text = frmVerHist->RichEdit1->Text();
  EXPECT_EQ(frmVerHist->RichEdit1->Lines()[0], "Version History for Statwright");
  EXPECT_EQ(frmVerHist->RichEdit1->Lines()[1].find_first_not_of('-'), std::string::npos);
  std::size_t last = 0;
  for (const char *v :
       {"Version 1.0", "Version .99.5", "Version .99a", "Version .99\r", "Version .98",
        "Version .95", "Version .9\r", "Version .85", "Version .8 (first release)"}) {
    const auto at = text.find(v);
    ASSERT_NE(at, std::string::npos) << v;
    EXPECT_GT(at, last) << v;
    last = at;
  }
  EXPECT_EQ(frmVerHist->Button1->Caption(), "Ok");
}

// Opening the version history leaves the About box shown but makes the history the active window.
TEST_F(SmallWindowsTest, AboutButtons) {
  user.Activate(main);
  frmAbout->Show();
  MouseClick(frmAbout->Button2); // "Read Version History"
  EXPECT_TRUE(frmVerHist->Visible());
  EXPECT_TRUE(frmAbout->Visible());
  EXPECT_EQ(Application->ActiveForm(), frmVerHist);

  user.Activate(frmAbout);
  MouseClick(frmAbout->Button1); // "Ok, that's enough!"
  EXPECT_FALSE(frmAbout->Visible());
  EXPECT_TRUE(main->Visible());
  EXPECT_EQ(Application->ActiveForm(), main);
}

TEST_F(SmallWindowsTest, OkButtonsHideTheirWindows) {
  // Both Ok buttons hide only their own window.
  for (auto [form, button] : {std::pair<TForm *, TButton *>{frmVerHist, frmVerHist->Button1},
                              {frmInfo, frmInfo->cmdBye}}) {
    form->Show();
    EXPECT_EQ(button->Caption(), "Ok");
    MouseClick(button);
    EXPECT_FALSE(form->Visible()) << form->Caption();
    EXPECT_TRUE(main->Visible());
  }
}

// Each window as it shows: grabbed to a picture (WAR2_GRAB_DIR keeps them), with
// every caption whole.
TEST_F(SmallWindowsTest, EveryWindowShowsWholeCaptions) {
  // With WAR2_GRAB_DIR set, the pictures are kept there; otherwise they go to the temporary
  // directory and are removed after the check. The process id in the name keeps parallel runs
  // apart.
  const char *keep = std::getenv("WAR2_GRAB_DIR");
  const std::string dir = keep ? keep : std::filesystem::temp_directory_path().string();
  for (TForm *form : {static_cast<TForm *>(FingerStatus), static_cast<TForm *>(FingerInfo),
                      static_cast<TForm *>(frmAbout), static_cast<TForm *>(frmVerHist),
                      static_cast<TForm *>(frmInfo)}) {
    form->Show();
    const std::string png =
        dir + "/statwright-" + form->Name() + "-" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(user.Grab(form, png)) << form->Name();
    if (!keep)
      std::filesystem::remove(png);
    // ClippedCaptions must report nothing for a window as it shows.
    EXPECT_EQ(user.ClippedCaptions(form), std::vector<std::string>{}) << form->Name();
    form->Hide();
  }
}

} // namespace
