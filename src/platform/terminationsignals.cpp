/*
 * Turns SIGTERM, SIGHUP and SIGINT into one callback run outside the signal handler. The handler
 * writes the signal's number to a socket pair, whose notifier calls readPipe(), which runs the
 * callback given to arm(). A signal that comes before arm() waits in m_pending. The descriptors
 * belong to the whole process, so an object built while another holds them installs nothing.
 */
#include "platform/terminationsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int handledSignals[] = { SIGTERM, SIGHUP, SIGINT };
int wakeFds[2] = { -1, -1 };
struct sigaction previous[std::size(handledSignals)];
bool taken[std::size(handledSignals)] = {};

extern "C" void onTerminationSignal(int number)
{
    // The write may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Only async-signal-safe calls here: one write; a full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
    errno = savedErrno;
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (wakeFds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0)
        return;
    // Lets the reading loop end on an empty socket and keeps the handler from blocking on a full
    // one.
    for (int fd : wakeFds)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(handledSignals); ++i) {
        // A signal the starter chose to ignore (nohup) stays ignored.
        taken[i] = ::sigaction(handledSignals[i], nullptr, &previous[i]) == 0 && previous[i].sa_handler != SIG_IGN
            && ::sigaction(handledSignals[i], &action, nullptr) == 0;
    }
    m_installed = true;
}

TerminationSignals::~TerminationSignals()
{
    // Must come before the closing, or a signal could write to a closed descriptor.
    restoreDefaults();
    if (m_notifier) {
        delete m_notifier;
        for (int &fd : wakeFds) {
            ::close(fd);
            fd = -1;
        }
    }
}

void TerminationSignals::arm(std::function<void()> onSignal)
{
    m_onSignal = std::move(onSignal);
    // Queued: a signal kept so far is handled inside the event loop, which the handler may end.
    QMetaObject::invokeMethod(this, &TerminationSignals::readPipe, Qt::QueuedConnection);
}

void TerminationSignals::disarm()
{
    // Restored first, so that raising a signal still unhandled has its previous effect.
    restoreDefaults();
    readPipe();
    if (m_pending != 0 && !m_done)
        ::raise(m_pending);
}

void TerminationSignals::readPipe()
{
    if (!m_notifier)
        return;
    unsigned char byte = 0;
    // Empties the socket; the first signal is the one kept.
    while (::read(wakeFds[1], &byte, 1) == 1) {
        if (m_pending == 0)
            m_pending = byte;
    }
    if (m_pending == 0 || !m_onSignal || m_done)
        return;
    // Set before the callback, so a nested event loop cannot run it again; a further signal meets
    // the previous handlers.
    m_done = true;
    restoreDefaults();
    m_onSignal();
}

void TerminationSignals::restoreDefaults()
{
    if (!m_installed)
        return;
    m_installed = false;
    for (std::size_t i = 0; i < std::size(handledSignals); ++i) {
        if (taken[i])
            ::sigaction(handledSignals[i], &previous[i], nullptr);
        taken[i] = false;
    }
}
