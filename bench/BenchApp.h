#pragma once
// Window benchmarks need a QApplication; one is made on first use, on the offscreen platform so
// that the figures do not depend on a display.

#include "Application.h"

#include <QApplication>
#include <QByteArray>

#include <string>

namespace bench {

inline QApplication& application()
{
    static QApplication* app = [] {
        // The capture benchmarks need a real X server: QT_QPA_PLATFORM=xcb chooses it.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "colvane_bench";
        static char* argv[] = { name, nullptr };
        auto* made = new QApplication(argc, argv); // lives until the process ends
        QApplication::setApplicationName(QStringLiteral("Colvane"));
        return made;
    }();
    return *app;
}

// A message box would stop a benchmark for good: record the first message instead.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        toolkit::setMessageBoxHook([this](const QString&, const QString& text) {
            if (message_.empty())
                message_ = text.toStdString();
        });
    }
    ~MessageCatcher() { toolkit::setMessageBoxHook({}); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

} // namespace bench
