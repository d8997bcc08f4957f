/*
 * Builds and drives the name-colour window: a fixed-layout dialog with instructions, a name entry,
 * a saved name list, a preview image and a location button. The handlers delegate to the
 * namecolour model. ColorName decides whether a typed name may be added, and NameListFile stores
 * the list after each add, remove or edit. LocationFile keeps the chosen location, and
 * writePlayerName puts the selected entry into the file there. FormCreate loads the list and
 * creates the location file before the buttons use them; a list that failed to load makes every
 * later write of it throw.
 */
#include "namecolour/kali.h"

#include "platform/vcl/control_builders.h"

#include "namecolour/colour_name.h"
#include "namecolour/location_file.h"
#include "namecolour/name_list_file.h"
#include "namecolour/name_preview.h"
#include "namecolour/player_name_line.h"
#include "namecolour/text_files.h"
#include "namecolour/texts.h"

#include <algorithm>

using namespace vcl;
using namespace namecolour;

namespace huebadge {

TForm1 *Form1 = nullptr;

namespace {

const char *const Instructions[] = {
    "[Overview]",
    "This program adds colour to your Kali player name, so that you do not have to edit",
    "WAR2.INI by hand, and keeps a list of names to pick from before you play.",
    "Set the location of WAR2.INI first: click the button along the bottom of the window.",
    "",
    "[Typing Name]",
    "Type the name into Name Entry. A digit sets the colour of the characters after it:",
    "1 = Red",
    "2 = White",
    "3 = Gray",
    "4 = Black",
    "Example: 1Blood2Lust shows \"Blood\" in red and \"Lust\" in white.",
    "A name can't have more than 11 characters, the colours included.",
    "Black should not be the last colour, or other players can't read the text.",
    "A \"~\" before a digit makes the digit part of the name:",
    "2~2vs3~3comp shows \"2vs\" in white followed by \"3comp\" in gray.",
    "",
    "[Saving Name]",
    "The ADD button keeps the name in the list. Double-click a name in the list to see it",
    "in the image box.",
    "",
    "[Using Name]",
    "Once WAR2.INI has been set, select a name and click Use Name: the name is written",
    "into WAR2.INI.",
    "",
    "Have fun!",
};

// RGB packs the three components into one colour value.
TColor toColor(Rgb c) {
  return RGB(c.r, c.g, c.b);
}

// Every model box uses the same button and beep codes; only the text, caption and icon come from
// the message.
void showBox(const BoxMessage &m) {
  ShowMessageBox(std::string(m.text), std::string(m.caption), m.iconKind, ButtonsOk, BeepAsterisk);
}

TLabel *bannerLabel(TForm *form, const std::string &name, const std::string &caption,
                    TColor background, bool bold, int left, int top, int width) {
  // Each banner label is 17 pixels high with white text; its position, width, background and
  // weight come from the caller.
  auto *label = AddFixedLabel(form, name, caption, {left, top, width, 17});
  label->SetColor(background);
  label->Font().SetColor(clWhite);
  if (bold)
    label->Font().SetStyle(fsBold);
  return label;
}

TSpeedButton *columnButton(TForm *form, const std::string &name, const std::string &caption,
                           int row) {
  auto *button = new TSpeedButton(form, name);
  // Rows lie 29 pixels apart from y 166, so row 5 (Exit) spans y 311 to 336, above the location
  // button at 342.
  button->SetBounds(444, 166 + row * 29, 92, 25);
  button->SetCaption(caption);
  return button;
}

} // namespace

std::string ProgramFilePath(const std::string &name) {
  // The window's files are placed by programFilePath, starting from the executable's name.
  return programFilePath(Application->ExeName(), name);
}

int ShowMessageBox(const std::string &text, const std::string &caption, int IconKind,
                   int ButtonCode, int BeepKind) {
  unsigned flags = 0;
  // IconKind 1 to 4 adds one icon; any other value adds no icon flag.
  switch (IconKind) {
  case 1:
    flags |= MB_ICONSTOP;
    break;
  case 2:
    flags |= MB_ICONQUESTION;
    break;
  case 3:
    flags |= MB_ICONEXCLAMATION;
    break;
  case 4:
    flags |= MB_ICONINFORMATION;
    break;
  default:
    break;
  }
  // ButtonCode is read as decimal digits: hundreds pick the modality, tens the default button,
  // units the button set, and an unknown digit falls back to application-modal, first button, OK.
  // For example, 124 gives system-modal, second button default, Yes and No.
  switch (ButtonCode / 100 % 10) {
  case 1:
    flags |= MB_SYSTEMMODAL;
    break;
  case 2:
    flags |= MB_TASKMODAL;
    break;
  default:
    flags |= MB_APPLMODAL;
    break;
  }
  switch (ButtonCode / 10 % 10) {
  case 2:
    flags |= MB_DEFBUTTON2;
    break;
  case 3:
    flags |= MB_DEFBUTTON3;
    break;
  default:
    flags |= MB_DEFBUTTON1;
    break;
  }
  switch (ButtonCode % 10) {
  case 2:
    flags |= MB_OKCANCEL;
    break;
  case 3:
    flags |= MB_RETRYCANCEL;
    break;
  case 4:
    flags |= MB_YESNO;
    break;
  case 5:
    flags |= MB_YESNOCANCEL;
    break;
  case 6:
    flags |= MB_ABORTRETRYIGNORE;
    break;
  default:
    flags |= MB_OK;
    break;
  }
  // The beep plays before the box opens; any BeepKind outside 1 to 5 stays silent.
  switch (BeepKind) {
  case 1:
    MessageBeep(MB_ICONASTERISK);
    break;
  case 2:
    MessageBeep(MB_ICONEXCLAMATION);
    break;
  case 3:
    MessageBeep(MB_ICONHAND);
    break;
  case 4:
    MessageBeep(MB_ICONQUESTION);
    break;
  case 5:
    MessageBeep(MB_OK);
    break;
  default:
    break;
  }
  // The result of Application->MessageBox is returned unchanged, so a caller can test which button
  // closed the box.
  return Application->MessageBox(boxText(text), caption, flags);
}

// CreateControls must run before WireEvents, which attaches handlers to the controls it made.
TForm1::TForm1(TComponent *owner) : TForm(owner, "Form1") {
  SetCaption("Huebadge");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetPosition(TPosition::poScreenCenter);
  SetPixelsPerInch(120);
  Font().SetName("MS Sans Serif");
  SetClientWidth(542);
  SetClientHeight(372);
  CreateControls();
  WireEvents();
}

void TForm1::CreateControls() {
  Label1 = bannerLabel(this, "Label1", "INSTRUCTIONS  V1.5", clGreen, true, 6, 2, 530);
  Label1->SetAlignment(TAlignment::taCenter);

  // Word wrap is off, so each instruction line stays one row, and the scroll bars reach the rest.
  Memo1 = new TMemo(this, "Memo1");
  Memo1->SetBounds(6, 22, 529, 137);
  Memo1->SetScrollBars(TScrollStyle::ssBoth);
  Memo1->SetWordWrap(false);
  Memo1->SetReadOnly(true);
  for (const char *line : Instructions)
    Memo1->Lines().Add(line);

  // The preview at the left, under its label.
  Label4 = bannerLabel(this, "Label4", "Double Click Name to View", clNavy, false, 6, 166, 181);
  Panel1 = AddPanel(this, "Panel1", {6, 186, 181, 53}, TBevelCut::bvRaised);
  Panel1->SetColor(clTeal);
  Panel1->SetBevelInner(TBevelCut::bvLowered);
  Panel1->SetBevelWidth(2);
  Image1 = new TImage(Panel1, "Image1");
  // The image takes its size from the preview constants, so the drawn cells and the image agree.
  Image1->SetBounds(6, 6, preview::ImageWidth, preview::ImageHeight);

  // The name entry and the list.
  Label2 = bannerLabel(this, "Label2", "Name Entry", clGreen, true, 196, 166, 240);
  Edit1 = AddEdit(this, "Edit1", {196, 185, 240, 24});
  // Up to 20 characters can be typed, above the 11 that the check allows, so a long name reaches
  // Add and is refused there with a box.
  Edit1->SetMaxLength(static_cast<int>(ColorName::TypedMaxLength));
  Label3 = bannerLabel(this, "Label3", "Current Name List", clGreen, true, 196, 214, 240);
  ListBox1 = AddListBox(this, "ListBox1", {196, 233, 240, 102}, {});

  // The buttons in one column at the right.
  SpeedButton1 = columnButton(this, "SpeedButton1", "Add", 0);
  SpeedButton2 = columnButton(this, "SpeedButton2", "Remove", 1);
  SpeedButton7 = columnButton(this, "SpeedButton7", "Edit Name", 2);
  SpeedButton4 = columnButton(this, "SpeedButton4", "Use Name", 3);
  SpeedButton6 = columnButton(this, "SpeedButton6", "Clear List", 4);
  SpeedButton3 = columnButton(this, "SpeedButton3", "Exit", 5);

  SpeedButton5 = new TSpeedButton(this, "SpeedButton5");
  SpeedButton5->SetBounds(6, 342, 530, 25);
  // This caption stays until FormCreate finds a file at the stored location.
  SpeedButton5->SetCaption(std::string(LocationUnknownCaption));

  // Hidden helpers.
  Edit2 = AddEdit(this, "Edit2", {6, 250, 100, 21});
  // Edit2 holds the current location text that Use Name passes on; Memo2 holds the template lines
  // used to create the location file.
  Edit2->SetVisible(false);
  Memo2 = new TMemo(this, "Memo2");
  Memo2->SetBounds(6, 280, 100, 40);
  Memo2->SetWordWrap(false);
  Memo2->SetVisible(false);
  for (std::string_view line : LocationFile::TemplateLines)
    Memo2->Lines().Add(std::string(line));
  re1 = new TMemo(this, "re1");
  re1->SetBounds(110, 280, 80, 40);
  re1->SetWordWrap(false);
  re1->SetVisible(false);

  opd = new TOpenDialog(this, "opd");
  opd->Title = std::string(OpenDialogTitle);
  opd->Filter = std::string(OpenDialogFilter);
}

void TForm1::WireEvents() {
  // FormCreate loads the list and the location that the buttons later act on.
  OnCreate = [this](TObject *s) { FormCreate(s); };
  SpeedButton1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject *s) { SpeedButton2Click(s); };
  SpeedButton7->OnClick = [this](TObject *s) { SpeedButton7Click(s); };
  SpeedButton4->OnClick = [this](TObject *s) { SpeedButton4Click(s); };
  SpeedButton6->OnClick = [this](TObject *s) { SpeedButton6Click(s); };
  SpeedButton3->OnClick = [this](TObject *s) { SpeedButton3Click(s); };
  SpeedButton5->OnClick = [this](TObject *s) { SpeedButton5Click(s); };
  ListBox1->OnDblClick = [this](TObject *s) { ListBox1DblClick(s); };
}

