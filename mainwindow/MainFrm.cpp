/*
 * Builds the main window from the layout design data chosen by its form type, and paints its skin.
 * The constructor loads that data, gives the timers their parent and builds the window. It then
 * lets each subject connect its events and runs Form_Load last. BuildWindow takes the caption,
 * skin, fixed client size in twips and centring from the Form bag. BuildLabel turns one named bag
 * into a styled, mouse-transparent label, with defaults for any missing entries.
 */
#include "mainwindow/MainFrm.h"

#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>

MainFrm::MainFrm(int formType, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      formType_(formType),
      design_(DesignData::Load(LayoutResource(formType)))
{
    for (FormTimer* t : {&Timer2, &TimeOuter, &Timer3, &Timer4, &CommConnect, &Timer1})
        t->setParent(this);
    // Controls exist only after this call, so the Connect steps that wire their events must follow
    // it, and Form_Load runs once everything is wired.
    BuildWindow();
    ConnectLink();
    ConnectLiveEdits();
    ConnectSwitches();
    ConnectFrame();
    Form_Load();
}

MainFrm::~MainFrm()
{
    delete commIndicator_;  // it shows the link's log, which goes with this window
}

QString MainFrm::LayoutResource(int formType)
{
    // Form type 1 takes the big layout; 0, 2 or any other value takes the small one.
    return formType == 1 ? QStringLiteral(":/layouts/MainFrm_Big.txt") : QStringLiteral(":/layouts/MainFrm_Small.txt");
}

void MainFrm::BuildWindow()
{
    const PropertyBag form = design_.Bag(QStringLiteral("Form"));
    setWindowTitle(form.ReadProperty(QStringLiteral("Caption")).toString());
    skin_ = QPixmap(form.ReadProperty(QStringLiteral("Picture")).toString());

    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/skin/icon/icon_%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    // Fixed single border: the client area cannot be resized.
    setFixedSize(Twips::ToPixels(form.ReadProperty(QStringLiteral("ClientWidth")).toInt()),
                 Twips::ToPixels(form.ReadProperty(QStringLiteral("ClientHeight")).toInt()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres on the available area: with an area of (0,0) to (1919,1039) and an 800×600
        // window, the centres are (959,519) and (399,299), so the window moves to (560,220).
        move(area.center() - rect().center());
    }

    BuildControls();
    // Made after BuildControls so that, as later siblings, these labels stack above the controls.
    Label4 = BuildLabel(QStringLiteral("Label4"), this);
    Label5 = BuildLabel(QStringLiteral("Label5"), this);
}

QLabel* MainFrm::BuildLabel(const QString& name, QWidget* parent)
{
    const PropertyBag bag = design_.Bag(name);
    auto* label = new QLabel(bag.ReadProperty(QStringLiteral("Caption")).toString(), parent);
    label->setObjectName(name);
    Twips::Place(label, bag.ReadProperty(QStringLiteral("Left")).toInt(), bag.ReadProperty(QStringLiteral("Top")).toInt(),
                 bag.ReadProperty(QStringLiteral("Width"), 975).toInt(), bag.ReadProperty(QStringLiteral("Height"), 255).toInt());
    QFont font(bag.ReadProperty(QStringLiteral("FontName"), QStringLiteral("Arial")).toString());
    font.setPointSizeF(bag.ReadProperty(QStringLiteral("FontSize"), 9).toDouble());
    font.setBold(bag.ReadProperty(QStringLiteral("FontBold"), 0).toInt() != 0);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, VbColor(bag.ReadProperty(QStringLiteral("ForeColor"), 0).toUInt()));
    label->setPalette(palette);
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // Values outside 0..2 are clamped, so 5 gives centre and −1 gives left.
    const int alignment = qBound(0, bag.ReadProperty(QStringLiteral("Alignment"), 0).toInt(), 2);
    label->setAlignment(alignments[alignment] | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);  // transparent over the skin
    // A caption is painted skin: where its box reaches over a control (a switch
    // under its caption, a box under its heading) the press belongs to the control.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void MainFrm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Filled first so any part the skin pixmap leaves uncovered shows the panel colour.
    painter.fillRect(rect(), VbColor(0x3F3F3D));
    painter.drawPixmap(0, 0, skin_);
}
