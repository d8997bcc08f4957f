// Ranksmith's map information window: map kind, version, size, file name and identification
// line of the open scenario; edits its description and terrains.
#pragma once

#include "platform/vcl/vcl.h"
#include "scenario/editor_window.h"

#include <cstdint>
#include <string>

namespace ranksmith {

class Tinfoform : public TEditorWindow {
public:
  explicit Tinfoform(vcl::TComponent *owner);

  vcl::TLabel *maptype;
  vcl::TLabel *l_crc;
  vcl::TLabel *mapversion;
  vcl::TCheckBox *CheckBox1; // "v1.0<>1.3"
  vcl::TCheckBox *CheckBox2; // "v1.33"
  vcl::TCheckBox *CheckBox3; // "v1.3 (maindat.war)"
  vcl::TLabel *war2_ver;
  vcl::TLabel *mapfilename;
  vcl::TLabel *MapSize;
  vcl::TLabel *Label1; // "Description"
  vcl::TEdit *mapdescription;
  vcl::TLabel *Label2; // "Map Terrain"
  vcl::TComboBox *TerrainList;
  vcl::TComboBox *TerrainXlist;

  void FormShow(vcl::TObject *Sender);
  void FormClose(vcl::TObject *Sender, vcl::TCloseAction &Action);

private:
  bool IsStandardMap() const;
};

// Upper-case hex digits of a word: two at least, as many as the value needs.
std::string whex(std::uint16_t Value);
// Two upper-case hex digits of a byte.
std::string bhex(std::uint8_t Value);

extern Tinfoform *infoform;

} // namespace ranksmith
