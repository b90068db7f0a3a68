// Runs the program's own start-up, lowers the limit on the size of files the
// process may write, and saves a settings file through SAVE, as a separate
// process: a write past the limit may end a process, which a test process
// must survive to tell.
//
//   LimitedSave PATH LIMIT
//
// Saves a panel with every value set to PATH with writes limited to LIMIT
// bytes, then prints each message shown, each ended by a NUL byte. Exits 0
// when the save ran to its end, 2 on bad arguments, 3 when the limit could
// not be set.
#include "params/ConfigFile.h"
#include "platform/Program.h"
#include "support/FakeConfigPanel.h"
#include "support/FileSizeLimit.h"
#include "support/RecordingFileDialog.h"
#include "support/RecordingMessageBox.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Program::StartUp();  // as the program itself starts
    if (argc != 3)
        return 2;
    RecordingFileDialog dialogs(QString::fromLocal8Bit(argv[1]));
    RecordingMessageBox boxes;
    const FileSizeLimit limit(static_cast<rlim_t>(std::atol(argv[2])));
    if (!limit.active())
        return 3;

    FakePanel panel;
    FillDistinct(panel);
    SaveConfigFile(panel);

    for (const QString& text : boxes.texts()) {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()) + 1, stdout);
    }
    return 0;
}
