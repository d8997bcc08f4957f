// The file commands of the main window: Open, Save, the Save As items and Close.
#include "unitdata/TheMainForm.h"

#include "common/file_io.h"
#include "platform/registry/registry.h"
#include "unitdata/scenario_tables.h"
#include "unitdata/unit_part_file.h"

#include <filesystem>

#include <unistd.h>

using namespace vcl;
using statwright::UnitFileError;

namespace statwright {

namespace {

constexpr const char *NoFileCaption = "Warcraft II Scenario File Statwright";
// Shown after the success text of a save of tables from a default-data section into a scenario
// that keeps its use-default word.
constexpr const char *DefaultDataNotice =
    "This map uses the game's own unit data, so the game ignores the saved unit tables until "
    "the map's use-default setting is cleared (in Ranksmith: Options > Map use maindat.war "
    "data).";
constexpr const char *FormatQuestion =
    "Do you wish to save the Unit Data in UDTA format, ready for importing into MAINDAT, or as "
    "UDT, a format used by Statwright?  Press 'No' for Warcraft 2 format.";

enum class Ext { Pud, Udt, Un, Other };

Ext ExtOf(const std::string &name) {
  const std::string ext = ExtractFileExt(name);
  if (SameText(ext, ".pud"))
    return Ext::Pud;
  if (SameText(ext, ".udt"))
    return Ext::Udt;
  if (SameText(ext, ".un"))
    return Ext::Un;
  return Ext::Other;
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

bool WriteFile(const std::string &name, std::span<const std::uint8_t> bytes) {
  return fileio::writeAllReplacing(name, bytes);
}

// Replaces the tables of the scenario `name` at offset and gives the use-default word it holds
// then; nullopt when the file cannot be read, has no room for them there, or cannot be written.
std::optional<std::uint16_t> WriteScenario(const std::string &name, std::size_t offset,
                                           const statwright::UnitTableBytes &tables,
                                           bool fromDefaultData) {
  auto file = fileio::readAll(name);
  if (!file)
    return std::nullopt;
  std::uint16_t word = 0;
  try {
    word = statwright::writeScenarioTables(*file, offset, tables, fromDefaultData, "");
  } catch (const UnitFileError &) {
    return std::nullopt;
  }
  if (!WriteFile(name, *file))
    return std::nullopt;
  return word;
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
  return WriteScenario(LoadedFileName, static_cast<std::size_t>(UdtaOffset), UnitTables,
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
  ReleaseFile();
  if (!CanOpenForUpdate(name)) {
    OpenFile = -1;
    return;
  }
  HoldFile();
  const auto file = fileio::readAll(name);
  const Ext ext = ExtOf(name);
  if (!file || ext == Ext::Other) {
    ReleaseFile();
    return;
  }
  try {
    switch (ext) {
    case Ext::Pud: {
      UdtaOffset = static_cast<std::int32_t>(statwright::scenarioTablesOffset(*file));
      UnitTables = statwright::readScenarioTables(*file, static_cast<std::size_t>(UdtaOffset),
                                                  "Error loading File!");
      DefaultDataSource =
          statwright::defaultDataTables(*file, static_cast<std::size_t>(UdtaOffset));
      FileKind = 1;
      LoadedFileName = name;
      SetFileCaption("PUD");
      return; // the scenario stays held for Save
    }
    case Ext::Udt: {
      const statwright::UdtContent content = statwright::readUdt(*file);
      UdtHeader = content.header;
      UnitTables = content.tables;
      DefaultDataSource = false; // a unit-data file holds no use-default word
      break;
    }
    default:
      UnitTables = statwright::readUnitPartTables(*file);
      DefaultDataSource = statwright::defaultDataTables(*file, statwright::UnitPartTablesOffset);
      break;
    }
    ReleaseFile();
    FileKind = 2;
    LoadedFileName = name;
    SetFileCaption(ext == Ext::Udt ? "UDT" : "UN");
  } catch (const UnitFileError &e) {
    ReleaseFile();
    ShowMessage(e.what());
  }
}

void TfrmMain::Save2Click(TObject *) {
  if (OpenFile == 0) {
    MessageDlg("Error!  No file loaded!  You must load a file before you can save.",
               TMsgDlgType::mtWarning, mbOK);
    return;
  }
  if (FileKind == 1) {
    if (openFileIsOpen_) {
      const auto word = SaveOpenScenario();
      ShowMessage(word ? "Updated PUD UDTA succesfully saved!"
                       : "An error occurred while writing data to this PUD!");
      NoticeDefaultData(word);
    }
    return;
  }
  if (FileKind != 2)
    return;
  ReleaseFile();
  std::vector<std::uint8_t> bytes;
  if (ExtOf(LoadedFileName) == Ext::Un) {
    // A part file stays a part file: its tables are replaced, anything around them is kept.
    bytes = fileio::readAll(LoadedFileName).value_or(std::vector<std::uint8_t>{});
    if (bytes.size() < statwright::UnitPartSize)
      bytes = statwright::unitPartBytes(UnitTables, DefaultDataSource);
    else
      statwright::putUnitPartTables(bytes, UnitTables);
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
  if (ExtOf(name) != Ext::Pud) {
    ShowMessage("Not a pud!");
    return;
  }
  if (!CanOpenForUpdate(name))
    return;
  const auto file = fileio::readAll(name);
  const std::size_t offset = file ? statwright::scenarioTablesOffset(*file) : 0;
  const auto word =
      file ? WriteScenario(name, offset, UnitTables, DefaultDataSource) : std::nullopt;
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
  if (!SaveDialog1->Execute())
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

void TfrmMain::SavetoUN1Click(TObject *) {
  if (!OpenDialog1->Execute())
    return;
  const std::string name = OpenDialog1->FileName;
  auto file =
      FileExists(name) && ::access(name.c_str(), W_OK) == 0 ? fileio::readAll(name) : std::nullopt;
  if (file) {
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
