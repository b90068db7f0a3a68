#pragma once

#include "mainwindow/DesignData.h"
#include "platform/FormTimer.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

// The program's one working window, in the full (MainFormType 1) or the
// compact layout (any other value). Both layouts are the same class; they
// differ only in their design data.
class MainFrm : public QWidget {
    Q_OBJECT
public:
    explicit MainFrm(int formType, QWidget* parent = nullptr);
    ~MainFrm() override;

    int FormType() const { return formType_; }
    bool IsBig() const { return formType_ == 1; }
    const DesignData& Design() const { return design_; }

    // Status and banner labels.
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

    // The window's timers; their handlers are connected where they are implemented.
    FormTimer Timer2{15, true};         // receive poll
    FormTimer TimeOuter{1000, false};   // reply time-out
    FormTimer Timer3{5000, true};       // keep-alive sync byte
    FormTimer Timer4{4000, false};      // keep-alive watchdog
    FormTimer CommConnect{100, false};  // connection search
    FormTimer Timer1{300, false};       // key selector back to neutral

    static QString LayoutResource(int formType);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildWindow();
    QLabel* BuildLabel(const QString& name);
    void Form_Load();

    int formType_;
    DesignData design_;
    QPixmap skin_;
};
