// The file commands of the main window: Open, Save, the Save As items and Close.
#include "unitdata/TheMainForm.h"

#include "common/file_io.h"
#include "platform/registry/registry.h"
#include "unitdata/unit_data_files.h"
#include "unitdata/unit_part_file.h"

#include <filesystem>

#include <unistd.h>

using namespace vcl;
using statwright::UnitFileError;

namespace statwright {

namespace {

constexpr const char *NoFileCaption = "Warcraft II Scenario File Statwright";
// Shown after the success text of a save of tables from a default-data source into a scenario
// that keeps its use-default word.
constexpr const char *DefaultDataNotice =
    "This map uses the game's own unit data, so the game ignores the saved unit tables. The game "
    "uses a map's own tables only when they hold a full set of unit data. To give this map a "
    "full set, use Save to PUD from a file that holds one, or Ranksmith's Options > Restore "
    "default unit (Shift+F6) with a Ranksmith.DAT of your own. Either step also clears the "
    "map's use-default setting.";
constexpr const char *FormatQuestion =
    "Do you wish to save the Unit Data in UDTA format, ready for importing into MAINDAT, or as "
    "UDT, a format used by Statwright?  Press 'No' for Warcraft 2 format.";

constexpr const char *NoFileLoaded =
    "Error!  No file loaded!  You must load a file before you can save.";
// The unit part entry of OpenDialog1's filter, and the extension of unit parts.
constexpr int UnitPartFilter = 3;
constexpr const char *UnitPartExt = ".un";

// The kind of file the name's extension names, in any letter case.
std::optional<UnitFileKind> KindOf(const std::string &name) {
  const std::string ext = ExtractFileExt(name);
  if (SameText(ext, ".pud"))
    return UnitFileKind::Scenario;
  if (SameText(ext, ".udt"))
    return UnitFileKind::UnitData;
  if (SameText(ext, ".un"))
    return UnitFileKind::UnitPart;
  return std::nullopt;
}

// What opening a file for reading and writing needs.
bool CanOpenForUpdate(const std::string &name) {
  return FileExists(name) && ::access(name.c_str(), R_OK | W_OK) == 0;
}

// What creating a file needs: a file already there must be a regular file the user may write,
// a new one a folder the user may write.
bool CanCreate(const std::string &name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (name.empty())
    return false;
  if (const fs::file_status st = fs::status(name, ec); fs::exists(st))
    return fs::is_regular_file(st) && ::access(name.c_str(), W_OK) == 0;
  const fs::path parent = fs::path(name).parent_path();
  return ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

// Runs the dialog on a filter entry and a default extension of the command's own, and gives
// the dialog back its settings for the other commands.
bool ExecuteFor(TOpenDialog &dialog, int filterIndex, const std::string &defaultExt) {
  const int oldIndex = dialog.FilterIndex;
  const std::string oldExt = dialog.DefaultExt;
  dialog.FilterIndex = filterIndex;
  dialog.DefaultExt = defaultExt;
  const bool chosen = dialog.Execute();
  dialog.FilterIndex = oldIndex;
  dialog.DefaultExt = oldExt;
  return chosen;
}

bool WriteFile(const std::string &name, std::span<const std::uint8_t> bytes) {
  return fileio::writeAllReplacing(name, bytes);
}

} // namespace

void TfrmMain::HoldFile() {
  OpenFile = nextHandle_++;
  openFileIsOpen_ = true;
}

void TfrmMain::SetFileCaption(const std::string &kind) {
  SetCaption(std::string(NoFileCaption) + " - " + ExtractFileName(LoadedFileName) + " - [" + kind +
             "]");
}

std::optional<std::uint16_t> TfrmMain::SaveOpenScenario() {
  return saveScenarioTables(LoadedFileName, static_cast<std::size_t>(UdtaOffset), UnitTables,
                            DefaultDataSource);
}

void TfrmMain::NoticeDefaultData(std::optional<std::uint16_t> word) {
  if (DefaultDataSource && word && *word != 0)
    MessageDlg(DefaultDataNotice, TMsgDlgType::mtInformation, mbOK);
}

void TfrmMain::Open1Click(TObject *) {
  if (OpenFile != 0 && OpenFile != -1 &&
      MessageDlg("Do you wish to save changes?", TMsgDlgType::mtConfirmation, mbYes | mbNo) ==
          mrYes &&
      FileKind == 1 && openFileIsOpen_) {
    const auto word = SaveOpenScenario();
    ShowMessage(word ? "Save Succesful!" : "Error saving file!");
    NoticeDefaultData(word);
  }

  OpenDialog1->InitialDir = War2Dir;
  if (!OpenDialog1->Execute())
    return;
  const std::string name = OpenDialog1->FileName;
  // Save cannot write a scenario once it is let go: the caption stops naming it at once, and
  // names a file again only when this Open loads one.
  if (FileKind == 1 && openFileIsOpen_)
    SetCaption(NoFileCaption);
  ReleaseFile();
  if (!CanOpenForUpdate(name)) {
    OpenFile = -1;
    return;
  }
  HoldFile();
  const std::optional<UnitFileKind> kind = KindOf(name);
  if (!kind) {
    ReleaseFile();
    return;
  }
  LoadedUnitFile loaded;
  try {
    loaded = loadUnitFile(name, *kind);
  } catch (const fileio::EReadError &e) {
    ReleaseFile();
    if (e.kind == fileio::EReadError::Kind::TooLarge)
      ShowMessage(TooLargeMessage);
    return;
  } catch (const UnitFileError &e) {
    ReleaseFile();
    ShowMessage(e.what());
    return;
  }
  UnitTables = loaded.tables;
  // The fields go on showing the tables before: no entry of the list may look chosen, and
  // what is typed into them reaches no unit of the new tables.
  UnitList->SetItemIndex(-1);
  CurrentUnit = 0;
  DefaultDataSource = loaded.defaultData;
  LoadedFileName = name;
  if (*kind == UnitFileKind::Scenario) {
    UdtaOffset = static_cast<std::int32_t>(loaded.tablesOffset);
    FileKind = 1;
    SetFileCaption("PUD");
    return; // the scenario stays held for Save
  }
  if (*kind == UnitFileKind::UnitData)
    UdtHeader = loaded.header;
  ReleaseFile();
  FileKind = 2;
  SetFileCaption(*kind == UnitFileKind::UnitData ? "UDT" : "UN");
}

void TfrmMain::Save2Click(TObject *) {
  if (OpenFile == 0) {
    MessageDlg(NoFileLoaded, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (FileKind == 1) {
    // A scenario no longer held (after Close, or an Open that let it go) cannot be written.
    const auto word = openFileIsOpen_ ? SaveOpenScenario() : std::nullopt;
    ShowMessage(word ? "Updated PUD UDTA succesfully saved!"
                     : "An error occurred while writing data to this PUD!");
    NoticeDefaultData(word);
    return;
  }
  if (FileKind != 2)
    return;
  ReleaseFile();
  std::vector<std::uint8_t> bytes;
  if (KindOf(LoadedFileName) == UnitFileKind::UnitPart) {
    bytes = savedUnitPart(LoadedFileName, UnitTables, DefaultDataSource);
  } else if (MessageDlg(FormatQuestion, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
    statwright::TUdtHeader header = UdtHeader;
    if (!header.Signed()) {
      header = {};
      header.SetSignature();
    }
    bytes = statwright::headedUdtBytes(header, UnitTables);
  } else {
    bytes = statwright::plainUdtBytes(UnitTables);
  }
  if (!WriteFile(LoadedFileName, bytes)) {
    OpenFile = -1;
    ShowMessage("An error occurred while updating this UDT File's UDTA!");
    return;
  }
  HoldFile();
  ShowMessage("Updated UDT UDTA succesfully saved!");
}

void TfrmMain::SavetoPUD1Click(TObject *) {
  if (OpenFile == 0) {
    MessageDlg("Error!  No file loaded!  You must load a file before you can save to a PUD.",
               TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (!OpenDialog1->Execute())
    return;
  const std::string name = OpenDialog1->FileName;
  if (KindOf(name) != UnitFileKind::Scenario) {
    ShowMessage("Not a pud!");
    return;
  }
  if (!CanOpenForUpdate(name))
    return;
  const auto word = saveScenarioTables(name, std::nullopt, UnitTables, DefaultDataSource);
  if (word)
    MessageDlg("Succesfully updated " + ExtractFileName(name) + "'s UDTA",
               TMsgDlgType::mtInformation, mbOK);
  else
    MessageDlg("An error occured while updating this PUD's UDTA!", TMsgDlgType::mtWarning, mbOK);
  NoticeDefaultData(word);
}

void TfrmMain::SaveasUDT1Click(TObject *) {
  if (OpenFile == 0) {
    MessageDlg("You do not currently have a file open!  you must open a file before you can "
               "save Unit Data!",
               TMsgDlgType::mtError, mbOK);
    return;
  }
  SaveDialog1->InitialDir = War2Dir;
  if (!SaveDialog1->Execute())
    return;
  const std::string name = SaveDialog1->FileName;
  if (!CanCreate(name)) {
    MessageDlg("Error Creating File!  Save Unsuccesful.", TMsgDlgType::mtError, mbOK);
    return;
  }
  std::vector<std::uint8_t> bytes;
  if (MessageDlg(FormatQuestion, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
    if (!UdtHeader.Signed())
      UdtHeader = {}; // no header yet: table bytes must not become its texts
    UdtHeader.SetSignature();
    std::string author = Author;
    if (!InputQuery("UDT Save...", "Enter Your Name", author))
      return;
    UdtHeader.SetAuthor(author.substr(0, 20));
    platform::TRegistry reg;
    if (reg.OpenKey("\\Software\\Statwright", false))
      reg.WriteString("Author", author.substr(0, 20));
    std::string description = " ";
    if (!InputQuery("UDT Save...", "Enter a description.", description))
      return;
    UdtHeader.SetDescription(description);
    bytes = statwright::headedUdtBytes(UdtHeader, UnitTables);
  } else {
    bytes = statwright::plainUdtBytes(UnitTables);
  }
  if (WriteFile(name, bytes))
    MessageDlg("UDTA data succesfully saved to " + name, TMsgDlgType::mtInformation, mbOK);
  else
    MessageDlg("Error saving data to file!", TMsgDlgType::mtWarning, mbOK);
}

void TfrmMain::SaveasUN1Click(TObject *) {
  if (!ExecuteFor(*SaveDialog1, SaveDialog1->FilterIndex, UnitPartExt))
    return;
  const std::string name = SaveDialog1->FileName;
  if (!CanCreate(name)) {
    MessageDlg("There was an error creating the file " + name + "!  Save Unsuccesful!",
               TMsgDlgType::mtError, mbOK);
    return;
  }
  if (WriteFile(name, statwright::unitPartBytes(UnitTables, DefaultDataSource)))
    MessageDlg("Save Succesful!", TMsgDlgType::mtInformation, mbOK);
  else
    MessageDlg("There was an error while saving data to the file!  Save unsuccesful",
               TMsgDlgType::mtError, mbOK);
}

// Writes into an existing unit part only: a scenario or a unit-data file picked here would
// lose its bytes 10 to 5703, headers included.
void TfrmMain::SavetoUN1Click(TObject *) {
  if (OpenFile == 0) {
    MessageDlg(NoFileLoaded, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (!ExecuteFor(*OpenDialog1, UnitPartFilter, UnitPartExt))
    return;
  const std::string name = OpenDialog1->FileName;
  auto file = FileExists(name) && ::access(name.c_str(), W_OK) == 0
                  ? fileio::readAll(name, statwright::UnitFileSizeLimit)
                  : std::nullopt;
  if (file && statwright::takesUnitPartTables(*file)) {
    statwright::putUnitPartTables(*file, UnitTables);
    if (WriteFile(name, *file)) {
      MessageDlg("Save Succesful!", TMsgDlgType::mtInformation, mbOK);
      return;
    }
  }
  MessageDlg("There was an error saving to this UN file.  Save Unsuccsesful!", TMsgDlgType::mtError,
             mbOK);
}

void TfrmMain::Close1Click(TObject *) {
  ReleaseFile();
  SetCaption(NoFileCaption);
  OpenFile = -1;
}

} // namespace statwright
