// Grid palettes (to be filled in).
#include "frmColorPicker.h"

void frmColorPicker::ShowPcPalette(std::int32_t) { }
void frmColorPicker::ShowWebPalette(std::int32_t) { }