void TForm1::WriteNameList() {
  const NameListFile file(ProgramFilePath(std::string(NameListFile::FileName)));
  // When the list could not be read at start, writing would replace the saved names with what the
  // box holds, so this throws FileError instead.
  if (NameListUnread)
    throw FileError::leftUnread(file.path());
  // The whole list is written as the list box now holds it.
  file.write(ListBox1->Items().ToVector());
}

void TForm1::CreateLocationFileIfMissing() {
  const std::string path = ProgramFilePath(std::string(LocationFile::FileName));
  // Only a missing file is created, from Memo2's template lines joined with CR LF; an existing
  // file is left as it is.
  if (!fileExists(path))
    replaceText(path, joinLinesCrLf(Memo2->Lines().ToVector()));
}

int TForm1::SelectedEntry() const {
  int index = ListBox1->ItemIndex();
  // Any index outside 0 to Count - 1, including -1, becomes -1, which callers treat as no
  // selection.
  return index >= 0 && index < ListBox1->Items().Count() ? index : -1;
}

void TForm1::FormCreate(TObject *) {
  NameListFile names(ProgramFilePath(std::string(NameListFile::FileName)));
  if (names.exists()) {
    try {
      ListBox1->Items().AddStrings(names.read());
    } catch (const FileError &e) {
      // A failed read leaves the box empty and marks the list unread, so later writes throw; the
      // error is shown and the start goes on.
      NameListUnread = true;
      Application->ShowException(e);
    }
  }

  // The location file is created from the template first, because it is read on the next line.
  CreateLocationFileIfMissing();
  const std::string location =
      LocationFile(ProgramFilePath(std::string(LocationFile::FileName))).location();
  // The caption shows the stored location only when a file exists there, while Edit2 keeps the
  // stored text in either case.
  SpeedButton5->SetCaption(fileExists(location) ? locationCaption(location)
                                                : std::string(LocationUnknownCaption));
  Edit2->SetText(location);
}

