// Building the window's controls from the layout's design data. The fader
// rows take their Tag, Title, maximum and value-tip kind from the column
// bindings of the preset tables, the one place those facts are kept.
#include "controls/C_Button/C_Button.h"
#include "controls/C_ComboBox/C_ComboBox.h"
#include "controls/C_FlagBar/C_FlagBar.h"
#include "controls/C_Option/C_Option.h"
#include "controls/C_OptionEx/C_OptionEx.h"
#include "controls/C_ProgressBar/C_ProgressBar.h"
#include "controls/C_ScrollBar/C_ScrollBar.h"
#include "controls/C_ScrollBar/ValueTipFormat.h"
#include "mainwindow/MainFrm.h"
#include "mainwindow/TextBox.h"
#include "params/ColumnBindings.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

#include <stdexcept>

namespace {

// The same colour the window paints under its skin, used for the frames' and strips' backgrounds.
constexpr unsigned int PanelColour = 0x3F3F3D;

// Places a control by the Left, Top, Width and Height its bag holds; a
// missing entry leaves that extent as it is.
void PlaceFromBag(QWidget* w, const PropertyBag& bag)
{
    const QVariant left = bag.ReadProperty(QStringLiteral("Left"));
    const QVariant top = bag.ReadProperty(QStringLiteral("Top"));
    const QVariant width = bag.ReadProperty(QStringLiteral("Width"));
    const QVariant height = bag.ReadProperty(QStringLiteral("Height"));
    // Both Left and Top are needed to move; with only one of them the control stays where it is.
    if (left.isValid() && top.isValid())
        Twips::Move(w, left.toInt(), top.toInt());
    if (width.isValid())
        Twips::SetWidth(w, width.toInt());
    if (height.isValid())
        Twips::SetHeight(w, height.toInt());
}

// The scale beside a row fader: its value box text at the top, middle and
// bottom of its range.
void AddScaleTexts(PropertyBag& bag, int maxValue, int tipType)
{
    // With maxValue 15 the three texts are for 15, 7 (integer division) and 0, each formatted by
    // the tip type.
    bag.WriteProperty(QStringLiteral("Text1"), ValueTipFormat::Text(tipType, maxValue, QString()));
    bag.WriteProperty(QStringLiteral("Text2"), ValueTipFormat::Text(tipType, maxValue / 2, QString()));
    bag.WriteProperty(QStringLiteral("Text3"), ValueTipFormat::Text(tipType, 0, QString()));
}

}  // namespace

int MainFrm::Layout(const QString& name) const
{
    const QVariant v = design_.Bag(QStringLiteral("Runtime")).ReadProperty(name);
    // There is no default: a layout lacking the constant throws rather than returning a made-up
    // size.
    if (!v.isValid())
        throw std::runtime_error(("layout constant missing: " + name).toStdString());
    return v.toInt();
}

void MainFrm::BuildControls()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    for (QFrame* frame : {Frame1, Frame2}) {
        frame->setFrameShape(QFrame::NoFrame);
        // The frames fill themselves with the panel colour, so the faders placed on them sit on
        // the panel rather than on the skin beneath.
        frame->setAutoFillBackground(true);
        QPalette p = frame->palette();
        p.setColor(QPalette::Window, VbColor(PanelColour));
        frame->setPalette(p);
    }

    // The strips are built after the fader rows and raised, so each strip lies over its row's
    // titles.
    BuildFaderRows();
    BuildStrips();

    const QString lists[] = {QStringLiteral("C_ComboBox1"), QStringLiteral("C_ComboBox2"), QStringLiteral("C_ComboBox3")};
    C_ComboBox* combos[3];
    // Each list reads its properties and is then placed from the same bag.
    for (int i = 0; i < 3; ++i) {
        combos[i] = new C_ComboBox(this);
        combos[i]->setObjectName(lists[i]);
        const PropertyBag bag = design_.Bag(lists[i]);
        combos[i]->ReadProperties(bag);
        PlaceFromBag(combos[i], bag);
    }
    // Filled through a local array so one loop serves all three lists.
    C_ComboBox1 = combos[0];
    C_ComboBox2 = combos[1];
    C_ComboBox3 = combos[2];

    for (int i = 0; i < 2; ++i) {
        const PropertyBag bag = design_.Bag(DesignData::Item(QStringLiteral("C_Option1"), i));
        C_Option1[i] = new C_Option(this);
        C_Option1[i]->setObjectName(DesignData::Item(QStringLiteral("C_Option1"), i));
        C_Option1[i]->ReadProperties(bag);
        PlaceFromBag(C_Option1[i], bag);
        // The index is captured by value, so each page button reports its own index.
        connect(C_Option1[i], &C_Option::Click, this, [this, i] { C_Option1_Click(i); });
    }

    BuildChannelColumn();
    BuildBottomBar();
}

