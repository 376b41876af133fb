// Colour slots (to be filled in).
#include "frmColorPicker.h"

void frmColorPicker::wireSlots() { }
void frmColorPicker::GetSlots() { }
void frmColorPicker::SaveSlots() { }
void frmColorPicker::lbSlot_MouseDown(int, int, int, double, double) { }
