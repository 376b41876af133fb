// Gradient square in the palette area (to be filled in).
#include "frmColorPicker.h"

void frmColorPicker::ShowGradientPalette(std::int32_t) { }
