// Texts of Huebadge's message boxes and of the window parts that the model fills.
//
// Every box goes through ShowMessageBox with the asterisk sound (BeepAsterisk) and one OK
// button (ButtonsOk); its icon is BoxMessage::iconKind (IconExclamation for every warning and
// error, IconInformation for the one success message). A "~" in a text is a line break when
// the box shows it, and "~~" a "~": boxText() makes that change, the caption is shown as it is.
//
//   const BoxMessage &m = msg::NameTooLong;
//   ShowMessageBox(boxText(m.text), m.caption, m.iconKind, ButtonsOk, BeepAsterisk);
//
// locationCaption() is the caption of the location button once WAR2.INI has been found;
// LocationUnknownCaption is its caption before.
#pragma once

#include <string>
#include <string_view>

namespace namecolour {

inline constexpr int IconExclamation = 3;
inline constexpr int IconInformation = 4;
inline constexpr int ButtonsOk = 1;
inline constexpr int BeepAsterisk = 1;

struct BoxMessage {
  std::string_view text;
  std::string_view caption;
  int iconKind;
};

namespace msg {
inline constexpr BoxMessage LocationNotVerified{
    "Could not verify WAR2.INI file.~Please reselect....", "Error", IconExclamation};
inline constexpr BoxMessage LastColourBlack{"Last color can not be black.~Please edit colors.",
                                            "Color Error", IconExclamation};
inline constexpr BoxMessage NameTooLong{
    "Name can not be longer than 11 characters~including the colors. (~~ chars not counted)",
    "Name Error", IconExclamation};
inline constexpr BoxMessage NoNames{"No names in list.~Please add some first.", "Error",
                                    IconExclamation};
inline constexpr BoxMessage NoNameSelected{"Please double-click a name", "No Name",
                                           IconExclamation};
inline constexpr BoxMessage FileNotSet{"No WAR2.INI file selected.~Please select it.",
                                       "File Not Set", IconExclamation};
inline constexpr BoxMessage NameLineNotFound{
    "NAME Subsection not found..~Please double check WAR2 Directory and WAR2.INI file", "Error",
    IconExclamation};
inline constexpr BoxMessage NameChanged{"Name Change complete", "Name Changed", IconInformation};
} // namespace msg

inline constexpr std::string_view ApplicationTitle = "Huebadge";
inline constexpr std::string_view LocationUnknownCaption =
    "WAR2.INI Location [Unknown Click Here To Set]";
inline constexpr std::string_view OpenDialogTitle = "Select WAR2 Dir (and WAR2.INI)";
inline constexpr std::string_view OpenDialogFilter = "WAR2.INI file|war2.ini|All Files (*.*)|*.*";

// The text as the box shows it: "~~" becomes a "~", every other "~" a line break ("\n").
std::string boxText(std::string_view text);

// "WAR2.INI Location [" + location + "]".
std::string locationCaption(std::string_view location);

} // namespace namecolour
