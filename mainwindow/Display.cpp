// Colour display and entry (to be filled in).
#include "frmColorPicker.h"

// Its body is empty, so this connects none of the display's signals to the handlers below.
void frmColorPicker::wireDisplay() { }
// The capture's preview and cancel reports and a left click on a slot call this, and its empty
// body leaves the display unchanged.
void frmColorPicker::ShowColors(std::int32_t) { }
void frmColorPicker::SetColors(std::int16_t) { }
void frmColorPicker::SelectAll(int) { }
void frmColorPicker::txCol_GotFocus(int) { }
void frmColorPicker::txCol_KeyPress(int, int&) { }
void frmColorPicker::btCopy_Click(int) { }
void frmColorPicker::lbCol_Click(int) { }
void frmColorPicker::scColor_Change(int) { }
void frmColorPicker::cbWeb_Click() { }
void frmColorPicker::opModify_Click(int) { }
