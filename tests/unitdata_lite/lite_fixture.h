// Shared set-up of Statwright Lite's suites: a private runtime folder for the
// host's socket, a test host whose unit data every box can show, and the
// program's three forms created as the program creates them.
#pragma once

#include "platform/vcl/testing/scripted_user.h"
#include "scenario/unit_data.h"
#include "sprite/sizer.h"
#include "tools/testhost/test_host.h"
#include "unitdata_lite/TheAboutBoxLite.h"
#include "unitdata_lite/mainform.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using gfxconv::SizeForm;
using gfxconv::TSizeForm;

namespace lite_test {

using statwright_lite::TfrmMain;
using war2::UnitField;

// A short fresh folder as XDG_RUNTIME_DIR (socket paths have a length limit).
class RuntimeFolder {
public:
  RuntimeFolder() {
    char pattern[] = "/tmp/swl-XXXXXX";
    path_ = ::mkdtemp(pattern);
    ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~RuntimeFolder() {
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string &path() const { return path_; }

private:
  std::string path_;
};

// Gives every unit type values that its boxes accept, byte check boxes 0 or 1
// and list positions inside their lists, so that showing a unit stores
// nothing new. Flags, CanTarget and everything outside the tables keep the
// host's random bytes.
inline void makeShowable(TPlugInRecord &record) {
  war2::TUnitData ud(record.UnitData);
  for (unsigned u = 0; u < war2::UnitTypeCount; ++u) {
    ud.set(UnitField::SightRange, u, 1 + u % 9);
    ud.set(UnitField::HitPoints, u, 100 + 7 * u);
    ud.set(UnitField::HasMagic, u, u % 2);
    ud.set(UnitField::BuildTime, u, u);
    ud.set(UnitField::GoldCost, u, 40 + u);
    ud.set(UnitField::LumberCost, u, u);
    ud.set(UnitField::OilCost, u, 2 * u);
    ud.set(UnitField::TileSizeWidth, u, 1 + u % 4);
    ud.set(UnitField::TileSizeHeight, u, 1 + u % 3);
    ud.set(UnitField::BoxSizeWidth, u, 20 + u);
    ud.set(UnitField::BoxSizeHeight, u, 30 + u);
    ud.set(UnitField::AttackRange, u, u % 10);
    ud.set(UnitField::ComputerReactRange, u, 3 + u % 5);
    ud.set(UnitField::HumanReactRange, u, 2 + u % 6);
    ud.set(UnitField::Armor, u, u % 20);
    ud.set(UnitField::Selectable, u, (u + 1) % 2);
    ud.set(UnitField::BasicDamage, u, 9 + u % 4);
    ud.set(UnitField::PiercingDamage, u, 3 + u % 7);
    ud.set(UnitField::WeaponsUpgradable, u, u % 3 == 0);
    ud.set(UnitField::ArmorUpgradable, u, u % 4 == 0);
    ud.set(UnitField::Missile, u, u % 30);
    ud.set(UnitField::UnitType, u, u % 3);
    ud.set(UnitField::DecayRate, u, u % 6);
    ud.set(UnitField::AnnoyFactor, u, u);
    if (u < war2::RightButtonUnitCount)
      ud.set(UnitField::RightButtonAction, u, 1 + u % 6);
    ud.set(UnitField::ScoreValue, u, 50 + 3 * u);
  }
}

class LiteTest : public vcl::testing::FormTest {
protected:
  LiteTest() { useHost({}); }
  ~LiteTest() override { ::unsetenv("TESSERA_MAPPING_NAME"); }

  // Replaces the test host by one with these options, its units showable.
  void useHost(const testhost::HostOptions &options) {
    hostPtr.reset();
    hostPtr = std::make_unique<testhost::TestHost>(options);
    TPlugInRecord r = hostRecord();
    makeShowable(r);
    setHostRecord(r);
  }

  // A fresh application (its forms destroyed first), answered by the same script.
  void restartApplication() {
    app_.reset();
    app_ = std::make_unique<vcl::TApplication>();
    vcl::Application->SetDialogHost(&user);
    vcl::Application->Activation().FollowWindowSystem(false);
  }

  TPlugInRecord hostRecord() const { return readPlugInRecord(host().layout().MapRecord()); }
  void setHostRecord(const TPlugInRecord &r) { writePlugInRecord(r, host().layout().MapRecord()); }
  void setHostUnit(UnitField f, unsigned unit, std::uint32_t value) {
    TPlugInRecord r = hostRecord();
    war2::TUnitData(r.UnitData).set(f, unit, value);
    setHostRecord(r);
  }

  // Creates the three forms with this command line (after the program's
  // name), as the program does, and shows the main window.
  TfrmMain *start(const std::vector<std::string> &args = {"-TesseraPlugIn"}) {
    createForms(args);
    statwright_lite::frmMain->Show();
    return statwright_lite::frmMain;
  }
  // Without useHostMapping the mapping name is left as the test set it.
  void createForms(const std::vector<std::string> &args, bool useHostMapping = true) {
    if (useHostMapping)
      host().useMappingName();
    std::vector<std::string> line{"StatwrightLite"};
    line.insert(line.end(), args.begin(), args.end());
    vcl::Application->SetCommandLine(line);
    vcl::Application->SetTitle("Statwright Lite - Tessera Plugin");
    vcl::Application->CreateForm(statwright_lite::frmMain);
    vcl::Application->CreateForm(SizeForm);
    vcl::Application->CreateForm(statwright_lite::frmAbout);
  }

  // The host's view of the unit data.
  bool hostFlag(unsigned unit, unsigned bit) const {
    TPlugInRecord r = hostRecord();
    return war2::TUnitData(r.UnitData).flag(unit, bit);
  }
  std::uint32_t hostStored(UnitField f, unsigned unit) const {
    TPlugInRecord r = hostRecord();
    return war2::TUnitData(r.UnitData).get(f, unit);
  }

  static std::uint32_t stored(UnitField f, unsigned unit) {
    return war2::TUnitData(statwright_lite::Link->MapData.UnitData).get(f, unit);
  }
  static std::uint32_t stored(UnitField f) {
    return stored(f, static_cast<unsigned>(statwright_lite::frmMain->CurrentUnit));
  }

  // Selects the box's whole text and types over it key by key.
  void retype(vcl::TEdit *e, const std::string &text) {
    e->SelectAll();
    user.Type(e, text);
  }
  void pick(unsigned unit) {
    user.Select(statwright_lite::frmMain->UnitList, static_cast<int>(unit));
  }
  // Texts of the recorded boxes, in order.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto &b : user.Boxes())
      texts.push_back(b.text);
    return texts;
  }

  RuntimeFolder runtime;
  std::unique_ptr<testhost::TestHost> hostPtr;
  testhost::TestHost &host() const { return *hostPtr; }
};

} // namespace lite_test
