#include "controls/C_ComboBox/C_ComboBox.h"

#include "controls/C_ComboBox/ComboList.h"
#include "controls/common/PropertyValues.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <limits>

namespace {
constexpr double ListRowPixels = 12.5;  // the list grows by this much per item
constexpr int CaptionLeft = 40;         // twips
constexpr int ArrowButton = 14;         // pixels at the face's right end, rim included
}  // namespace

C_ComboBox::C_ComboBox(QWidget* parent) : SkinnedControl(parent), faces_(this)
{
    faces_.Add(QStringLiteral(":/skin/C_ComboBox/normal.png"));
    faces_.Add(QStringLiteral(":/skin/C_ComboBox/pressed.png"));
    faces_.Add(QStringLiteral(":/skin/C_ComboBox/compact-normal.png"));
    faces_.Add(QStringLiteral(":/skin/C_ComboBox/compact-pressed.png"));

    label1_ = new QLabel(this);
    label1_->setAttribute(Qt::WA_TransparentForMouseEvents);  // a press on it is a press on the face
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette lettering = label1_->palette();
    lettering.setColor(QPalette::WindowText, VbColor(0x80FFFF));
    label1_->setPalette(lettering);

    list1_ = new ComboList(this);
    list1_->hide();
    list1_->resize(faces_.FaceSize(Image1).width(), 0);
    connect(list1_, &ComboList::Pressed, this, &C_ComboBox::Choose);

    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, VbColor(0x7F7F7F));
    setPalette(back);
    setFocusPolicy(Qt::ClickFocus);
    // The list is not meant to hold the activation, but some platforms hand
    // it to every window they show: take it back. Activation leaving for any
    // other window closes the list, as a loss of focus does.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (!listOpen_)
            return;
        if (now && now == list1_->windowHandle())
            window()->activateWindow();
        else if (!(now && now == window()->windowHandle()))
            Dismiss();
    });

    PlaceCaption();
    ForceSize();
}

void C_ComboBox::setAddItem(const QString& ItemStr)
{
    list1_->AddRow(ItemStr);
    if (list1_->currentRow() < 0)
        list1_->setCurrentRow(0);
    list1_->resize(list1_->width(), static_cast<int>(RoundHalfEven(list1_->count() * ListRowPixels)));
    emit PropertyChanged(QStringLiteral("AddItem"));
}

int C_ComboBox::TopIndex() const
{
    return list1_->currentRow();
}

void C_ComboBox::setTopIndex(int index)
{
    const int count = list1_->count();
    if (index >= count)
        index = count - 1;
    if (index < std::numeric_limits<short>::min() || index > std::numeric_limits<short>::max())
        throw RuntimeError(RuntimeError::Overflow, "list index " + std::to_string(index) + " does not fit");
    if (index < -1)
        throw RuntimeError(RuntimeError::InvalidProcedureCall,
                           "the list has no item " + std::to_string(index));
    list1_->setCurrentRow(index);
    indexAtOpen_ = index;
    label1_->setText(index >= 0 ? list1_->item(index)->text() : QString());
    emit PropertyChanged(QStringLiteral("TopIndex"));
}

void C_ComboBox::setShowSize(bool compact)
{
    showSize_ = compact;
    // The size and the caption follow at once: a fixed-size widget gets no
    // later resize that could bring them.
    PlaceCaption();
    ForceSize();
    emit PropertyChanged(QStringLiteral("ShowSize"));
}

void C_ComboBox::ReadProperties(const PropertyBag& bag)
{
    showSize_ = ReadBoolProperty(bag, QStringLiteral("ShowSize"), false);
    PlaceCaption();
    // A host lays a control out with its stored size, which may already be
    // the current one; the face size must follow the setting all the same.
    ForceSize();
}

void C_ComboBox::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("ShowSize"), showSize_);
}

int C_ComboBox::ListCount() const
{
    return list1_->count();
}

QString C_ComboBox::Caption() const
{
    return label1_->text();
}

QSize C_ComboBox::NormalFaceSize() const
{
    return faces_.FaceSize(showSize_ ? Image3 : Image1);
}

void C_ComboBox::ForceSize()
{
    // Fixed, so that a host asking for any other size gets this one at once,
    // shown or not.
    setFixedSize(NormalFaceSize());
    SetWindowRegion();
    ShowState();
}

void C_ComboBox::PlaceCaption()
{
    const int top = showSize_ ? 10 : 50;  // twips
    QFont caption(QStringLiteral("Liberation Sans"));  // Arial's metrics
    caption.setBold(true);
    caption.setPointSizeF(showSize_ ? 9 : 10.5);
    label1_->setFont(caption);
    // The caption covers the text field, up to the arrow button, from its
    // top-left corner down: its line is taller than the field below it.
    const QSize face = NormalFaceSize();
    const int left = Twips::ToPixels(CaptionLeft);
    label1_->setGeometry(left, Twips::ToPixels(top), face.width() - ArrowButton - left, face.height() - Twips::ToPixels(top));
}

