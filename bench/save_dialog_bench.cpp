// Ranksmith's save as a user makes it, on an X server of the benchmark's own: Ctrl+S opens
// Qt's save dialog on the map's folder, the user presses Return on the offered name a moment
// after the dialog shows, and the overwrite question comes. The time from Return to the
// question with the map in a folder of 50,000 other files, against the same in a folder of its
// own (goal 1.1), for a user who presses Return 0.3 s after the dialog shows and one who takes
// 1.5 s. The question is answered Cancel: nothing is written.
//
// A file dialog first lists the folder of the dialog before it: each measured save follows a
// dialog in its own folder, closed at once, as when the user works in that folder.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "bench/bench_harness.h"
#include "bench/large_map.h"
#include "bench/x_session.h"
#include "scenario/ranksmith.h"
#include "scenario/ranksmith_state.h"
#include "scenario/ranksmith_windows.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int OtherFiles = 50000;

// A key as the window system hands it to the program: pressed and released, posted at the
// moment the user presses it, whatever the program is busy with.
void postKey(QObject *to, int key, Qt::KeyboardModifiers modifiers, const QString &text = {}) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// One Ctrl+S on the main window. Once the file dialog shows, the user waits `pause` and presses
// `key` in its name box (from a thread of its own, as input comes from outside the program);
// the overwrite question that may follow is answered Cancel.
class SaveRound : public QObject {
public:
  SaveRound(int key, milliseconds pause) : key_(key), pause_(pause) {}

  // Milliseconds from the key to the overwrite question (0 when none came).
  double run(const std::string &map) {
    // No dialog writes the settings the next one restores: each starts as a first one.
    std::filesystem::remove(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) /
                            "QtProject.conf");
    war2::loadScenario(war2::RanksmithState, map);
    qApp->installEventFilter(this);
    postKey(ranksmith::war2form->Widget(), Qt::Key_S, Qt::ControlModifier,
            QString(QChar(char16_t{19})));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (dialogShown_ && QApplication::activeModalWidget() == nullptr)
        loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(30000, &loop, [&] { loop.exit(1); });
    const int status = loop.exec();
    qApp->removeEventFilter(this);
    if (presser_.joinable())
      presser_.join();
    if (status != 0)
      throw std::runtime_error("the save did not end");
    if (!answered_)
      return 0;
    return std::chrono::duration<double, std::milli>(question_ - pressed_.load()).count();
  }

  bool eventFilter(QObject *obj, QEvent *ev) override {
    if (ev->type() != QEvent::Show)
      return false;
    if (auto *dialog = qobject_cast<QFileDialog *>(obj); dialog && !dialogShown_) {
      dialogShown_ = true;
      const QPointer<QLineEdit> name =
          dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
      presser_ = std::thread([this, name, shown = Clock::now()] {
        std::this_thread::sleep_until(shown + pause_);
        pressed_ = Clock::now();
        if (name)
          postKey(name.data(), key_, Qt::NoModifier,
                  key_ == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(char16_t{27})));
      });
    } else if (auto *box = qobject_cast<QMessageBox *>(obj); box && !answered_) {
      question_ = Clock::now();
      answered_ = true;
      QTimer::singleShot(0, box, [box] { box->reject(); });
    }
    return false;
  }

private:
  int key_;
  milliseconds pause_;
  std::thread presser_;
  std::atomic<Clock::time_point> pressed_{};
  Clock::time_point question_{};
  bool dialogShown_ = false, answered_ = false;
};

// A save in the folder of `map` after a dialog there that the user closed at once.
double saveAfterAVisit(const std::string &map, milliseconds pause) {
  SaveRound(Qt::Key_Escape, milliseconds(0)).run(map);
  return SaveRound(Qt::Key_Return, pause).run(map);
}

} // namespace

int main(int argc, char **argv) {
  return bench::run([&](const bench::ScratchFolder &empty) {
    const bench::ScratchFolder full;
    const std::string alone = empty.path("map.pud"), crowded = full.path("map.pud");
    bench::writeLargeMap(alone);
    bench::writeLargeMap(crowded);
    for (int i = 0; i < OtherFiles; ++i)
      bench::writeWhole(full.path("other-" + std::to_string(i) + ".pud"), {});

    bench::XSession x;
    for (const auto &[name, value] : x.environment())
      ::setenv(name.c_str(), value.c_str(), 1);
    const std::filesystem::path runtime = std::filesystem::path(empty.dir()) / "runtime",
                                config = std::filesystem::path(empty.dir()) / "config";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(config);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    vcl::TApplication app(argc, argv);
    vcl::Application->SetTitle("Ranksmith-Win");
    vcl::Application->CreateForm(ranksmith::war2form);
    ranksmith::createRanksmithWindows();
    // With a scenario loaded the main window offers no open dialog as it shows.
    war2::loadScenario(war2::RanksmithState, alone);
    ranksmith::war2form->Show();

    for (const milliseconds pause : {milliseconds(300), milliseconds(1500)}) {
      bench::Rounds rounds;
      rounds.minRounds = pause.count() < 1000 ? 21 : 7;
      rounds.maxRounds = 101;
      rounds.precision = 0.03;
      rounds.budgetSeconds = 90;
      bench::compare(bench::MeasureComparison{
                         "save through the dialog, Return " + std::to_string(pause.count()) +
                             " ms after it shows to the overwrite question, "
                             "in a folder of " +
                             std::to_string(OtherFiles) + " other files",
                         [&] { return saveAfterAVisit(crowded, pause); },
                         "the same in a folder of its own",
                         [&] { return saveAfterAVisit(alone, pause); }, 1.1, "ms"},
                     rounds);
    }
  });
}
