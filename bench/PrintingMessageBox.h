#pragma once

#include "platform/MessageBox.h"

#include <cstdio>

// Nobody is there to answer a box; say what it was and go on. Installed for
// the lifetime of the object.
class PrintingMessageBox : public MessageBoxService {
public:
    PrintingMessageBox() : previous_(InstallMessageBoxService(this)) {}
    ~PrintingMessageBox() override { InstallMessageBoxService(previous_); }
    PrintingMessageBox(const PrintingMessageBox&) = delete;
    PrintingMessageBox& operator=(const PrintingMessageBox&) = delete;

    int Show(const QString& text, int, const QString&, QWidget*) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ++shown;
        return MsgBoxResult::Ok;
    }
    int shown = 0;

private:
    MessageBoxService* previous_;
};
