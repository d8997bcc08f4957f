// What Ranksmith's allowance windows share: the bit helpers of the ALOW
// words, the player list, the seed of the random fill, and the one form that
// serves both the unit window (TRestForm) and the building window
// (TBuildform).
#pragma once

#include "platform/vcl/vcl.h"
#include "scenario/bit_routines.h"
#include "scenario/editor_window.h"
#include "scenario/section_data.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ranksmith {

// Bit N of one word of the ALOW data of RanksmithState.PudImage.
bool allowBit(war2::AllowSet set, unsigned slot, std::uint8_t N);
// Sets or clears bit N of one word of that data through SetBit32/UNSetBit32.
void storeAllowBit(war2::AllowSet set, unsigned slot, std::uint8_t N, bool on);

// Dialog border, designed place, client size, 8-point "MS Sans Serif".
void setUpAllowanceWindow(vcl::TForm *form, const char *caption, int left, int top, int clientWidth,
                          int clientHeight);

// A batch button (33 x 25) with its caption at its place.
vcl::TButton *batchButton(vcl::TWinControl *parent, const char *name, const char *caption, int left,
                          int top, vcl::TNotifyEvent onClick);

// The time of day in milliseconds since midnight, local time.
std::uint32_t timeOfDayMilliseconds();
// Where the random fill takes its seed at each click; the clock unless a test
// replaces it.
inline std::function<std::uint32_t()> RandomFillSeed = timeOfDayMilliseconds;

// One check box of an allowance window.
struct TAllowanceBox {
  std::uint8_t bit;      // bit of UnitsAllowed
  const char *race0;     // caption when the slot's Sides byte is 0
  const char *otherRace; // caption for every other value
};

// What tells the unit window and the building window apart.
struct TAllowanceLayout {
  const char *caption;
  int left, top, clientWidth, clientHeight;
  int boxLeft; // the column of boxes ends before "Batch options" at 144
  int boxWidth;
  int lastBoxWidth;
  std::uint8_t firstBit, lastBit; // range of the batch buttons
  std::span<const TAllowanceBox> boxes;
};

// An allowance window: one column of check boxes over UnitsAllowed of one
// player slot, a player list and the batch buttons. It works directly on
// RanksmithState.PudImage.
class TAllowanceForm : public TEditorWindow {
public:
  TAllowanceForm(vcl::TComponent *owner, const std::string &name, const TAllowanceLayout &layout);

  std::vector<vcl::TCheckBox *> Boxes; // unit0, unit1, ... in box order
  vcl::TComboBox *PlayerList;
  vcl::TLabel *Label6;
  vcl::TPanel *Panel1;
  vcl::TLabel *Label1, *Label2, *Label3; // "random", "global", "local"
  vcl::TButton *b_rnd1, *b_rnd2;
  vcl::TButton *b_all2g, *b_none2g;
  vcl::TButton *b_all2l, *b_none2l;

  // The player slot whose bits the boxes show.
  std::uint8_t LastPlayer = 0;

  void FormShow(vcl::TObject *Sender);
  void FormActivate(vcl::TObject *Sender);
  void FormClose(vcl::TObject *Sender, vcl::TCloseAction &Action);
  void PlayerListChange(vcl::TObject *Sender);
  void b_rnd1Click(vcl::TObject *Sender);
  void b_rnd2Click(vcl::TObject *Sender);
  void b_all2gClick(vcl::TObject *Sender);
  void b_none2gClick(vcl::TObject *Sender);
  void b_all2lClick(vcl::TObject *Sender);
  void b_none2lClick(vcl::TObject *Sender);

  void Putdata(std::uint8_t Player);
  void Getdata(std::uint8_t Player);
  void SetString();

protected:
  // Entering the window at slot 0: shared by creation, showing and activation.
  void StartAtFirstPlayer();

private:
  void SetRange(unsigned firstSlot, unsigned lastSlot, bool on);
  void RandomFill(unsigned firstSlot, unsigned lastSlot);

  const TAllowanceLayout &layout_;
};

} // namespace ranksmith
