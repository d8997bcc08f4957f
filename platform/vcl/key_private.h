// Internal: key translation between Qt and virtual keys, and forwarding of a
// key to a widget past the layer's own keyboard handling.
#pragma once

#include <Qt>

#include "platform/vcl/types.h"

class QWidget;
class QKeyEvent;

namespace vcl::detail {

Word VirtualKey(int qtKey);
int QtKey(Word vk);
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers m);
Qt::KeyboardModifiers ModifiersFromShift(TShiftState s);
// The character a key produces on a US layout, or 0.
char CharForKey(Word vk, TShiftState shift);
// Sends a text-less key press (and release) to the widget's own handling.
void ForwardKey(QWidget *w, Word vk, TShiftState shift);
bool Forwarding();
// Installs the application-wide filter that routes keyboard, activation and
// focus into the layer (once per QApplication).
void InstallAppFilter();

} // namespace vcl::detail
