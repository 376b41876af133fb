#include "SurfaceWindowVariants.h"

namespace capture::x11 {

// Qt::Tool is all there is to say on these platforms.
void keepOutOfTaskBar(QWidget&) { }

void keepAbove(QWidget&, QWidget*) { }

} // namespace capture::x11
