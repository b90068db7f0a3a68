// Loading any file into the panel ends soundly (a load or a message, never a
// crash), and a save over it either says why it failed, leaving the file as
// it was, or writes what the next load gives back value for value.
#include "params/ConfigFile.h"
#include "platform/Program.h"
#include "support/FakeConfigPanel.h"
#include "support/RecordingFileDialog.h"
#include "support/RecordingMessageBox.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString& FilePath()
{
    static const QString path = ScratchFolder().filePath("settings.txt");
    return path;
}
RecordingFileDialog* dialogs = nullptr;
RecordingMessageBox* boxes = nullptr;

// A panel state drawn from the input, so that the save writes varied values.
void FillFrom(FakePanel& panel, const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    size_t n = 0;
    const auto next = [&] { return data[n++ % size]; };
    for (PresetTable t : AllPresetTables)
        for (int r = 0; r < Layout(t).rows; ++r)
            for (int c = 0; c < Layout(t).columns; ++c)
                panel.tables.Table(t)(r, c).Value = next();
    const int input = next() % 4;
    panel.input = {input == 0, input == 1, input == 2};
    panel.exciter = next() & 1;
    panel.muteLock = {bool(next() & 1), bool(next() & 1)};
    for (int channel = 0; channel < 3; ++channel) {
        const int a = next() % 81, b = next() % 81;
        panel.spin[3 * channel] = std::min(a, b);
        panel.spin[3 * channel + 1] = std::max(a, b);
        panel.spin[3 * channel + 2] = next() % (panel.ChannelSettingMax(3 * channel + 2) + 1);
    }
}

}  // namespace

void FuzzSetUp(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static RecordingFileDialog answering(FilePath());
    static RecordingMessageBox recording;
    dialogs = &answering;
    boxes = &recording;
    Program::SetBeepHandler([] {});
}

std::vector<GeneratedInput> GeneratedInputs()
{
    // A bad value far longer than a message can show.
    return {{"long-bad-value", "[Main]\r\nType=QVN-426ZT\r\nMusic0.0=" + QByteArray(300000, '7') + "\r\n"}};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    WriteBytes(FilePath(), original);
    dialogs->clear();

    FakePanel loaded;
    LoadConfigFile(loaded);

    FakePanel saved;
    FillFrom(saved, data, size);
    boxes->clear();
    SaveConfigFile(saved);
    if (!boxes->shown().isEmpty()) {
        FUZZ_REQUIRE(boxes->shown().size() == 1);
        FUZZ_REQUIRE(ReadBytes(FilePath()) == original);
        return 0;
    }
    FakePanel reloaded;
    LoadConfigFile(reloaded);
    FUZZ_REQUIRE(boxes->shown().isEmpty());
    FUZZ_REQUIRE(reloaded.SameState(saved));
    return 0;
}
