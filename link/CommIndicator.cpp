/*
 * Shows the shared log text in a read-only box that Timer1 redraws whenever the log's length
 * changes. From construction until it closes or is destroyed, the window marks the log as shown,
 * and Append keeps entries only while that mark is set. A double-click on the text empties the log
 * itself, and the next tick redraws.
 */
#include "link/CommIndicator.h"

#include "link/CommLog.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

const QString CommIndicator::Caption = QStringLiteral("通信指示器  双击清空显示  可拉长或宽");

namespace {
constexpr int DesignWidthTwips = 2625;
constexpr int DesignHeightTwips = 9930;
}  // namespace

CommIndicator::CommIndicator(CommLog& log, QWidget* parent) : QWidget(parent, Qt::Tool), log_(log)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Double-clicks land on the viewport rather than on the text box, so the filter watches the
    // viewport.
    Text1->viewport()->installEventFilter(this);
    // The text box always fills the window, whatever size it is given.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);
    resize(Twips::ToPixels(DesignWidthTwips), Twips::ToPixels(DesignHeightTwips));

    connect(&Timer1, &FormTimer::Timer, this, &CommIndicator::Timer1_Timer);
    Form_Load();
}

CommIndicator::~CommIndicator()
{
    Form_Unload();
}

void CommIndicator::Form_Load()
{
    log_.CommLogShown = true;
}

void CommIndicator::Form_Unload()
{
    log_.CommLogShown = false;
}

void CommIndicator::closeEvent(QCloseEvent* event)
{
    // The mark is cleared at close already; the destructor, run after WA_DeleteOnClose, only sets
    // the same value again.
    Form_Unload();
    QWidget::closeEvent(event);
}

bool CommIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        Text1_DblClick();
    return QWidget::eventFilter(watched, event);
}

void CommIndicator::Text1_DblClick()
{
    log_.CommLogText.clear();
}

void CommIndicator::Timer1_Timer()
{
    const int length = int(log_.CommLogText.size());
    if (length == LastLogLen)
        return;
    // Past 60000 characters both the box and the log are emptied, so LastLogLen is stored as 0.
    if (length > ClearAboveLength) {
        Text1->clear();
        log_.CommLogText.clear();
    }
    QString shown = log_.CommLogText;
    // Append joins entries with CR LF; a copy is converted, so the log keeps its own text.
    Text1->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text1->moveCursor(QTextCursor::End);
    LastLogLen = int(log_.CommLogText.size());
}
