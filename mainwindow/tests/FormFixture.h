#pragma once
// A fresh main window per test, started as the program starts it, with message boxes recorded
// instead of shown.

#include "Application.h"
#include "frmColorPicker.h"
#include "modColor.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

struct RecordedMessage
{
    QString title;
    QString text;
};

class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        toolkit::setMessageBoxHook([this](const QString& title, const QString& text) {
            messages.push_back({ title, text });
        });
        form = std::make_unique<frmColorPicker>();
        form->Form_Load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        toolkit::setMessageBoxHook({});
        modColor::iColorStep = 1;
    }

    std::unique_ptr<frmColorPicker> form;
    std::vector<RecordedMessage> messages;
};