void TForm1::SpeedButton5Click(TObject *) {
  if (!opd->Execute())
    return;
  // The location file must exist before setLocation writes the chosen path into it.
  CreateLocationFileIfMissing();
  const std::string chosen = opd->FileName;
  if (!fileExists(chosen)) {
    showBox(msg::LocationNotVerified);
    return;
  }
  // Throws before anything is shown when col.ini cannot be written.
  LocationFile(ProgramFilePath(std::string(LocationFile::FileName))).setLocation(chosen);
  // Edit2 and the caption change only after the location has been stored.
  Edit2->SetText(chosen);
  SpeedButton5->SetCaption(locationCaption(Edit2->Text()));
}

void TForm1::SpeedButton1Click(TObject *) {
  const std::string text = Edit1->Text();
  const std::vector<BoxMessage> refusals = ColorName(text).refusals();
  // Every refusal box is shown, colour first and then length. An empty name has no refusals and
  // shows no box; for example, "4Bad" shows only the colour box.
  for (const BoxMessage &m : refusals)
    showBox(m);
  if (text.empty() || !refusals.empty())
    return;
  // The entry is cleared only after the write succeeds. If WriteNameList throws, the name is
  // already in the box and the entry keeps its text.
  ListBox1->Items().Add(text);
  WriteNameList();
  Edit1->SetText({});
}

