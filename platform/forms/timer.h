#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace forms {

// A timer control: Interval in milliseconds and Enabled. Enabling a running
// timer does not restart it; changing the interval of a running timer
// restarts it. The tick runs as a guarded event handler.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    int Interval() const { return m_interval; }
    void setInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void onTimer(std::function<void()> handler) { m_handler = std::move(handler); }

signals:
    void timeout();

private:
    void update();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = false;
    std::function<void()> m_handler;
};

} // namespace forms
