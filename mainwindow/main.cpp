/*
 * Enters the event loop only when the display checks showed a window; otherwise it returns 0.
 */
#include "mainwindow/UserFormValue.h"
#include "platform/Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Program::StartUp();
    if (!UserFormValue::Main(CurrentScreenMetrics()))
        return 0;
    return QApplication::exec();
}
