#pragma once

#include <QObject>
#include <QString>

#include <csignal>
#include <memory>
#include <vector>

// A desktop session manager of the test's own (XSMP over ICE, in the test's event loop): a
// program started with SESSION_MANAGER set to address() on an X display becomes its client.
class LoopbackSessionManager : public QObject
{
public:
    LoopbackSessionManager();
    ~LoopbackSessionManager() override;

    // Empty when no socket could be opened.
    QString address() const { return m_address; }
    // Clients registered and still connected.
    int clients() const;
    // SaveYourselfDone answers so far.
    int savesDone() const { return m_savesDone; }

    // To every client: a save request, a checkpoint of the running session unless shutdown;
    // then the end of the session.
    void saveYourself(bool shutdown);
    void die();

private:
    struct Client;
    struct Listener;
    void accept(Listener &listener);
    void process(Client &client);
    Client *clientOf(void *smsConn);

    friend struct SessionCallbacks;
    QString m_address;
    void *m_listenObjects = nullptr; // IceListenObj *, as libICE handed it out
    int m_listenCount = 0;
    std::vector<std::unique_ptr<Listener>> m_listeners;
    std::vector<std::unique_ptr<Client>> m_clients;
    int m_savesDone = 0;
    struct sigaction m_previousSigpipe = {};
};
