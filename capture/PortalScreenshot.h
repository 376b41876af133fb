#pragma once
// One screenshot of the whole desktop from the XDG desktop portal
// (org.freedesktop.portal.Screenshot, not interactive), the one way a program may read the screen
// on Wayland; GNOME, KDE and wlroots desktops all offer it.
//
// The portal answers later, by a Response signal on a request object of its own: request() returns
// at once and calls its callback from the event loop with the image, or with one message for the
// user saying what is missing and which package provides it.
//
// The portal hands the picture over as a file. That file is deleted after loading only when it
// lies directly in the temporary directory, is a plain file of this user's with no other link and
// was written while the request was under way; a file anywhere else (GNOME keeps its screenshots
// in the user's pictures) is never touched.

#include <QDBusConnection>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QTimer;

namespace capture {

class PortalScreenshot : public QObject
{
    Q_OBJECT
public:
    struct Result
    {
        QImage image; // null exactly when error is set
        QString error;
    };

    explicit PortalScreenshot(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalScreenshot() override;

    // How long the portal may take to answer before the request counts as lost.
    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    int timeout() const { return timeoutMs_; }

    // Asks for a screenshot; done is called exactly once, never before request() returns. A
    // request made while one is under way is refused through its own callback.
    void request(std::function<void(Result)> done);
    bool busy() const { return static_cast<bool>(done_); }

    // The user-facing messages, for the callers' tests.
    static QString noBusMessage();
    static QString noPortalMessage();
    static QString noScreenshotMessage();
    static QString refusedMessage();
    static QString cancelledMessage();
    static QString noAnswerMessage(int seconds);

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results);

private:
    void watchRequest(const QString& path);
    void unwatchRequest();
    void finish(Result result);
    Result loadAnswer(const QVariantMap& results) const;

    QDBusConnection bus_;
    int timeoutMs_ = 5000;
    std::function<void(Result)> done_;
    QString requestPath_; // the request object whose Response is awaited
    QDateTime started_;
    QTimer* timer_ = nullptr;
    quint64 serial_ = 0;
};

} // namespace capture
