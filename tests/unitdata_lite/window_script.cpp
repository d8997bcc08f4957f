// Preloaded into a started Statwright Lite by the process test: once the main
// window is shown it ends the run as a user would, by "Cancel Changes"
// (LITE_WINDOW_SCRIPT=cancel) or by the window's close box (=close). A message
// box is answered with OK in either case.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {

// The menu item with this text in the window's menu bar.
QAction *menuItem(QWidget *window, const QString &text) {
  for (QMenuBar *bar : window->findChildren<QMenuBar *>())
    for (QAction *top : bar->actions())
      if (QMenu *menu = top->menu())
        for (QAction *item : menu->actions())
          if (item->text() == text)
            return item;
  return nullptr;
}

void endTheRun() {
  const char *mode = std::getenv("LITE_WINDOW_SCRIPT");
  if (mode == nullptr)
    return;
  auto *timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, script = std::string(mode)] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
        box->accept();
        return;
      }
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w->windowTitle() != "Statwright Lite - Tessera Plugin")
        continue;
      timer->stop();
      if (script == "close")
        w->close();
      else if (QAction *cancel = menuItem(w, "Cancel Changes"))
        cancel->trigger();
      return;
    }
  });
  timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(endTheRun)
