#pragma once
// One screenshot of the whole desktop from the XDG desktop portal
// (org.freedesktop.portal.Screenshot, not interactive), the one way a program may read the screen
// on Wayland; GNOME, KDE and wlroots desktops all offer it.
//
// The portal answers later, by a Response signal on a request object of its own: request() returns
// at once and calls its callback from the event loop with the image, or with the kind of failure
// and one message for the user that says what to do on the running desktop. The call itself must
// return within callTimeout; once it has, the desktop may be asking the user (GNOME's "allow
// screenshots?" dialog on first use), so the answer is awaited for much longer (answerTimeout).
//
// The portal hands the picture over as a file, which is read and decoded off the GUI thread and
// then deleted, wherever the desktop put it, only when it is a regular file of this user's with
// one link, created while the request was under way, and still the file that was read: the file
// is ours, made for this request. Nothing else is touched.

#include "Desktop.h"
#include "Snapshot.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QTimer;

namespace capture {

class ScreenshotPortalClient : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        QImage image; // null exactly when kind is not Taken
        ResultKind kind = ResultKind::Taken;
        QString error; // for the user; empty for Taken and Cancelled
    };

    explicit ScreenshotPortalClient(QDBusConnection bus, QObject* parent = nullptr);
    ~ScreenshotPortalClient() override;

    // How long the Screenshot call may take to return, and then its answer to come.
    void setTimeouts(int callMs, int answerMs);
    int callTimeout() const { return callTimeoutMs_; }
    int answerTimeout() const { return answerTimeoutMs_; }
    // Whose advice the messages give (by default the running desktop's).
    void setDesktop(Desktop desktop) { desktop_ = desktop; }
    // The window the desktop may put its dialog over ("x11:<hex id>"; empty for none).
    void setParentWindow(const QString& handle) { parentWindow_ = handle; }

    // Asks for a screenshot; done is called exactly once, never before request() returns. A
    // request made while one is under way is refused through its own callback.
    void request(std::function<void(Result)> done);
    bool busy() const { return static_cast<bool>(done_); }

    // The user-facing messages.
    static QString noBusMessage();
    static QString noPortalMessage(Desktop desktop);
    static QString refusedMessage(Desktop desktop);
    static QString noCallAnswerMessage(int seconds);
    static QString noAnswerMessage(int seconds);

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results);

private:
    void watchRequest(const QString& path);
    void unwatchRequest();
    void callReturned(quint64 serial, const QString& path);
    void finish(Result result);
    void closeRequest();

    QDBusConnection bus_;
    int callTimeoutMs_ = 5000;
    int answerTimeoutMs_ = 120000;
    Desktop desktop_;
    QString parentWindow_;
    std::function<void(Result)> done_;
    QString requestPath_; // the request object whose Response is awaited
    QDateTime started_;
    QTimer* timer_ = nullptr;
    quint64 serial_ = 0;
};

} // namespace capture
