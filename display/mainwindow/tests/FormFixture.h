#pragma once
// A fresh main window per test, started as the program starts it, with message boxes recorded
// instead of shown.

#include "MessageRecorder.h"
#include "frmColorPicker.h"
#include "modColor.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<frmColorPicker>();
        form->Form_Load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Declared before the form, so boxes are recorded until the form is gone.
    MessageRecorder recorder;
    std::vector<RecordedMessage>& messages = recorder.messages;
    std::unique_ptr<frmColorPicker> form;
};
