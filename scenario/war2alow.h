// The spell allowance window: SpellsAtStart and SpellsAllowed, one spell of
// one player slot at a time.
#pragma once

#include "scenario/allowance_form.h"

#include <cstdint>

namespace ranksmith {

class TAllowForm : public TEditorWindow {
public:
  explicit TAllowForm(vcl::TComponent *owner);

  vcl::TLabel *Label1;
  vcl::TButton *b_def;
  vcl::TComboBox *PlayerList;
  vcl::TListBox *SpellList;
  vcl::TCheckBox *sp_allowed;
  vcl::TButton *b_all1, *b_none1;
  vcl::TCheckBox *sp_start;
  vcl::TButton *b_all2, *b_none2;

  // List position of the spell whose bits the boxes show.
  std::int32_t CurrentSpell = 0;

  void FormCreate(vcl::TObject *Sender);
  void FormShow(vcl::TObject *Sender);
  void FormActivate(vcl::TObject *Sender);
  void FormClose(vcl::TObject *Sender, vcl::TCloseAction &Action);
  void PlayerListChange(vcl::TObject *Sender);
  void SpellListClick(vcl::TObject *Sender);
  void b_defClick(vcl::TObject *Sender);
  void b_all1Click(vcl::TObject *Sender);
  void b_none1Click(vcl::TObject *Sender);
  void b_all2Click(vcl::TObject *Sender);
  void b_none2Click(vcl::TObject *Sender);

  void Putdata(std::uint8_t Spell, std::uint8_t Player);
  void GetData(std::uint8_t Spell, std::uint8_t Player);

private:
  std::uint8_t ShownSpell() const { return static_cast<std::uint8_t>(CurrentSpell & 0xFF); }
  void SetSpellBits(war2::AllowSet set, bool on);
};

extern TAllowForm *AllowForm;

// Unit variables of the spell window.
namespace war2alow {
// The player slot to which the shown boxes belong.
inline std::uint8_t LastPlayer = 0;
} // namespace war2alow

} // namespace ranksmith
