#pragma once
// What screen readers (through Qt's accessibility bridge, AT-SPI on Linux) see of the toolkit's
// controls. A ColorLabel that takes the focus is a button that can be pressed (left click) and
// given its menu (right click). A PictureBox with cells is a list whose children are its cells
// (or the focus cell alone, where the cells are too many to list), each named by the box's namer
// and pressed like a click on it; a box of one cell is a button.

namespace toolkit {

class PictureBox;

// Registers the interfaces with Qt; the controls call it as they are made.
void installAccessibleFactory();

// The box's focus cell moved (or the box got the focus): tells screen readers of the cell.
void accessibleFocusCellMoved(PictureBox* box);

} // namespace toolkit
