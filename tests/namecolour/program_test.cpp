/*
 * Starts the program's main form the way the program itself does and checks its window, then runs
 * the built program from a plain folder and from one whose name is not ASCII. The first test
 * drives the form in-process through the shared Application, with a scripted user doing the
 * clicking. The second launches the real program under Qt's offscreen platform, checks that it
 * stays up, and checks the settings file it writes beside itself.
 */
#include "huebadge_test.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <filesystem>

using namespace vcl;

namespace {

TEST_F(HuebadgeTest, StartsAsTheProgramDoesAndShowsItsWindow) {
  Application->SetTitle("Huebadge");
  Application->CreateForm(Form1);
  bool shown = false;
  // The zero-delay timer fires only once Run has entered the event loop, so Showing is read while
  // the window is up. The test relies on the SpeedButton3 click ending Run; without it Run would
  // never return.
  QTimer::singleShot(0, [&] {
    shown = Form1->Showing();
    user.Click(Form1->SpeedButton3);
  });
  EXPECT_EQ(0, Application->Run());
  EXPECT_TRUE(shown);
  EXPECT_EQ(Form1, Application->MainForm());
  EXPECT_EQ("Huebadge", Form1->Caption());
  EXPECT_EQ(542, Form1->ClientWidth());
  EXPECT_EQ(372, Form1->ClientHeight());
  for (const char *name :
       {"Label1",       "Memo1",        "Label2",       "Edit1",        "Label3",
        "ListBox1",     "Label4",       "Panel1",       "Image1",       "SpeedButton1",
        "SpeedButton2", "SpeedButton7", "SpeedButton4", "SpeedButton6", "SpeedButton3",
        "SpeedButton5", "Edit2",        "Memo2",        "re1",          "opd"})
    EXPECT_NE(nullptr, Form1->FindComponent(name)) << name;
  EXPECT_FALSE(Form1->Edit2->Visible());
  EXPECT_FALSE(Form1->Memo2->Visible());
  EXPECT_FALSE(Form1->re1->Visible());
  const std::string instructions = Form1->Memo1->Text();
  for (const char *part : {"[Overview]", "[Typing Name]", "[Saving Name]", "[Using Name]",
                           "1 = Red", "2 = White", "3 = Gray", "4 = Black", "Have fun!"})
    EXPECT_NE(std::string::npos, instructions.find(part)) << part;
}

// The built program, copied into the test's folder so that its files land there
// (also a folder whose name is not ASCII).
class BuiltHuebadgeTest : public HuebadgeTest,
                          public ::testing::WithParamInterface<const char *> {};

TEST_P(BuiltHuebadgeTest, StartsAndKeepsRunning) {
  const std::string folder = path(GetParam());
  std::filesystem::create_directories(folder);
  const std::string program = folder + "/Huebadge";
  std::filesystem::copy_file(HUEBADGE_EXE, program);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the program open its window with no display present.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(QString::fromStdString(program), {});
  ASSERT_TRUE(process.waitForStarted(5000));
  // Still running after 1.5 seconds counts as a good start. If the program exits instead, its
  // error output is printed with the failure.
  EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
  EXPECT_EQ(QProcess::Running, process.state());
  // By this point the program has written col.ini next to its copy, with warloc still unknown.
  EXPECT_EQ("[WARII]\r\nwarloc=unknown\r\n", content(folder + "/col.ini"));
  process.kill();
  process.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(Folders, BuiltHuebadgeTest, ::testing::Values("bin", "hü"));

} // namespace
