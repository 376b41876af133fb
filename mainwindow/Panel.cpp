// Palette panel (to be filled in).
#include "frmColorPicker.h"

// Its body is empty, so this connects none of the palette panel's signals to the handlers below.
void frmColorPicker::wirePanel() { }
void frmColorPicker::opPal_Click(int) { }
void frmColorPicker::pcMain_MouseDown(int, int, double, double) { }
void frmColorPicker::pcMain_MouseMove(int, int, double, double) { }
void frmColorPicker::pcMain_MouseUp(int, int, double, double) { }
void frmColorPicker::pcVertical_MouseUp(int, int, double, double) { }
