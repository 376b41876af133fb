#pragma once
// Application-wide services of the classic toolkit: busy pointer, pending events, message boxes,
// pointer and modifier codes of pointer events, and the key filter of text boxes.

#include <QObject>
#include <QString>

#include <functional>

class QMouseEvent;
class QWidget;
class QLineEdit;

namespace toolkit {

// Shows the busy pointer over the whole application for its lifetime (nests).
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

void DoEvents(); // processes all pending events, nested in the caller

inline const QString kAppTitle = QStringLiteral("Colvane");

// A modal information box with one OK button; the title defaults to "Colvane".
void MsgBoxInfo(QWidget* parent, const QString& text, const QString& title = kAppTitle);
// A modal warning box, for errors the user must hear about.
void MsgBoxWarning(QWidget* parent, const QString& text, const QString& title = kAppTitle);

// Tests replace the modal boxes with a recorder; an empty function restores the real boxes.
using MessageBoxHook = std::function<void(const QString& title, const QString& text)>;
void setMessageBoxHook(MessageBoxHook hook);

int buttonCode(const QMouseEvent& event); // 1 left, 2 right, 4 middle
int buttonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers); // 1 Shift + 2 Ctrl + 4 Alt

// Calls handler(KeyAscii) for every typed character of box before the box sees it: 13 for Enter,
// the code below 32 of a control key, the character code of printable ASCII, and a negative code
// for characters beyond ASCII. Setting KeyAscii to 0 drops the key. Pasting does not pass here.
void installKeyPressFilter(QLineEdit* box, std::function<void(int& KeyAscii)> handler);
// Calls handler when box gets the focus.
void installGotFocusHandler(QLineEdit* box, std::function<void()> handler);
// The box's own Copy and Cut call copy with the text they copy, which is to put it on the
// clipboard: their keys instead of copying themselves (Cut then deletes the selection, as it
// would have), the entries of the box's context menu after copying.
void installCopyHandler(QLineEdit* box, std::function<void(const QString& text)> copy);

} // namespace toolkit