void MainFrm::BuildFaderRows()
{
    // One row per preset table: where its faders' bindings come from, which widget holds them, and
    // the array their slots are in.
    struct Row {
        PresetTable table;
        QWidget* parent;
        C_ScrollBar** items;
        int count;
    };
    // Music faders sit on Frame1, the microphone row on the window, and both echo rows on Frame2.
    const Row rows[] = {
        {PresetTable::Music, Frame1, C_ScrollBar7.data(), int(C_ScrollBar7.size())},
        {PresetTable::Mic, this, C_ScrollBar1.data(), int(C_ScrollBar1.size())},
        {PresetTable::Ktv, Frame2, C_ScrollBar3.data(), int(C_ScrollBar3.size())},
        {PresetTable::Eff, Frame2, C_ScrollBar2.data(), int(C_ScrollBar2.size())},
    };
    for (const Row& row : rows) {
        for (const ColumnBinding& binding : Bindings(row.table)) {
            // Only fader bindings make row faders; switch bindings are handled below.
            if (binding.kind != ColumnBinding::Fader)
                continue;
            // A local copy of the bag, so the values written next override the layout's own
            // entries for this fader without changing design_.
            PropertyBag bag = design_.Bag(binding.ControlName());
            bag.WriteProperty(QStringLiteral("Title"), QString::fromUtf8(binding.title));
            bag.WriteProperty(QStringLiteral("MaxValue"), binding.maxValue);
            bag.WriteProperty(QStringLiteral("ValueTipType"), binding.tipType);
            AddScaleTexts(bag, binding.maxValue, binding.tipType);
            auto* fader = new C_ScrollBar(row.parent);
            fader->setObjectName(binding.ControlName());
            fader->ReadProperties(bag);
            // The Tag holds the parameter number as decimal text, the value ColumnTag reads back
            // for a column.
            fader->setTag(QString::number(binding.paramNo));
            PlaceFromBag(fader, bag);
            // The binding's item number picks the fader's slot in its row's array.
            row.items[binding.item] = fader;
        }
    }

    // The two output flags of the music table and their labels, on page 1 of the top row.
    for (const ColumnBinding& binding : Bindings(PresetTable::Music)) {
        if (binding.kind != ColumnBinding::Switch)
            continue;
        // A switch whose control name is not C_FlagBar2 is stored as C_FlagBar3.
        auto* flag = new C_FlagBar(Frame1);
        flag->setObjectName(binding.ControlName());
        flag->ReadProperties(design_.Bag(binding.ControlName()));
        flag->setTag(QString::number(binding.paramNo));
        (binding.ControlName() == QLatin1String("C_FlagBar2") ? C_FlagBar2 : C_FlagBar3) = flag;
    }
    // Built after the flags, so these labels stack above them on Frame1.
    Label3 = BuildLabel(QStringLiteral("Label3"), Frame1);
    Label6 = BuildLabel(QStringLiteral("Label6"), Frame1);
}

void MainFrm::BuildStrips()
{
    // In front of the frames and the microphone row: each covers the titles of its row.
    for (int i = 0; i < 5; ++i) {
        auto* strip = new QLabel(this);
        strip->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        // Strip i takes the pixmap PictureN.png with N = i + 1, and the strip is sized to that
        // pixmap.
        const QPixmap picture(QStringLiteral(":/skin/strips/Picture%1.png").arg(i + 1));
        strip->setPixmap(picture);
        strip->resize(picture.size());
        // Filled with the panel colour so transparent parts of the strip pixmap do not show what
        // lies beneath.
        strip->setAutoFillBackground(true);
        QPalette p = strip->palette();
        p.setColor(QPalette::Window, VbColor(PanelColour));
        strip->setPalette(p);
        strip->raise();
        Picture[i] = strip;
    }
}

