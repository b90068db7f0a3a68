#include "params/ConfigFile.h"

#include "params/ConfigFileDialogs.h"
#include "params/ConfigFileMessages.h"
#include "params/Ini_Oper.h"
#include "platform/Conversions.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

using namespace Ini_Oper;

const char* const ConfigModelType = "QVN-426ZT";
const char* const ConfigSection = "Main";

namespace {

const char* const CellPrefixes[] = {"Music", "Mic", "Ktv", "Eff"};
const char* const ChannelDefaults[3] = {"0", "80", "0"};  // initial volume, maximum, program

QString ChannelKey(int channel, int item)
{
    return QStringLiteral("VOL%1.%2").arg(channel).arg(item);
}

// A value of the file that the panel cannot take; ends the load.
class BadValue : public std::runtime_error {
public:
    BadValue(const QString& key, const QString& text)
        : std::runtime_error("bad value"), line(key + QLatin1Char('=') + text)
    {
    }
    QString line;
};

std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<long> ParseWholeNumber(const QString& text)
{
    const std::optional<double> value = ParseNumber(text);
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 1e9)
        return std::nullopt;
    return static_cast<long>(*value);
}

std::optional<long> ParseInRange(const QString& text, long max)
{
    const std::optional<long> value = ParseWholeNumber(text);
    return value && *value >= 0 && *value <= max ? value : std::nullopt;
}

double Number(const QString& key, const QString& text)
{
    if (const std::optional<double> value = ParseNumber(text))
        return *value;
    throw BadValue(key, text);
}

long WholeNumber(const QString& key, const QString& text)
{
    if (const std::optional<long> value = ParseWholeNumber(text))
        return *value;
    throw BadValue(key, text);
}

long InRange(const QString& key, const QString& text, long max)
{
    if (const std::optional<long> value = ParseInRange(text, max))
        return *value;
    throw BadValue(key, text);
}

// A cell takes a byte; a fraction goes to the nearest whole number, halves to even.
unsigned char CellValue(const QString& key, const QString& text)
{
    const double number = Number(key, text);
    const long value = number > -1 && number < 256 ? RoundHalfEven(number) : -1;
    if (value < 0 || value > 255)
        throw BadValue(key, text);
    return static_cast<unsigned char>(value);
}

// A channel's initial volume and maximum go through the boxes' own rules.
// A pair in order goes in whole, the box that cannot collide with the
// window's other applied value first: one by one in a fixed order, the
// window's old maximum would hold down the file's initial volume. A pair out
// of order goes in one box after the other, as typed values would: the
// initial volume against the window's maximum, then the maximum against it.
void LoadVolumePair(ConfigPanel& panel, int channel)
{
    const int initial = 3 * channel;
    const int maximum = initial + 1;
    const QString initialKey = ChannelKey(channel, 0);
    const QString initialText = ReadIniValue(initialKey, QLatin1String(ChannelDefaults[0]));
    const long initialVolume = WholeNumber(initialKey, initialText);
    if (initialVolume < 0)
        throw BadValue(initialKey, initialText);
    const QString maximumKey = ChannelKey(channel, 1);
    const QString maximumText = ReadIniValue(maximumKey, QLatin1String(ChannelDefaults[1]));
    const std::optional<long> maximumVolume = ParseInRange(maximumText, panel.ChannelSettingMax(maximum));

    if (maximumVolume && initialVolume <= *maximumVolume) {
        panel.SetChannelText(initial, QString::number(initialVolume));
        panel.SetChannelText(maximum, QString::number(*maximumVolume));
        const bool maximumFirst = initialVolume > panel.ChannelSetting(maximum);
        panel.ValidateTextPair(maximumFirst ? maximum : initial);
        panel.ValidateTextPair(maximumFirst ? initial : maximum);
        return;
    }
    // The box holds two digits; any number past the spin bar's top ends at
    // the window's maximum all the same.
    panel.SetChannelText(initial, QString::number(std::min(initialVolume, long(panel.ChannelSettingMax(initial)))));
    panel.ValidateTextPair(initial);
    if (!maximumVolume)  // one the spin bar cannot hold
        throw BadValue(maximumKey, maximumText);
    panel.SetChannelText(maximum, QString::number(*maximumVolume));
    panel.ValidateTextPair(maximum);
}

void ReportSaveFailure(ConfigPanel& panel, const QString& name, const FileFailure& failure)
{
    Program::Beep();
    MsgBox(CannotSaveMessage(name, failure), MsgBoxStyle::Exclamation, QString(), panel.Window());
}

int InputSelect(const ConfigPanel& panel)
{
    for (int item = 0; item < 3; ++item)
        if (panel.InputOption(item))
            return item;
    return 3;
}

