#include "mainwindow/UserFormValue.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karaoke Software"));
    if (!UserFormValue::Main(CurrentScreenMetrics()))
        return 0;
    return QApplication::exec();
}
