// The settings file held against a model of its rules (IniModel.h,
// SettingsModel.h). An input is a file; it is loaded into a panel, a panel
// state drawn from it is saved over it, and the result loaded again.
//
// - The load does what the model says: a file the load refuses gives one
//   message and changes nothing, the wrong-model message for a file that is no
//   text and the cannot-read message with the model's reason for any other;
//   one whose Type is not exactly the model string gives the wrong-model
//   message and changes nothing; a bad value gives the data-error message
//   showing the model's bad line, with the values before it applied; any
//   other file loads without a message, every value as the model reads it.
// - The save over a file the load refuses gives the cannot-save message with
//   the load's reason and leaves the file as it was; over any other it
//   succeeds unless the result would pass the size limit, which it refuses
//   with that reason. The file saved holds what the model writes (every line
//   the save did not change kept byte for byte), is alone in its folder, and
//   loads back value for value without a message.
#include "params/ConfigFile.h"
#include "params/ConfigFileMessages.h"
#include "platform/Program.h"
#include "support/FakeConfigPanel.h"
#include "support/RecordingFileDialog.h"
#include "support/RecordingMessageBox.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/IniModel.h"
#include "tests/fuzz/SettingsModel.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

const QString& FilePath()
{
    static const QString path = ScratchFolder().filePath("settings.txt");
    return path;
}
RecordingFileDialog* dialogs = nullptr;
RecordingMessageBox* boxes = nullptr;

PanelValues ValuesOf(const FakePanel& panel)
{
    PanelValues p;
    size_t cell = 0;
    for (PresetTable t : AllPresetTables)
        for (int r = 0; r < Layout(t).rows; ++r)
            for (int c = 0; c < Layout(t).columns; ++c)
                p.cells[cell++] = panel.tables.Table(t)(r, c).Value;
    p.input = panel.input;
    p.exciter = panel.exciter;
    p.muteLock = panel.muteLock;
    p.channel = panel.spin;
    return p;
}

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

// The message boxes shown are `expected` alone, or none.
void RequireMessage(const std::optional<QString>& expected)
{
    const QVector<RecordingMessageBox::Shown>& shown = boxes->shown();
    const bool asExpected = expected ? shown.size() == 1 && shown.front().text == *expected : shown.isEmpty();
    if (!asExpected) {
        std::fprintf(stderr, "expected %s\n", expected ? qPrintable("the message: " + *expected) : "no message");
        for (const RecordingMessageBox::Shown& box : shown)
            std::fprintf(stderr, "shown: %s\n", qPrintable(box.text));
    }
    FUZZ_REQUIRE(asExpected);
}

// The one message a load that the model predicts gives, if any; `refusal`
// is why the file is refused, if it is.
std::optional<QString> LoadMessage(const LoadPrediction& expected, FileFailure::Kind refusal)
{
    switch (expected.outcome) {
    case LoadOutcome::Loaded:
        break;
    case LoadOutcome::Refused:
        return refusal == FileFailure::NotSettings ? WrongModelMessage() : CannotReadMessage(FilePath(), {refusal});
    case LoadOutcome::WrongModel:
        return WrongModelMessage();
    case LoadOutcome::BadValue:
        return DataErrorMessage(expected.badLine);
    }
    return std::nullopt;
}

void RequireLoadAsModel(const IniModel* file, FileFailure::Kind refusal)
{
    FakePanel panel;
    FillDistinct(panel);
    for (size_t i = 0; i < panel.text.size(); ++i)
        panel.text[i] = QString::number(panel.spin[i]);
    const LoadPrediction expected =
        PredictLoad(file, ValuesOf(panel), [&panel](int index) { return panel.ChannelSettingMax(index); });
    boxes->clear();
    LoadConfigFile(panel);
    RequireMessage(LoadMessage(expected, refusal));
    if (!(ValuesOf(panel) == expected.panel))
        std::fprintf(stderr, "loaded values differ from the model's (outcome %d)\n",
                     static_cast<int>(expected.outcome));
    FUZZ_REQUIRE(ValuesOf(panel) == expected.panel);
    FUZZ_REQUIRE((panel.shown > 0) == expected.shownModeValues);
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
    // The model's cell keys are the panel's tables, in their order.
    size_t t = 0;
    for (PresetTable table : AllPresetTables) {
        FUZZ_REQUIRE(Layout(table).rows == CellGroups[t].rows && Layout(table).columns == CellGroups[t].columns);
        ++t;
    }
}

std::vector<GeneratedInput> GeneratedInputs()
{
    return {
        // A bad value far longer than a message can show.
        {"long-bad-value", "[Main]\r\nType=QVN-426ZT\r\nMusic0.0=" + QByteArray(300000, '7') + "\r\n"},
        {"over-the-size-limit", "[Main]\r\nType=QVN-426ZT\r\n" + QByteArray(IniModel::MaxBytes, ' ')},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    WriteBytes(FilePath(), original);
    dialogs->clear();

    const FileFailure::Kind refusal = IniModel::Refusal(original);
    std::optional<IniModel> model;
    if (!refusal)
        model.emplace(original);
    RequireLoadAsModel(model ? &*model : nullptr, refusal);

    FakePanel saved;
    FillFrom(saved, data, size);
    boxes->clear();
    SaveConfigFile(saved);
    const auto requireRefused = [&](FileFailure::Kind why) {
        RequireMessage(CannotSaveMessage(FilePath(), {why}));
        FUZZ_REQUIRE(ReadBytes(FilePath()) == original);
        FUZZ_REQUIRE(AloneInFolder(FilePath()));
    };
    if (!model) {
        requireRefused(refusal);
        return 0;
    }
    SetKeysOf(ValuesOf(saved), *model);
    const QByteArray expected = model->Bytes();
    if (expected.size() > IniModel::MaxBytes) {
        requireRefused(FileFailure::WouldOutgrow);
        return 0;
    }
    RequireMessage(std::nullopt);
    FUZZ_REQUIRE(ReadBytes(FilePath()) == expected);
    FUZZ_REQUIRE(AloneInFolder(FilePath()));

    FakePanel reloaded;
    LoadConfigFile(reloaded);
    FUZZ_REQUIRE(boxes->shown().isEmpty());
    FUZZ_REQUIRE(reloaded.SameState(saved));
    return 0;
}
