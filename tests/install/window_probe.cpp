// Preloaded into an installed program by the install test. Once a visible top-level window's
// title holds WINDOW_PROBE_EXPECT, it writes the titles of the visible top-level windows (and
// the texts of open message boxes) to WINDOW_PROBE_OUT and ends the process with status 0; after
// 20 seconds without such a window it writes the same and ends with status 3.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

void report(QFile &out) {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (!w->isVisible())
      continue;
    out.write(w->windowTitle().toUtf8() + '\n');
    if (auto *box = qobject_cast<QMessageBox *>(w))
      out.write("  box: " + box->text().toUtf8() + '\n');
  }
}

void watchWindows() {
  const char *expect = std::getenv("WINDOW_PROBE_EXPECT");
  const char *outName = std::getenv("WINDOW_PROBE_OUT");
  if (expect == nullptr || outName == nullptr)
    return;
  auto *clock = new QElapsedTimer;
  clock->start();
  auto *timer = new QTimer(qApp);
  QObject::connect(
      timer, &QTimer::timeout,
      [clock, expect = QString::fromUtf8(expect), outName = QString::fromUtf8(outName)] {
        bool seen = false;
        for (QWidget *w : QApplication::topLevelWidgets())
          seen = seen || (w->isVisible() && w->windowTitle().contains(expect));
        if (!seen && clock->elapsed() < 20000)
          return;
        // Written whole under another name first: a reader that waits for the file sees all of it.
        QFile out(outName + QStringLiteral(".part"));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
          report(out);
        out.close();
        QFile::rename(out.fileName(), outName);
        std::_Exit(seen ? 0 : 3);
      });
  timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchWindows)
