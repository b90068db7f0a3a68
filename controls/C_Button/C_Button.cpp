#include "controls/C_Button/C_Button.h"

#include "controls/common/PropertyValues.h"
#include "platform/Modules.h"
#include "platform/RuntimeError.h"
#include "platform/TrackMouseEvent.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/WindowMessage.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {

constexpr unsigned int BackColor = 0x3D3F3F;
constexpr unsigned int CaptionColor = 0xE3E1DF;
constexpr unsigned int PressedCaptionColor = 0xFFC0C0;

// The caption's top edge, in twips, for the normal, hover and pressed looks:
// it sinks as the button goes down.
constexpr int CaptionTop[] = {80, 70, 90};

}  // namespace

C_Button::C_Button(QWidget* parent) : SkinnedControl(parent)
{
    for (int i = 0; i < FaceCount; ++i)
        Image1.Add(FaceResource(i));

    Label1 = new QLabel(QStringLiteral("文字"), this);
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A press on the caption is a press on the face beneath it.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, VbColor(BackColor));
    setPalette(palette);
    setAutoFillBackground(true);
    setMouseTracking(true);

    SizeToFace();
    ShowState();
}

C_Button::~C_Button()
{
    // The stub calls back into this object, so it goes first.
    try {
        hook_.UnhookAll();
    } catch (...) {
    }
}

QString C_Button::FaceResource(int index)
{
    static const char* const names[FaceCount] = {"large-normal", "large-hover", "large-pressed",
                                                 "small-normal", "small-hover", "small-pressed"};
    return QStringLiteral(":/skin/C_Button/%1.png").arg(QLatin1String(names[index]));
}

void C_Button::setState(int value)
{
    const quint8 state = CByte(value);
    if (state == State)
        return;
    State = state;
    ShowState();
    emit PropertyChanged(QStringLiteral("State"));
}

QString C_Button::Caption() const
{
    return Label1->text();
}

void C_Button::setCaption(const QString& value)
{
    Label1->setText(value);
    SizeToFace();
    emit PropertyChanged(QStringLiteral("Caption"));
}

void C_Button::setButtonIndex(int value)
{
    ButtonIndex_ = CheckedButtonIndex(value);
    SizeToFace();
    ShowState();
    emit PropertyChanged(QStringLiteral("ButtonIndex"));
}

quint8 C_Button::CheckedButtonIndex(long value)
{
    return CheckedFaceIndex(value, FaceCount / 3, QStringLiteral("ButtonIndex"));
}

void C_Button::ReadProperties(const PropertyBag& bag)
{
    ButtonIndex_ = CheckedButtonIndex(ReadByteProperty(bag, QStringLiteral("ButtonIndex"), 0));
    Label1->setText(bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("按钮")).toString());
    SizeToFace();
    ShowState();
    // This program has no form designer: the button always runs, so hover
    // tracking is always set up.
    StartHoverTracking();
}

void C_Button::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("ButtonIndex"), ButtonIndex_);
    bag.WriteProperty(QStringLiteral("Caption"), Label1->text());
}

void C_Button::StartHoverTracking()
{
    if (hook_.HookSlot(this, false) != -1)
        return;  // hooked by an earlier reading of the properties
    CanTrack = true;
    TrackViaUser32 = IsFunctionExported(QStringLiteral("TrackMouseEvent"), QStringLiteral("User32"));
    if (!TrackViaUser32 && !IsFunctionExported(QStringLiteral("_TrackMouseEvent"), QStringLiteral("Comctl32")))
        CanTrack = false;
    if (CanTrack) {
        hook_.HookWindow(this);
        hook_.AddHookMsg(this, WM_MOUSEMOVE, WindowHook::After);
        hook_.AddHookMsg(this, WM_MOUSELEAVE, WindowHook::After);
    }
}

void C_Button::zSubclass_Proc(bool, bool&, qint32&, QWidget*& lng_hWnd, qint32& uMsg, qint32&, qint32&)
{
    if (uMsg == WM_MOUSEMOVE) {
        if (MouseInside)
            return;
        MouseInside = true;
        StartLeaveTracking(lng_hWnd);
        State = 1;
        ShowState();
        emit MouseEnter();
    } else if (uMsg == WM_MOUSELEAVE) {
        MouseInside = false;
        State = 0;
        ShowState();
        emit MouseLeave();
    }
}

void C_Button::StartLeaveTracking(QWidget* hWnd)
{
    if (!CanTrack)
        return;
    using TrackFunction = bool (*)(TRACKMOUSEEVENT*);
    const auto track = reinterpret_cast<TrackFunction>(
        TrackViaUser32 ? ApiAddress(QStringLiteral("User32"), QStringLiteral("TrackMouseEvent"))
                       : ApiAddress(QStringLiteral("Comctl32"), QStringLiteral("_TrackMouseEvent")));
    TRACKMOUSEEVENT request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = hWnd;
    request.dwHoverTime = 0;
    if (track)
        track(&request);
}

void C_Button::SizeToFace()
{
    // Fixed, so that a host asking for any other size gets this one at once, shown or not.
    setFixedSize(Image1.FaceSize(ButtonIndex_ * 3));
    // The caption spans the face and centres its text, so it stays centred
    // whatever its font size.
    Label1->resize(width(), Label1->sizeHint().height());
    Label1->move(Twips::ToPixels(Twips::Width(this) / 2.0 - Twips::Width(Label1) / 2.0), Label1->y());
}

void C_Button::ShowState()
{
    const int first = ButtonIndex_ * 3;
    QFont font = Label1->font();
    font.setPointSize(ButtonIndex_ == 0 ? 12 : 8);
    Label1->setFont(font);
    Label1->resize(Label1->width(), Label1->sizeHint().height());

    if (State > 2) {
        Image1.Show(-1);
        return;
    }
    const int face = first + State;
    if (Image1.Visible() != face)
        Image1.Show(face);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, VbColor(State == 2 ? PressedCaptionColor : CaptionColor));
    Label1->setPalette(palette);
    Twips::SetTop(Label1, CaptionTop[State]);
}

void C_Button::mousePressEvent(QMouseEvent*)
{
    if (Image1.Visible() < 0)
        return;  // only a face takes the mouse
    MouseIsDown = true;
    State = 2;
    ShowState();
}

void C_Button::mouseMoveEvent(QMouseEvent*)
{
    if (Image1.Visible() < 0)
        return;
    State = MouseIsDown ? 2 : 1;
    ShowState();
}

void C_Button::mouseReleaseEvent(QMouseEvent*)
{
    if (Image1.Visible() < 0 && !MouseIsDown)
        return;
    MouseIsDown = false;
    State = 1;
    const QPointer<C_Button> alive(this);
    emit Click();
    // The face stays pressed while the handlers run, as long transfers start there.
    if (alive)
        ShowState();
}

void C_Button::resizeEvent(QResizeEvent*)
{
    SizeToFace();
    SetWindowRegion();
}

void C_Button::showEvent(QShowEvent*)
{
    ShowState();
}