void C_ComboBox::ShowState()
{
    faces_.Show(pressed_ ? (showSize_ ? Image4 : Image2) : (showSize_ ? Image3 : Image1));
    WatchPresses(listOpen_);
    if (!listOpen_) {
        list1_->hide();
        return;
    }
    PlaceList();
    list1_->show();  // above every ordinary window: it stays on top
}

void C_ComboBox::WatchPresses(bool on)
{
    if (on == watchingPresses_)
        return;
    watchingPresses_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool C_ComboBox::IsOwnWidget(const QObject* object) const
{
    if (!object->isWidgetType())
        return false;
    const auto* w = static_cast<const QWidget*>(object);
    // The list is a window of its own, which isAncestorOf does not cross into.
    return w == this || isAncestorOf(w) || w == list1_ || list1_->isAncestorOf(w);
}

bool C_ComboBox::ListHasActivation() const
{
    const QWindow* active = QGuiApplication::focusWindow();
    return active && active == list1_->windowHandle();
}

void C_ComboBox::PlaceList()
{
    // All in twips, from the control's place on the screen.
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    const QScreen* where = screen();
    const QRect screenRect = where ? where->geometry() : QRect(0, 0, 0, 0);
    const double faceHeight = Twips::FromPixels(NormalFaceSize().height());
    const double listHeight = Twips::FromPixels(list1_->height());
    const double screenBottom = Twips::FromPixels(screenRect.y() + screenRect.height());
    const double windowTop = Twips::FromPixels(corner.y());

    const double below = windowTop + faceHeight + 1;
    const double top = listHeight + RoundHalfEven(below) < screenBottom ? below : windowTop - listHeight - 1;
    list1_->move(corner.x(), Twips::ToPixels(top));
}

void C_ComboBox::SetWindowRegion()
{
    const QSize face = NormalFaceSize();
    setMask(QRegion(0, 0, face.width() + 1, face.height() + (listOpen_ ? 3 : 1)));
}

void C_ComboBox::Choose()
{
    listOpen_ = false;
    const QListWidgetItem* chosen = list1_->currentItem();
    label1_->setText(chosen ? chosen->text() : QString());
    SetWindowRegion();
    ShowState();
    int E_Index = list1_->currentRow();
    indexAtOpen_ = E_Index;
    emit Click(E_Index);
}

void C_ComboBox::Dismiss()
{
    if (!listOpen_)
        return;
    listOpen_ = false;
    RestoreSelection();
    SetWindowRegion();
    ShowState();
}

void C_ComboBox::RestoreSelection()
{
    // Hovering is not choosing: closing without a choice keeps the selection.
    if (indexAtOpen_ < list1_->count())
        list1_->setCurrentRow(indexAtOpen_);
}

void C_ComboBox::mousePressEvent(QMouseEvent*)
{
    if (pressed_)
        return;  // another button while the face is held
    pressed_ = true;
    if (listOpen_)
        RestoreSelection();
    else
        indexAtOpen_ = list1_->currentRow();
    listOpen_ = !listOpen_;
    SetWindowRegion();
    ShowState();
}

void C_ComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_ || event->buttons() != Qt::NoButton)
        return;
    pressed_ = false;
    SetWindowRegion();
    ShowState();
}

void C_ComboBox::focusOutEvent(QFocusEvent* event)
{
    // The list never asks for the focus, but a platform may still move it
    // there; that must not close the list before the press on a row arrives.
    if (!ListHasActivation())
        Dismiss();
    SkinnedControl::focusOutEvent(event);
}

void C_ComboBox::hideEvent(QHideEvent* event)
{
    Dismiss();  // a list must not float on after its control is gone
    SkinnedControl::hideEvent(event);
}

void C_ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && listOpen_) {
        Dismiss();
        return;
    }
    SkinnedControl::keyPressEvent(event);
}

void C_ComboBox::moveEvent(QMoveEvent* event)
{
    SkinnedControl::moveEvent(event);
    if (listOpen_)
        PlaceList();
}

void C_ComboBox::resizeEvent(QResizeEvent* event)
{
    SkinnedControl::resizeEvent(event);
    ForceSize();
}

void C_ComboBox::showEvent(QShowEvent* event)
{
    SkinnedControl::showEvent(event);
    // An open list follows the window it drops from.
    if (watchedWindow_ != window()) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    ShowState();
}

bool C_ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the face or the list is theirs to handle; any other closes
    // the list first and is never kept from its own control.
    if (watchingPresses_ && listOpen_ && watched->isWidgetType() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress) &&
        !IsOwnWidget(watched))
        Dismiss();
    if (watched == watchedWindow_ && listOpen_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        PlaceList();
    return SkinnedControl::eventFilter(watched, event);
}

void C_ComboBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
