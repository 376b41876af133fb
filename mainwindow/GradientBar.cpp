// Gradient bar and swatches (to be filled in).
#include "frmColorPicker.h"

void frmColorPicker::wireGradientBar() { }
void frmColorPicker::ShowGradient(std::int32_t, std::int32_t) { }
void frmColorPicker::ArrangeSmall() { }
void frmColorPicker::pcSmall_MouseDown(int, int, int, double, double) { }
void frmColorPicker::lbColor_MouseDown(int, int, double, double) { }
