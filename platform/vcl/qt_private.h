// Internal helpers at the Qt boundary (not for form code).
#pragma once

#include <string>

#include <QColor>
#include <QString>

#include "platform/vcl/dialogs.h"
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

// Game text: 8-bit bytes shown as Latin-1, byte for byte.
inline QString ToQ(const std::string &s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
// Text from Qt as game text. A character outside Latin-1 becomes its nearest
// Latin-1 form (accents dropped one by one, compatibility forms unfolded, a few
// typographic marks made plain); one without such a form is left out rather
// than turned into a '?' that would stand for every such character.
QString ToLatin1Text(const QString &s, bool *lost = nullptr);
inline std::string FromQ(const QString &s) {
  const QByteArray b = ToLatin1Text(s).toLatin1();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// File names: byte strings of the file system, in its own encoding both ways.
QString ToQPath(const std::string &path);
std::string FromQPath(const QString &path);

// What a file dialog offers for a request: the folder it opens in and the
// name in its name box, both as it shows them.
class OfferedFile {
public:
  explicit OfferedFile(const FileRequest &r);
  const QString &Folder() const { return folder_; } // empty: the dialog's own choice
  const QString &Name() const { return name_; }
  // A name in the dialog's name box as the dialog gives it back when accepted:
  // in the folder it shows, unless the name is a whole path.
  QString InFolder(const QString &name) const;
  // The file that the dialog's answer names, in bytes: the offered name
  // comes back as the bytes offered.
  std::string Chosen(const QString &answer) const;

private:
  std::string nameBytes_;
  QString folder_, name_;
};

// Shown text that may hold a file name (captions, box texts): in the file
// system's encoding when the bytes are valid there, else as game text.
QString ToQShown(const std::string &s);
inline QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}
inline TColor FromQColor(const QColor &q) {
  return RGB(q.red(), q.green(), q.blue());
}

// CR LF and lone CR become LF (Qt's line break).
std::string LfLines(const std::string &s);
inline QString ToQLines(const std::string &s) {
  return ToQ(LfLines(s));
}

} // namespace vcl::detail
