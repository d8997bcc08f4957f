// Input sequences as the window system delivers them to a widget.
#pragma once

#include <QMouseEvent>
#include <QTest>

namespace vcltest {

// A double-click: press, release, then Qt turns the second press into a
// double-click event, and the release follows.
inline void DoubleClick(QWidget *w, QPoint p) {
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  QMouseEvent second(QEvent::MouseButtonDblClick, p, w->mapToGlobal(p), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QSpontaneKeyEvent::setSpontaneous(&second);
  QCoreApplication::sendEvent(w, &second);
  QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

} // namespace vcltest
