#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (logout, kill, a closed terminal, Ctrl+C) end the run in order.
// The handler only writes the signal's number to a pipe; the event loop reads it and calls the
// handler given to arm(). Until then a signal waits, so a run is never ended half-loaded.
// One object per process.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    // The previous actions come back.
    ~TerminationSignals() override;

    // From now on the first signal, or one that came before, calls onSignal once; after it the
    // previous actions come back, so a second signal still ends a run that does not end.
    void arm(std::function<void()> onSignal);
    // The previous actions come back at once; a signal that came meanwhile is raised again, to
    // take its usual action now.
    void disarm();

    bool installed() const { return m_installed; }

private:
    void readPipe();
    void restoreDefaults();

    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_onSignal;
    int m_pending = 0;
    bool m_installed = false;
    bool m_done = false;
};
