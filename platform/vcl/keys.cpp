/*
 * Keys are translated between Qt key codes and virtual keys. Letters and digits share their codes,
 * F1 to F12 map by offset, and the other keys go through a small table. Modifiers convert both
 * ways, and CharForKey gives the character a key produces. ForwardKey sends a synthetic press and
 * release to a widget while a flag is set, and Forwarding() reports that flag.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/vcl/key_private.h"

namespace vcl::detail {

namespace {

struct KeyPair {
  int qt;
  Word vk;
};
// Backtab and Tab both map to VK_TAB, and Return and Enter to VK_RETURN. QtKey takes the first
// match, so these virtual keys come back as Key_Tab and Key_Return.
constexpr KeyPair Keys[] = {
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},         {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Space, VK_SPACE},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
};

bool forwarding = false;

} // namespace

Word VirtualKey(int qtKey) {
  // Qt's codes for A–Z and 0–9 equal their ASCII values, so they serve directly as virtual keys.
  // Unknown keys give 0.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<Word>(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
    return static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
  for (const auto &k : Keys)
    if (k.qt == qtKey)
      return k.vk;
  return 0;
}

int QtKey(Word vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
    return vk;
  if (vk >= VK_F1 && vk <= VK_F12)
    return Qt::Key_F1 + (vk - VK_F1);
  for (const auto &k : Keys)
    if (k.vk == vk)
      return k.qt;
  return 0;
}

TShiftState ShiftFromModifiers(Qt::KeyboardModifiers m) {
  TShiftState s = ssNone;
  if (m & Qt::ShiftModifier)
    s |= ssShift;
  if (m & Qt::ControlModifier)
    s |= ssCtrl;
  if (m & Qt::AltModifier)
    s |= ssAlt;
  return s;
}

Qt::KeyboardModifiers ModifiersFromShift(TShiftState s) {
  Qt::KeyboardModifiers m = Qt::NoModifier;
  if (s & ssShift)
    m |= Qt::ShiftModifier;
  if (s & ssCtrl)
    m |= Qt::ControlModifier;
  if (s & ssAlt)
    m |= Qt::AltModifier;
  return m;
}

char CharForKey(Word vk, TShiftState shift) {
  if (shift & ssAlt)
    return 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives a control code from 1 to 26, so Ctrl+C gives 3.
    if (shift & ssCtrl)
      return static_cast<char>(vk - 'A' + 1);
    return static_cast<char>((shift & ssShift) ? vk : vk - 'A' + 'a');
  }
  if (shift & ssCtrl)
    return 0;
  if (vk >= '0' && vk <= '9')
    return (shift & ssShift) ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
  switch (vk) {
  case VK_SPACE:
    return ' ';
  case VK_RETURN:
    return '\r';
  case VK_ESCAPE:
    return 27;
  case VK_BACK:
    return '\b';
  default:
    return 0;
  }
}

bool Forwarding() {
  return forwarding;
}

void ForwardKey(QWidget *w, Word vk, TShiftState shift) {
  const int key = QtKey(vk);
  if (!w || key == 0)
    return;
  // The previous flag is restored rather than cleared, so a nested forward keeps it set for the
  // outer one.
  const bool was = forwarding;
  forwarding = true;
  QKeyEvent press(QEvent::KeyPress, key, ModifiersFromShift(shift));
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, ModifiersFromShift(shift));
  QCoreApplication::sendEvent(w, &release);
  forwarding = was;
}

} // namespace vcl::detail
