#include "SurfaceWindow.h"

namespace capture {

// Qt::Tool is all there is to say on these platforms.
void keepOutOfTaskBar(QWidget&) { }

void keepAbove(QWidget&, QWidget*) { }

} // namespace capture
