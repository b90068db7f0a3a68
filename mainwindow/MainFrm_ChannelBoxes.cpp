// The channel setting boxes: initial volume, maximum and program number of
// each channel, a text box over a spin bar that holds the applied value.
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "mainwindow/MainFrm.h"
#include "mainwindow/TextBox.h"

#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace {

constexpr unsigned int Red = 0x0000FF;
constexpr unsigned int Black = 0x000000;
constexpr int VolumeTop = 80;

enum BoxKind { InitialVolume = 0, Maximum = 1, Program = 2 };

BoxKind KindOf(int index) { return static_cast<BoxKind>(index % 3); }

// The whole number a box's text holds, if it holds one.
std::optional<int> NumberIn(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

QString MainFrm::ProgramName(int channel, int value)
{
    switch (channel) {
    case 0: return QStringLiteral("MUS%1").arg(value + 1);
    case 1: return QStringLiteral("MIC%1").arg(value + 1);
    default:
        return value < 4 ? QStringLiteral("KTV%1").arg(value + 1) : QStringLiteral("EFF%1").arg(value - 3);
    }
}

void MainFrm::Text1_Change(int Index)
{
    Text1[Index]->setForeColor(Red);
}

void MainFrm::Text1_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii == 13)
        ValidateTextPair(Index);
    if (KeyAscii < '0' || KeyAscii > '9')
        KeyAscii = 0;
}

// A box's text that holds no number is restored from its spin bar; a number
// is clamped into the spin bar's range, so Enter always applies something
// the processor accepts.
int MainFrm::AppliedNumber(int index)
{
    QScrollBar* spin = VScroll1[index];
    const std::optional<int> typed = NumberIn(Text1[index]->text());
    if (!typed)
        return spin->value();
    return std::clamp(*typed, spin->minimum(), spin->maximum());
}

void MainFrm::ValidateTextPair(int Index)
{
    const BoxKind kind = KindOf(Index);
    if (kind == Program)
        return;
    const int channel = Index / 3;
    const int partner = kind == InitialVolume ? Index + 1 : Index - 1;

    int number = AppliedNumber(Index);
    // The partner's text may be an unapplied edit; compare with the number it shows, else its applied value.
    const int partnerNumber = NumberIn(Text1[partner]->text()).value_or(VScroll1[partner]->value());
    if (kind == InitialVolume && number > partnerNumber)
        number = partnerNumber;
    if (kind == Maximum && number < partnerNumber)
        number = partnerNumber;
    number = std::clamp(number, 0, VolumeTop);
    Text1[Index]->setText(QString::number(number));
    VScroll1[Index]->setValue(number);

    // Applied now, even when the spin bar already held this value and so
    // raised no change of its own to turn the box black.
    Text1[Index]->setForeColor(Black);

    if (kind == Maximum && number < C_ScrollBar4[channel]->Value())
        C_ScrollBar4[channel]->setValue(number);  // raises no Scroll: nothing is sent
}

void MainFrm::VScroll1_Change(int Index)
{
    const int channel = Index / 3;
    QScrollBar* spin = VScroll1[Index];
    switch (KindOf(Index)) {
    case InitialVolume:
        if (spin->value() > VScroll1[Index + 1]->value())
            spin->setValue(VScroll1[Index + 1]->value());  // re-enters and refreshes the text
        Text1[Index]->setText(QString::number(spin->value()));
        break;
    case Maximum:
        if (spin->value() < VScroll1[Index - 1]->value())
            spin->setValue(VScroll1[Index - 1]->value());
        Text1[Index]->setText(QString::number(spin->value()));
        break;
    case Program:
        Text1[Index]->setText(ProgramName(channel, spin->value()));
        break;
    }
    Text1[Index]->setForeColor(Black);
}
