/*
 * Turns the library's message boxes, input boxes and file dialogs into requests and passes them to
 * the DialogHost held by the global Application, mapping the host's answers back to mr* values,
 * strings or file names. The Qt host builds each box or dialog on demand and runs it modally. For
 * file dialogs, OfferedFile keeps the offered folder and name as raw bytes beside the QStrings
 * that Qt shows. Chosen then turns the dialog's answer back into those exact bytes, so a path that
 * cannot be shown whole still returns as it was offered. TOpenDialog::Execute adds DefaultExt only
 * after the host answers.
 */
#include "platform/vcl/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/vcl/forms.h"
#include "platform/vcl/qt_private.h"
#include "platform/vcl/sysutils.h"

#include <filesystem>

namespace vcl {

using detail::FromQ;
using detail::ToQ;

std::string ButtonText(BoxButton b) {
  switch (b) {
  case BoxButton::OK:
    return "OK";
  case BoxButton::Cancel:
    return "Cancel";
  case BoxButton::Yes:
    return "Yes";
  case BoxButton::No:
    return "No";
  case BoxButton::Abort:
    return "Abort";
  case BoxButton::Retry:
    return "Retry";
  case BoxButton::Ignore:
    return "Ignore";
  case BoxButton::All:
    return "All";
  case BoxButton::Help:
    return "Help";
  }
  // Reached only for a value outside the enum, which gets an empty text.
  return {};
}

// Worked examples: ("map", "*.pud") gives "map.pud"; ("map", ".pud") gives "map.pud"; ("map",
// "*.*") leaves "map", because the extension left after "*." still holds a wildcard; ("map.txt",
// "pud") stays unchanged because the name already has an extension.
std::string ApplyDefaultExt(const std::string &fileName, const std::string &defaultExt) {
  // A pattern such as "*.PUD" names the extension after its "*.".
  std::string ext = defaultExt;
  if (ext.rfind("*.", 0) == 0)
    ext.erase(0, 2);
  if (fileName.empty() || ext.empty() || ext.find_first_of("*?") != std::string::npos ||
      !ExtractFileExt(fileName).empty())
    return fileName;
  return fileName + (ext[0] == '.' ? ext : "." + ext);
}

namespace {

// BoxButton::Help has no modal result and falls to mrNone through the default case.
int ToModalResult(BoxButton b) {
  switch (b) {
  case BoxButton::OK:
    return mrOk;
  case BoxButton::Cancel:
    return mrCancel;
  case BoxButton::Abort:
    return mrAbort;
  case BoxButton::Retry:
    return mrRetry;
  case BoxButton::Ignore:
    return mrIgnore;
  case BoxButton::Yes:
    return mrYes;
  case BoxButton::No:
    return mrNo;
  case BoxButton::All:
    return mrAll;
  default:
    return mrNone;
  }
}

// Box and dialog calls throw EInvalidOperation when no Application exists, whereas MessageBeep
// just does nothing.
DialogHost &Host() {
  if (!Application)
    throw EInvalidOperation("No application");
  return Application->Dialogs();
}

std::string Title() {
  return Application ? Application->Title() : std::string();
}

} // namespace

// The helpContext argument is accepted but not used.
int MessageDlg(const std::string &text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  MessageRequest r;
  r.kind = BoxKind::MessageDlg;
  r.text = text;
  switch (type) {
  case TMsgDlgType::mtWarning:
    r.caption = "Warning";
    r.icon = BoxIcon::Warning;
    break;
  case TMsgDlgType::mtError:
    r.caption = "Error";
    r.icon = BoxIcon::Error;
    break;
  case TMsgDlgType::mtInformation:
    r.caption = "Information";
    r.icon = BoxIcon::Information;
    break;
  case TMsgDlgType::mtConfirmation:
    r.caption = "Confirm";
    r.icon = BoxIcon::Question;
    break;
  case TMsgDlgType::mtCustom:
    r.caption = Title();
    break;
  }
  // Buttons always come out in this fixed order, whatever order the caller's bits are in:
  // mbYesNoCancel gives Yes, No, Cancel.
  const std::pair<TMsgDlgButtons, BoxButton> order[] = {
      {mbYes, BoxButton::Yes},       {mbNo, BoxButton::No},       {mbOK, BoxButton::OK},
      {mbCancel, BoxButton::Cancel}, {mbAbort, BoxButton::Abort}, {mbRetry, BoxButton::Retry},
      {mbIgnore, BoxButton::Ignore}, {mbAll, BoxButton::All},     {mbHelp, BoxButton::Help}};
  for (const auto &[bit, b] : order)
    if (buttons & bit)
      r.buttons.push_back(b);
  // A zero mask still gives a box that can be closed, with a single OK.
  if (r.buttons.empty())
    r.buttons.push_back(BoxButton::OK);
  // The first OK or Yes becomes the default. With none, defaultButton keeps its 0, so
  // mbAbortRetryIgnore defaults to Abort.
  for (std::size_t i = 0; i < r.buttons.size(); ++i)
    if (r.buttons[i] == BoxButton::OK || r.buttons[i] == BoxButton::Yes) {
      r.defaultButton = static_cast<int>(i);
      break;
    }
  return ToModalResult(Host().Message(r));
}

void ShowMessage(const std::string &text) {
  MessageRequest r;
  r.kind = BoxKind::ShowMessage;
  r.caption = Title();
  r.text = text;
  r.buttons = {BoxButton::OK};
  // The button that closed the box is ignored.
  Host().Message(r);
}

bool InputQuery(const std::string &caption, const std::string &prompt, std::string &value) {
  InputRequest r;
  r.caption = caption;
  r.prompt = prompt;
  r.text = value;
  const auto answer = Host().Input(r);
  if (!answer)
    return false;
  // The answer is cut to maxLength bytes (255), even though the Qt edit limits characters.
  value = answer->substr(0, static_cast<std::size_t>(r.maxLength));
  return true;
}

std::string InputBox(const std::string &caption, const std::string &prompt,
                     const std::string &def) {
  std::string v = def;
  // On Cancel the caller gets def back, whatever the user typed.
  return InputQuery(caption, prompt, v) ? v : def;
}

void MessageBeep(unsigned kind) {
  if (Application)
    Application->Dialogs().Beep(kind);
}

TOpenDialog::TOpenDialog(TComponent *owner, const std::string &name) : TComponent(owner, name) {}

// IsSave is what lets TSaveDialog reuse this method in save mode. On Cancel, FileName keeps its
// old value.
bool TOpenDialog::Execute() {
  FileRequest r;
  r.save = IsSave();
  r.title = Title;
  r.filter = Filter;
  r.filterIndex = FilterIndex;
  r.defaultExt = DefaultExt;
  r.initialDir = InitialDir;
  r.fileName = FileName;
  r.options = Options;
  const auto chosen = Host().File(r);
  if (!chosen)
    return false;
  // The host returns the name without DefaultExt. It is added here, so every host gets the same
  // treatment.
  FileName = ApplyDefaultExt(*chosen, DefaultExt);
  return true;
}

// ---- What a dialog offers -----------------------------------------------------------

namespace {

// With either part empty, the parts are simply concatenated; otherwise exactly one '/' separates
// them.
std::string Joined(const std::string &folder, const std::string &name) {
  if (folder.empty() || name.empty())
    return folder + name;
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

QString Joined(const QString &folder, const QString &name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

// Only an open dialog with ofFileMustExist checks existence. In a save dialog the name need not
// exist.
detail::OfferedFile::OfferedFile(const FileRequest &r)
    : mustExist_(!r.save && (r.options & ofFileMustExist)) {
  // Example: fileName "maps/x.pud" with no initialDir gives name "x.pud" and folder "maps".
  // "/x.pud" keeps "/" as its folder instead of an empty string.
  const std::size_t slash = r.fileName.rfind('/');
  nameBytes_ = slash == std::string::npos ? r.fileName : r.fileName.substr(slash + 1);
  if (!r.initialDir.empty())
    folderBytes_ = r.initialDir;
  else if (slash != std::string::npos)
    folderBytes_ = r.fileName.substr(0, slash == 0 ? 1 : slash);
  // A relative folder is anchored at the current directory. An empty folder with a name becomes
  // the current directory itself, and nothing offered stays empty.
  if (!folderBytes_.starts_with('/') && !(folderBytes_.empty() && nameBytes_.empty()))
    folderBytes_ = Joined(std::filesystem::current_path().string(), folderBytes_);
  name_ = ToQPath(nameBytes_);
  shown_ = ToQPath(folderBytes_);
  std::error_code ec;
  // The folder counts as showable when its bytes survive the round trip to QString and back. A
  // path that is not a directory also counts, since there is nothing to browse. Errors from
  // is_directory are swallowed into ec.
  folderShows_ =
      FromQPath(shown_) == folderBytes_ || !std::filesystem::is_directory(folderBytes_, ec);
  if (!folderShows_)
    shown_ = QDir::currentPath();
}

// Returns an empty note when the folder shows. Otherwise the text depends on whether a name was
// offered, because only then does Chosen map an answer back into the hidden folder.
QString detail::OfferedFile::Note() const {
  if (folderShows_)
    return {};
  const QString folder = ToQShown(folderBytes_);
  return name_.isEmpty()
             ? QStringLiteral("The offered folder cannot be shown here: %1\n"
                              "A name typed here is taken in the folder shown.")
                   .arg(folder)
             : QStringLiteral("The offered folder cannot be shown here: %1\n"
                              "The offered name, left as it is, names the file in that folder; "
                              "any other name is taken as shown.")
                   .arg(folder);
}

QString detail::OfferedFile::InFolder(const QString &name) const {
  // Absolute names, and any name when no folder is shown, pass through unchanged. An empty name
  // yields the folder itself.
  if (shown_.isEmpty() || name.startsWith(QLatin1Char('/')))
    return name;
  return name.isEmpty() ? shown_ : Joined(shown_, name);
}

// A name whose bytes are not valid in the file system's encoding shows with
// replacement characters: while the answer still holds it as shown, it is the
// offered name. Everything else crosses in the file system's encoding.
std::string detail::OfferedFile::Chosen(const QString &answer) const {
  // With no '/', slash is -1: the whole answer is then compared as the name, and the folder part
  // is empty.
  const qsizetype slash = answer.lastIndexOf(QLatin1Char('/'));
  // Only an answer that still ends in the offered name, as shown, is mapped back to the offered
  // bytes. Anything the user typed or picked is converted as it stands.
  if (name_.isEmpty() || answer.mid(slash + 1) != name_)
    return FromQPath(answer);
  std::string chosen;
  // Answering in the shown folder, when the offered folder could not be shown, means the offered
  // folder. cleanPath makes "/a/" and "/a" compare equal.
  if (!folderShows_ && QDir::cleanPath(answer.left(slash + 1)) == QDir::cleanPath(shown_))
    chosen = Joined(folderBytes_, nameBytes_);
  else
    chosen = FromQPath(answer.left(slash + 1)) + nameBytes_;
  // If the rebuilt path must exist but does not, the plain conversion of the answer is returned
  // instead.
  return mustExist_ && !FileExists(chosen) ? FromQPath(answer) : chosen;
}

// ---- The real dialogs -------------------------------------------------------------

namespace {

QMessageBox::StandardButton ToStandard(BoxButton b) {
  switch (b) {
  case BoxButton::OK:
    return QMessageBox::Ok;
  case BoxButton::Cancel:
    return QMessageBox::Cancel;
  case BoxButton::Yes:
    return QMessageBox::Yes;
  case BoxButton::No:
    return QMessageBox::No;
  case BoxButton::Abort:
    return QMessageBox::Abort;
  case BoxButton::Retry:
    return QMessageBox::Retry;
  case BoxButton::Ignore:
    return QMessageBox::Ignore;
  case BoxButton::All:
    // There is no plain "All" standard button, so All uses YesToAll.
    return QMessageBox::YesToAll;
  case BoxButton::Help:
    return QMessageBox::Help;
  }
  return QMessageBox::Ok;
}

// Example: "*.pud;*.PUD" becomes "*.pud *.PUD". simplified also trims the ends and collapses runs
// of spaces.
QString SpacedPatterns(QString patterns) {
  patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
  return patterns.simplified();
}

// True when the description already ends with its patterns in brackets.
bool NamesItsPatterns(const QString &desc, const QString &patterns) {
  const qsizetype open = desc.lastIndexOf(QLatin1Char('('));
  if (open < 0 || !desc.endsWith(QLatin1Char(')')))
    return false;
  // The text between the last '(' and the final ')' is compared case-insensitively. "Maps (*.PUD)"
  // already names "*.pud".
  return SpacedPatterns(desc.mid(open + 1, desc.size() - open - 2))
             .compare(patterns, Qt::CaseInsensitive) == 0;
}

// "desc|pattern|..." as Qt's "desc (pattern);;...": the patterns are added
// only when the description does not show them already.
QString QtFilter(const std::string &filter) {
  QStringList parts = ToQ(filter).split(QLatin1Char('|'));
  QStringList out;
  // Parts are read in description/pattern pairs, and a trailing unpaired description is dropped.
  // "Maps|*.pud;*.PUD|All|*.*" becomes "Maps (*.pud *.PUD);;All (*.*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = SpacedPatterns(parts[i + 1]);
    out << (NamesItsPatterns(parts[i], patterns)
                ? parts[i]
                : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return out.join(QStringLiteral(";;"));
}

// Title bars cut a title that does not fit down to "...", and a box with a
// short text is narrow: keep room for the title beside the icon and buttons
// of the title bar.
constexpr int TitleBarControls = 120;

void MakeRoomForTitle(QMessageBox &box) {
  QFont bold = box.font();
  bold.setBold(true);
  // The title is measured in the box's font made bold, plus the fixed allowance for title-bar
  // controls.
  const int wanted = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + TitleBarControls;
  if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
    grid->addItem(new QSpacerItem(wanted, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

// Qt's file dialog, which looks for an existing file under the name it
// shows: a name that does not show whole is looked for under its own bytes.
class FileDialog : public QFileDialog {
public:
  FileDialog(const detail::OfferedFile &offered, const QString &title)
      : QFileDialog(nullptr, title), offered_(offered) {}
  // What the dialog offers, the one copy its answers are read against.
  detail::OfferedFile &Offered() { return offered_; }
  void accept() override {
    const QStringList files = selectedFiles();
    // QFileDialog's own check would look for the shown name. When Chosen maps the answer to other
    // bytes that do exist, accepting through QDialog skips that check.
    if (fileMode() == ExistingFile && files.size() == 1) {
      const std::string chosen = offered_.Chosen(files.first());
      if (chosen != detail::FromQPath(files.first()) && FileExists(chosen)) {
        QDialog::accept();
        return;
      }
    }
    QFileDialog::accept();
  }

private:
  detail::OfferedFile offered_;
};

// A line of text under the dialog's own controls.
void AddNote(QFileDialog &dlg, const QString &text) {
  auto *grid = qobject_cast<QGridLayout *>(dlg.layout());
  // A dialog whose layout is not a QGridLayout gets no note.
  if (!grid)
    return;
  auto *note = new QLabel(text, &dlg);
  note->setObjectName(QStringLiteral("offeredFolderNote"));
  note->setWordWrap(true);
  grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
}

class QtDialogHost : public DialogHost {
public:
  BoxButton Message(const MessageRequest &r) override {
    QMessageBox box;
    box.setWindowTitle(detail::ToQShown(r.caption));
    box.setText(detail::ToQShown(detail::LfLines(r.text)));
    switch (r.icon) {
    case BoxIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case BoxIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case BoxIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case BoxIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case BoxIcon::None:
      break;
    }
    for (BoxButton b : r.buttons)
      box.addButton(ToStandard(b));
    // An out-of-range index leaves the choice of default to Qt.
    if (r.defaultButton >= 0 && r.defaultButton < static_cast<int>(r.buttons.size()))
      box.setDefaultButton(ToStandard(r.buttons[static_cast<std::size_t>(r.defaultButton)]));
    MakeRoomForTitle(box);
    const int result = box.exec();
    // exec returns the standard button pressed, which is mapped back through the same ToStandard
    // table.
    for (BoxButton b : r.buttons)
      if (result == ToStandard(b))
        return b;
    // If no listed button matches, the last button is returned, or OK when the list is empty.
    return r.buttons.empty() ? BoxButton::OK : r.buttons.back();
  }

  std::optional<std::string> File(const FileRequest &r) override {
    // Deleted once the program next waits for input: what the answer leads to (an overwrite
    // question) comes at once, not after the dialog and its folder listing have wound down.
    auto *dialog = new FileDialog(detail::OfferedFile(r), detail::ToQShown(r.title));
    FileDialog &dlg = *dialog;
    detail::OfferedFile &offered = dlg.Offered();
    // Set before anything else, so the later calls and the note apply to Qt's own dialog.
    if (!offered.FolderShows())
      dlg.setOption(QFileDialog::DontUseNativeDialog); // Qt's own, which can show the note
    if (!offered.Folder().isEmpty())
      dlg.setDirectory(offered.Folder());
    if (!offered.FolderShows()) {
      // The dialog is given the folder it actually opened in, so that Chosen can recognise answers
      // given in that folder.
      offered.ShownInstead(dlg.directory().absolutePath());
      AddNote(dlg, offered.Note());
    }
    // Selected after setDirectory, so a relative name is taken in that folder.
    if (!offered.Name().isEmpty())
      dlg.selectFile(offered.Name());
    const QString filter = QtFilter(r.filter);
    if (!filter.isEmpty()) {
      dlg.setNameFilter(filter);
      const QStringList filters = filter.split(QStringLiteral(";;"));
      // filterIndex counts from 1. A value out of range leaves the dialog's first filter selected.
      if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
        dlg.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (r.save) {
      dlg.setAcceptMode(QFileDialog::AcceptSave);
      dlg.setFileMode(QFileDialog::AnyFile);
      // The overwrite question appears only with ofOverwritePrompt.
      if (!(r.options & ofOverwritePrompt))
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
      // An open dialog insists on an existing file only with ofFileMustExist. It then relies on
      // FileDialog::accept for names that do not show whole.
      dlg.setFileMode((r.options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    }
    const bool accepted = dlg.exec() == QDialog::Accepted;
    const QStringList files = dlg.selectedFiles();
    std::optional<std::string> chosen;
    // The selection is read on both outcomes but used only after an accept, and it is passed
    // through Chosen to recover the offered bytes.
    if (accepted && !files.isEmpty())
      chosen = offered.Chosen(files.first());
    dialog->deleteLater();
    return chosen;
  }

  std::optional<std::string> Input(const InputRequest &r) override {
    QDialog dlg;
    dlg.setWindowTitle(detail::ToQShown(r.caption));
    // Parented to dlg, the layout gives the label, edit and buttons to the dialog, which deletes
    // them when it goes out of scope.
    auto *layout = new QVBoxLayout(&dlg);
    layout->addWidget(new QLabel(detail::ToQShown(r.prompt)));
    auto *edit = new QLineEdit(ToQ(r.text));
    // This limit counts characters. InputQuery still cuts the returned bytes to the same number.
    edit->setMaxLength(r.maxLength);
    edit->selectAll(); // typing replaces the offered text, as in the class library
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
      return std::nullopt;
    return FromQ(edit->text());
  }

  // The kind is ignored: every MessageBeep gives the same system beep.
  void Beep(unsigned) override { QApplication::beep(); }
};

} // namespace

// Each call makes a new, independent host, since the host keeps no state between requests.
std::unique_ptr<DialogHost> MakeQtDialogHost() {
  return std::make_unique<QtDialogHost>();
}

} // namespace vcl
