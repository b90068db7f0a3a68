// How long the window is held by a load and a save of a settings file at the
// size limit: a saved file padded with keys of other programs, in the
// section "Main" ahead of ours and in a section of their own.
#include "bench/BenchApplication.h"
#include "mainwindow/MainFrm.h"
#include "params/ConfigFile.h"
#include "platform/ProfileFile.h"
#include "support/RecordingFileDialog.h"
#include "support/RecordingMessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Pads a saved file with foreign keys until it is just short of the limit,
// leaving room for nothing more than the keys already in it.
QByteArray PaddedToTheLimit(const QByteArray& saved)
{
    QByteArray head = "[Main]\r\n";
    QByteArray tail = "\r\n[Other program]\r\n";
    const qint64 room = ProfileFile::MaxFileBytes - saved.size() - tail.size() - 64;
    for (int i = 0; head.size() + tail.size() < room; ++i) {
        QByteArray& side = i % 2 ? tail : head;
        side += "Note" + QByteArray::number(i) + "=kept by another program\r\n";
    }
    return head + saved.mid(QByteArray("[Main]\r\n").size()) + tail;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    BenchApplication bench(argc, argv);
    const RecordingMessageBox& boxes = bench.boxes;
    QTemporaryDir folder;
    const QString path = folder.filePath("room.txt");
    RecordingFileDialog dialogs(path);

    MainFrm window(1);
    SaveConfigFile(window);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray padded = PaddedToTheLimit(file.readAll());
    file.close();

    std::vector<double> loads, saves;
    QElapsedTimer clock;
    for (int run = 0; run < 5; ++run) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(padded) != padded.size())
            return 1;
        file.close();
        clock.start();
        LoadConfigFile(window);
        loads.push_back(clock.nsecsElapsed() / 1e6);
        clock.start();
        SaveConfigFile(window);
        saves.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("settings file of %lld bytes (limit %lld)\n", static_cast<long long>(padded.size()),
                static_cast<long long>(ProfileFile::MaxFileBytes));
    std::printf("load: median %.0f ms, slowest %.0f ms\n", Median(loads), *std::max_element(loads.begin(), loads.end()));
    std::printf("save: median %.0f ms, slowest %.0f ms\n", Median(saves), *std::max_element(saves.begin(), saves.end()));
    return boxes.shown().isEmpty() ? 0 : 1;
}