void TForm1::SpeedButton2Click(TObject *) {
  if (ListBox1->Items().Count() == 0) {
    showBox(msg::NoNames);
    return;
  }
  // With no selection nothing is deleted, but the list is still written.
  if (int index = SelectedEntry(); index >= 0)
    ListBox1->Items().Delete(index);
  WriteNameList();
}

void TForm1::SpeedButton7Click(TObject *) {
  if (ListBox1->Items().Count() == 0) {
    showBox(msg::NoNames);
    return;
  }
  // The selected name moves back into the entry and out of the list, ready to be changed and added
  // again.
  if (int index = SelectedEntry(); index >= 0) {
    Edit1->SetText(ListBox1->Items().Get(index));
    ListBox1->Items().Delete(index);
  }
  WriteNameList();
}

void TForm1::SpeedButton4Click(TObject *) {
  if (ListBox1->Items().Count() == 0) {
    showBox(msg::NoNames);
    return;
  }
  const int index = SelectedEntry();
  if (index < 0) {
    showBox(msg::NoNameSelected);
    return;
  }
  // Only the entry's first UsedLength characters are passed on, together with the location text
  // held in Edit2.
  const std::string entry = ColorName(ListBox1->Items().Get(index)).used().text();
  switch (writePlayerName(Edit2->Text(), entry)) {
  case UseNameResult::FileNotSet:
    showBox(msg::FileNotSet);
    break;
  case UseNameResult::NameLineNotFound:
    showBox(msg::NameLineNotFound);
    break;
  case UseNameResult::Changed:
    showBox(msg::NameChanged);
    break;
  }
}

void TForm1::SpeedButton6Click(TObject *) {
  ListBox1->Items().Clear();
}

void TForm1::SpeedButton3Click(TObject *) {
  Close();
}

void TForm1::ListBox1DblClick(TObject *) {
  const int index = SelectedEntry();
  // Without a valid selection the image keeps its last drawing.
  if (index < 0)
    return;
  const std::string entry = ListBox1->Items().Get(index);

  TCanvas &canvas = Image1->Canvas();
  const TRect field = Rect(0, 0, canvas.Width(), canvas.Height());
  canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  canvas.Brush().SetColor(toColor(preview::FieldColour));
  // The field is filled with the field colour, then framed in the border colour through the brush.
  canvas.FillRect(field);
  canvas.Brush().SetColor(toColor(preview::BorderColour));
  canvas.FrameRect(field);

  canvas.Font().SetName(std::string(preview::FontName));
  canvas.Font().SetSize(preview::FontPoints);
  canvas.Font().SetStyle(preview::FontBold ? fsBold : 0);
  // A clear brush lets each character draw over the field without a background box.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // A cell that starts on the right border would only paint over it.
  const int firstHidden = canvas.Width() - preview::BorderWidth;
  for (const PreviewCell &cell : previewCells(entry)) {
    // Drawing stops at the first such cell, so no cell after it in the sequence is drawn.
    if (cell.x >= firstHidden)
      break;
    canvas.Font().SetColor(toColor(rgbOf(cell.colour)));
    // Each cell is one character drawn alone in its own colour, so colour changes inside a name
    // need no splitting of the text.
    canvas.TextOut(cell.x, cell.y, std::string(1, cell.character));
  }
}

} // namespace huebadge