// Every key of the panel's state, in the file's order. Inside an IniBatch
// they all go into one replace of the file, so that a save that fails half
// way cannot leave a file that is half old and half new.
void WriteSettings(ConfigPanel& panel)
{
    WriteIniValue(QStringLiteral("Type"), QLatin1String(ConfigModelType));
    const PresetTables& tables = panel.Tables();
    for (PresetTable table : AllPresetTables) {
        const ParamTable& cells = tables.Table(table);
        for (int row = 0; row < cells.Rows(); ++row)
            for (int column = 0; column < cells.Columns(); ++column)
                WriteIniValue(CellKey(table, row, column), cells(row, column).Value);
    }
    WriteIniValue(QStringLiteral("INPUTSELECT"), InputSelect(panel));
    WriteIniValue(QStringLiteral("EX"), panel.Exciter() ? 1 : 0);
    WriteIniValue(QStringLiteral("MUTE"), panel.MuteLock(0) ? 1 : 0);
    WriteIniValue(QStringLiteral("LOCK"), panel.MuteLock(1) ? 1 : 0);
    for (int channel = 0; channel < 3; ++channel)
        for (int item = 0; item < 3; ++item)
            WriteIniValue(ChannelKey(channel, item), panel.ChannelSetting(3 * channel + item));
}

}  // namespace

QString CellKey(PresetTable table, int row, int column)
{
    return QStringLiteral("%1%2.%3").arg(QLatin1String(CellPrefixes[static_cast<int>(table)])).arg(row).arg(column);
}

void SaveConfigFile(ConfigPanel& panel)
{
    QString name = ShowSaveDialog(panel.Window());
    if (name.isEmpty())
        return;
    if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name += QLatin1String(".txt");
    IniFileName = name;
    IniSection = QLatin1String(ConfigSection);

    // Asked here, not by the dialog: only now is it known which file is
    // written, and whether the save can go through at all. A save that
    // would be refused says why without asking first.
    std::optional<IniBatch> batch(std::in_place);
    WriteSettings(panel);
    if (const FileFailure refused = batch->Refusal())
        return ReportSaveFailure(panel, name, refused);
    if (QFileInfo::exists(name)) {
        if (!ConfirmSaveOver(panel.Window(), name))
            return;
        // Read again after the question: whatever changed the file while it
        // was open is kept, and judged again.
        batch.reset();
        batch.emplace();
        WriteSettings(panel);
    }
    if (!batch->Commit())
        ReportSaveFailure(panel, name, batch->Failure());
}

void LoadConfigFile(ConfigPanel& panel)
{
    QString failure;
    try {
        const QString name = ShowOpenDialog(panel.Window());
        if (name.isEmpty() || !QFileInfo::exists(name))
            return;
        IniFileName = name;
        IniSection = QLatin1String(ConfigSection);

        const IniSnapshot file;
        if (!file.Readable()) {
            // A file that is no text at all gets the answer a file of another model gets.
            const bool noText = file.Failure().kind == FileFailure::NotSettings;
            MsgBox(noText ? WrongModelMessage() : CannotReadMessage(name, file.Failure()), MsgBoxStyle::Critical,
                   QString(), panel.Window());
            return;
        }
        if (ReadIniValue(QStringLiteral("Type"), QStringLiteral("NULL")) != QLatin1String(ConfigModelType)) {
            MsgBox(WrongModelMessage(), MsgBoxStyle::Critical, QString(), panel.Window());
            return;
        }

        // Every row, not only the selected ones; the selectors stay.
        PresetTables& tables = panel.Tables();
        for (PresetTable table : AllPresetTables) {
            ParamTable& cells = tables.Table(table);
            for (int row = 0; row < cells.Rows(); ++row)
                for (int column = 0; column < cells.Columns(); ++column) {
                    const QString key = CellKey(table, row, column);
                    cells(row, column).Value = CellValue(key, ReadIniValue(key, QStringLiteral("0")));
                }
        }
        panel.ShowModeValues();

        for (int item = 0; item < 3; ++item)
            panel.SetInputOption(item, false);
        const QString inputKey = QStringLiteral("INPUTSELECT");
        const QString inputText = ReadIniValue(inputKey, QStringLiteral("0"));
        const long input = WholeNumber(inputKey, inputText);
        if (input < 0)
            throw BadValue(inputKey, inputText);
        if (input <= 2)  // 3 or more: no input, as the processor may answer too
            panel.SetInputOption(static_cast<int>(input), true);

        const auto truth = [](const QString& key) { return Number(key, ReadIniValue(key, QStringLiteral("0"))) != 0; };
        panel.SetExciter(truth(QStringLiteral("EX")));
        panel.SetMuteLock(0, truth(QStringLiteral("MUTE")));
        panel.SetMuteLock(1, truth(QStringLiteral("LOCK")));

        for (int channel = 0; channel < 3; ++channel) {
            LoadVolumePair(panel, channel);
            const int index = 3 * channel + 2;
            const QString key = ChannelKey(channel, 2);
            const QString text = ReadIniValue(key, QLatin1String(ChannelDefaults[2]));
            panel.SetChannelSetting(index, static_cast<int>(InRange(key, text, panel.ChannelSettingMax(index))));
            panel.VScroll1_Change(index);
        }
        return;
    } catch (const BadValue& bad) {
        failure = bad.line;
    } catch (const std::exception&) {
        // a routine of the panel refused a value
    }
    // What was applied before the bad key stays: the operator sees the
    // message and can load another file.
    MsgBox(failure.isEmpty() ? DataErrorMessage() : DataErrorMessage(failure), MsgBoxStyle::Critical, QString(),
           panel.Window());
}
