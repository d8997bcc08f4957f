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
// name in its name box. A relative name or folder is offered in the working
// folder. A folder whose name does not survive the crossing into Qt cannot be
// shown: the dialog shows another folder and says so (Note), and the offered
// name, left as it is there, still names the file in the offered folder.
class OfferedFile {
public:
  explicit OfferedFile(const FileRequest &r);
  // The folder to open in; empty: the dialog's own choice.
  const QString &Folder() const { return shown_; }
  const QString &Name() const { return name_; }
  // False when the offered folder exists but cannot be shown.
  bool FolderShows() const { return folderShows_; }
  // The folder the dialog really shows when it cannot show the offered one.
  void ShownInstead(const QString &folder) { shown_ = folder; }
  // What the dialog says where it cannot show the offered folder; empty else.
  QString Note() const;
  // A name in the dialog's name box as the dialog gives it back when accepted:
  // in the folder it shows, unless the name is a whole path.
  QString InFolder(const QString &name) const;
  // The file that the dialog's answer names, in bytes: the offered name comes
  // back as the bytes offered, in the offered folder while the answer stands
  // in the folder shown in its place. An open dialog for existing files takes
  // the answer as shown when the offered file does not exist.
  std::string Chosen(const QString &answer) const;

private:
  std::string folderBytes_, nameBytes_;
  QString shown_, name_;
  bool folderShows_ = true;
  bool mustExist_ = false;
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
