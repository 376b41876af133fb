// Screen capture from the main window (to be filled in).
#include "frmColorPicker.h"

void frmColorPicker::wireCapture() { }
void frmColorPicker::btPick_Click() { }
void frmColorPicker::StartCapture() { }
void frmColorPicker::setScreenAPI(std::unique_ptr<capture::ScreenAPI>) { }
capture::frmScreen* frmColorPicker::captureSurface() const { return nullptr; }