void MainFrm::BuildChannelColumn()
{
    for (int j = 0; j < 3; ++j) {
        const QString name = DesignData::Item(QStringLiteral("C_ScrollBar4"), j);
        const PropertyBag bag = design_.Bag(name);
        auto* fader = new C_ScrollBar(this);
        fader->setObjectName(name);
        fader->ReadProperties(bag);
        PlaceFromBag(fader, bag);
        C_ScrollBar4[j] = fader;
    }

    for (int i = 0; i < 9; ++i) {
        // Three boxes per channel: i = 5 gives channel 1 with i % 3 = 2, its program box.
        const int channel = i / 3;
        const bool program = i % 3 == 2;

        Label1[i] = BuildLabel(DesignData::Item(QStringLiteral("Label1"), i), this);

        auto* box = new TextBox(this);
        box->setObjectName(DesignData::Item(QStringLiteral("Text1"), i));
        QFont boxFont(QStringLiteral("Arial"));
        boxFont.setPointSizeF(8);
        box->setFont(boxFont);
        box->setTextMargins(0, 0, 0, 0);
        box->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; border: 1px solid #7f7f7f; background: white; }"));
        PlaceFromBag(box, design_.Bag(box->objectName()));
        auto* spin = new QScrollBar(Qt::Vertical, this);
        spin->setObjectName(DesignData::Item(QStringLiteral("VScroll1"), i));
        PlaceFromBag(spin, design_.Bag(spin->objectName()));
        // Program ranges follow ProgramName: channel 2 has 0..7 (KTV1–4, then EFF1–4), channels 0
        // and 1 have 0..5; volume boxes have 0..80.
        spin->setRange(0, program ? (channel == 2 ? 7 : 5) : 80);
        spin->setSingleStep(1);
        spin->setPageStep(1);
        // Maximum boxes start at 80 and all others at 0, so each initial volume starts at or below
        // its maximum. Nothing handles this change yet, because the spin bar is connected only
        // further down, so the box text is set by hand.
        spin->setValue(i % 3 == 1 ? 80 : 0);
        if (program) {
            box->setReadOnly(true);  // locked: a program is chosen with the spin bar only
            box->setText(ProgramName(channel, 0));
        } else {
            // Two digits hold every volume up to 80.
            box->setMaxLength(2);
            box->setText(QString::number(spin->value()));
        }
        // Shown as applied: the text matches the spin bar's value.
        box->setForeColor(0);
        Text1[i] = box;
        VScroll1[i] = spin;

        connect(box, &TextBox::Change, this, [this, i] { Text1_Change(i); });
        connect(box, &TextBox::KeyPress, this, [this, i](int& key) { Text1_KeyPress(i, key); });
        // Connected last, after the first value and text are set, so building raises no Change
        // handling.
        connect(spin, &QScrollBar::valueChanged, this, [this, i] { VScroll1_Change(i); });
    }
    for (int j = 0; j < 3; ++j)
        Label2[j] = BuildLabel(DesignData::Item(QStringLiteral("Label2"), j), this);
}

void MainFrm::BuildBottomBar()
{
    // A generic lambda, so the three option arrays of different sizes share one builder.
    auto optionArray = [this](const QString& name, auto& items) {
        for (int i = 0; i < int(items.size()); ++i) {
            const PropertyBag bag = design_.Bag(DesignData::Item(name, i));
            items[i] = new C_OptionEx(this);
            items[i]->setObjectName(DesignData::Item(name, i));
            items[i]->ReadProperties(bag);
            PlaceFromBag(items[i], bag);
        }
    };
    optionArray(QStringLiteral("C_OptionEx1"), C_OptionEx1);
    optionArray(QStringLiteral("C_OptionEx2"), C_OptionEx2);
    optionArray(QStringLiteral("C_OptionEx3"), C_OptionEx3);

    C_FlagBar1 = new C_FlagBar(this);
    C_FlagBar1->setObjectName(QStringLiteral("C_FlagBar1"));
    C_FlagBar1->ReadProperties(design_.Bag(QStringLiteral("C_FlagBar1")));
    // The bag is fetched twice, once for the properties and once for the placement.
    PlaceFromBag(C_FlagBar1, design_.Bag(QStringLiteral("C_FlagBar1")));

    for (int i = 0; i < 4; ++i) {
        const PropertyBag bag = design_.Bag(DesignData::Item(QStringLiteral("C_Button1"), i));
        C_Button1[i] = new C_Button(this);
        C_Button1[i]->setObjectName(DesignData::Item(QStringLiteral("C_Button1"), i));
        C_Button1[i]->ReadProperties(bag);
        PlaceFromBag(C_Button1[i], bag);
    }

    // The progress bar takes only its placement from its bag; it reads no other properties.
    C_ProgressBar1 = new C_ProgressBar(this);
    C_ProgressBar1->setObjectName(QStringLiteral("C_ProgressBar1"));
    PlaceFromBag(C_ProgressBar1, design_.Bag(QStringLiteral("C_ProgressBar1")));
}
