#pragma once
// Records the application's message boxes instead of showing them, for as long as it lives: a
// modal box would stop a test for good.

#include "Application.h"

#include <QString>

#include <vector>

struct RecordedMessage
{
    QString title;
    QString text;
};

class MessageRecorder
{
public:
    MessageRecorder()
    {
        toolkit::setMessageBoxHook([this](const QString& title, const QString& text) {
            messages.push_back({ title, text });
        });
    }
    ~MessageRecorder() { toolkit::setMessageBoxHook({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<RecordedMessage> messages;
};
