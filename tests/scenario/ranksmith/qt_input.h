// A user's input to Ranksmith's windows as Qt's events: mouse clicks on list entries and keys
// typed into edits.
#pragma once

#include "platform/vcl/vcl.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ranksmith::testing {

// A mouse click on the list's entry, scrolled into view first as a user scrolls to it.
inline void clickEntry(vcl::TListBox *list, int index) {
  auto *w = qobject_cast<QListWidget *>(list->Widget());
  ASSERT_NE(w, nullptr);
  w->scrollToItem(w->item(index));
  QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(index)).center());
}

// End and a Backspace for each character clear the edit (Ctrl+A opens a part file in
// Ranksmith), then the text is typed.
inline void typeOver(vcl::TEdit *edit, const char *text) {
  QWidget *w = edit->Widget();
  QTest::keyClick(w, Qt::Key_End);
  for (std::size_t n = edit->Text().size(); n > 0; --n)
    QTest::keyClick(w, Qt::Key_Backspace);
  QTest::keyClicks(w, text);
}

} // namespace ranksmith::testing
