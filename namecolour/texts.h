// Texts of Huebadge's message boxes and of the window parts that the model fills.
//
// Every box goes through ShowMessageBox with the asterisk sound (kBeepAsterisk) and one OK
// button (kButtonsOk); its icon is BoxMessage::iconKind (kIconExclamation for every warning and
// error, kIconInformation for the one success message). A "~" in a text is a line break when
// the box shows it: boxText() makes that change, the caption is shown as it is.
//
//   const BoxMessage &m = msg::kNameTooLong;
//   ShowMessageBox(boxText(m.text), m.caption, m.iconKind, kButtonsOk, kBeepAsterisk);
//
// locationCaption() is the caption of the location button once WAR2.INI has been found;
// kLocationUnknownCaption is its caption before.
#pragma once

#include <string>
#include <string_view>

namespace namecolour {

inline constexpr int kIconExclamation = 3;
inline constexpr int kIconInformation = 4;
inline constexpr int kButtonsOk = 1;
inline constexpr int kBeepAsterisk = 1;

struct BoxMessage {
  std::string_view text;
  std::string_view caption;
  int iconKind;
};

namespace msg {
inline constexpr BoxMessage kLocationNotVerified{
    "Could not verify WAR2.INI file.~Please reselect....", "Error", kIconExclamation};
inline constexpr BoxMessage kLastColourBlack{"Last color can not be black.~Please edit colors.",
                                             "Color Error", kIconExclamation};
inline constexpr BoxMessage kNameTooLong{
    "Name can not be longer than 11 characters~including the colors. (~ chars not counted)",
    "Name Error", kIconExclamation};
inline constexpr BoxMessage kNoNames{"No names in list.~Please add some first.", "Error",
                                     kIconExclamation};
inline constexpr BoxMessage kNoNameSelected{"Please double-click a name", "No Name",
                                            kIconExclamation};
inline constexpr BoxMessage kFileNotSet{"No WAR2.INI file selected.~Please select it.",
                                        "File Not Set", kIconExclamation};
inline constexpr BoxMessage kNameLineNotFound{
    "NAME Subsection not found..~Please double check WAR2 Directory and WAR2.INI file", "Error",
    kIconExclamation};
inline constexpr BoxMessage kNameChanged{"Name Change complete", "Name Changed", kIconInformation};
} // namespace msg

inline constexpr std::string_view kApplicationTitle = "Huebadge";
inline constexpr std::string_view kLocationUnknownCaption =
    "WAR2.INI Location [Unknown Click Here To Set]";
inline constexpr std::string_view kOpenDialogTitle = "Select WAR2 Dir (and WAR2.INI)";
inline constexpr std::string_view kOpenDialogFilter = "WAR2.INI file|war2.ini|All Files (*.*)|*.*";

// The text as the box shows it: every "~" becomes a line break ("\n").
std::string boxText(std::string_view text);

// "WAR2.INI Location [" + location + "]".
std::string locationCaption(std::string_view location);

} // namespace namecolour
