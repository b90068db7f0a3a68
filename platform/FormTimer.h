#pragma once

#include <QObject>
#include <QTimer>

// A window timer with the forms runtime's rules: enabling starts a full
// interval, changing the interval of a running timer restarts it, and a
// disabled timer never fires, even if its tick was already due.
class FormTimer : public QObject {
    Q_OBJECT
public:
    explicit FormTimer(int interval = 0, bool enabled = false, QObject* parent = nullptr);

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);

signals:
    void Timer();

private:
    void restart();
    void fire();

    QTimer timer_;
    int interval_;
    bool enabled_;
};
