/*
 * Renders controls for form tests and inspects what they draw. Grab saves a control's widget as a
 * PNG. ClippedCaptions walks a form's control tree depth-first and collects the names of shown
 * controls whose caption ink runs past their width. Ink scans a grab for its darkest grey. The
 * caption check picks its geometry by widget type, and QCheckBox is tested before the general
 * QAbstractButton, so a check box is measured from its style's contents rect rather than by the
 * plain-button rule.
 */
#include "platform/vcl/testing/render_checks.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "platform/vcl/qt_private.h"

namespace vcl::testing {

bool RenderChecks::Grab(TControl *control, const std::string &pngPath) {
  if (!control || !control->Widget())
    return false;
  // Returns false on a missing control or widget, or when the PNG cannot be written; grab()
  // renders the widget and its children off screen.
  return control->Widget()->grab().save(detail::ToQPath(pngPath), "PNG");
}

namespace {

// Whether the ink of the widget's text ends inside the widget (the font's
// tight bounds may round a pixel up).
bool CaptionFits(QWidget *w) {
  const QFontMetrics fm(w->font());
  const auto inkEnd = [&](const QString &text, int start) {
    // The right edge of the ink for text drawn from start: text starting at x 4 whose tight bounds
    // end at 50 ends at 54.
    return start + fm.tightBoundingRect(text).right();
  };
  if (auto *label = qobject_cast<QLabel *>(w))
    return label->wordWrap() || label->text().isEmpty() ||
           inkEnd(label->text(), label->contentsRect().left()) <= label->width();
  if (auto *box = qobject_cast<QCheckBox *>(w)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return inkEnd(box->text(), text.left()) <= box->width();
  }
  if (auto *group = qobject_cast<QGroupBox *>(w)) // the title sits between the frame's corners
    return inkEnd(group->title(), 8) + 8 <= group->width();
  if (auto *button = qobject_cast<QAbstractButton *>(w)) {
    // Ampersands are removed because Qt draws mnemonic markers as underlines, not characters; the
    // 6 pixels are a margin kept inside the button.
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    return text.isEmpty() || fm.tightBoundingRect(text).width() + 6 <= button->width();
  }
  return true;
}

void CollectClipped(TWinControl *parent, std::vector<std::string> &names) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl *c = parent->Controls(i);
    if (!c->Visible() || !c->Widget())
      continue;
    if (!CaptionFits(c->Widget()))
      names.push_back(c->Name());
    // Recurses into windowed controls, so controls inside panels and group boxes are checked too;
    // a hidden control is skipped before this point, and its children with it.
    if (auto *w = dynamic_cast<TWinControl *>(c))
      CollectClipped(w, names);
  }
}

} // namespace

std::vector<std::string> RenderChecks::ClippedCaptions(TForm *form) {
  std::vector<std::string> names;
  if (form)
    CollectClipped(form, names);
  return names;
}

int RenderChecks::Ink(TControl *control) {
  const QImage image = control->Widget()->grab().toImage();
  // Starting from white, a control that draws nothing darker than its background returns that
  // background's grey; qGray weighs the red, green and blue channels.
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      darkest = std::min(darkest, qGray(image.pixel(x, y)));
  return darkest;
}

} // namespace vcl::testing
