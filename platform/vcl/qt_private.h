// Internal helpers at the Qt boundary (not for form code).
#pragma once

#include <string>

#include <QColor>
#include <QString>

#include "platform/vcl/types.h"

class QWidget;

namespace vcl {
class TControl;
}

namespace vcl::detail {

// Mouse input (DoMouseDown/Move/Up, Click on release, OnDblClick) of a
// control without a click signal of its own, and/or re-alignment of its
// children when the widget changes size.
void InstallControlFilter(TControl *c, QWidget *on, bool mouse, bool resize);
// A caption with "&" access keys as plain text ("&&" is one "&").
QString StripAccel(const std::string &caption);

inline QString ToQ(const std::string &s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string FromQ(const QString &s) {
  const QByteArray b = s.toLatin1();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}
inline QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}
inline TColor FromQColor(const QColor &q) {
  return RGB(q.red(), q.green(), q.blue());
}

// CR LF and lone CR become LF (Qt's line break).
QString ToQLines(const std::string &s);

} // namespace vcl::detail
