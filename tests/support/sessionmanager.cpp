/*
 * Plays the session manager's side of XSMP inside the test's event loop, through libSM and libICE.
 * Socket notifiers drive it: a readable listening socket leads to a client record, and a readable
 * connection is handed to libICE, which calls back here as messages come in. Those callbacks fill
 * in the record, grant requests to interact at once and count finished saves, while other methods
 * send save and die messages to the registered clients. New clients are tied to the manager
 * constructed last.
 */
#include "sessionmanager.h"

#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <csignal>
#include <cstdlib>

struct LoopbackSessionManager::Listener
{
    IceListenObj ice = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
};

// Filled in stages: ice when the connection is accepted, sms when XSMP starts on it, registered
// once the client has its id. A client that is gone keeps its record with all three cleared.
struct LoopbackSessionManager::Client
{
    IceConn ice = nullptr;
    SmsConn sms = nullptr;
    bool registered = false;
    std::unique_ptr<QSocketNotifier> notifier;
};

// The XSMP callbacks, each handed the manager as its data. libSM takes its new-client callback
// once per process, so that one finds the manager alive now.
struct SessionCallbacks
{
    static inline LoopbackSessionManager *current = nullptr;
    static LoopbackSessionManager *manager(SmPointer data) { return static_cast<LoopbackSessionManager *>(data); }

    // libSM hands over the previous id, null for a new client, to be freed here; a fresh id is
    // given either way.
    static Status registerClient(SmsConn sms, SmPointer data, char *previousId)
    {
        std::free(previousId);
        char *id = SmsGenerateClientID(sms);
        SmsRegisterClientReply(sms, id);
        std::free(id);
        if (LoopbackSessionManager::Client *client = manager(data)->clientOf(sms))
            client->registered = true;
        return 1;
    }
    static void interactRequest(SmsConn sms, SmPointer, int) { SmsInteract(sms); }
    static void interactDone(SmsConn, SmPointer, Bool) { }
    static void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) { }
    static void saveYourselfPhase2Request(SmsConn sms, SmPointer) { SmsSaveYourselfPhase2(sms); }
    static void saveYourselfDone(SmsConn sms, SmPointer data, Bool)
    {
        // Each client is told that the save is complete as soon as it reports done, without
        // waiting for the others.
        ++manager(data)->m_savesDone;
        SmsSaveComplete(sms);
    }
    static void closeConnection(SmsConn sms, SmPointer data, int count, char **reasons)
    {
        SmFreeReasons(count, reasons);
        // Forgets the handle now, so that neither process nor the destructor cleans it up again.
        if (LoopbackSessionManager::Client *client = manager(data)->clientOf(sms)) {
            client->sms = nullptr;
            client->registered = false;
        }
        // Must be read before SmsCleanUp, which frees sms.
        IceConn ice = SmsGetIceConnection(sms);
        SmsCleanUp(sms);
        // Without this, closing could first negotiate with the client instead of shutting down at
        // once.
        IceSetShutdownNegotiation(ice, False);
        IceCloseConnection(ice);
    }
    // The callback owns the properties and their array. Nothing is kept, so getProperties answers
    // with none.
    static void setProperties(SmsConn, SmPointer, int count, SmProp **properties)
    {
        for (int i = 0; i < count; ++i)
            SmFreeProperty(properties[i]);
        std::free(properties);
    }
    static void deleteProperties(SmsConn, SmPointer, int count, char **names)
    {
        for (int i = 0; i < count; ++i)
            std::free(names[i]);
        std::free(names);
    }
    static void getProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

    static Status newClient(SmsConn sms, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
    {
        // The data given to SmsInitialize is null, so each new connection looks up the current
        // manager here; its other callbacks then carry that pointer.
        SmPointer data = current;
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
        callbacks->register_client = { registerClient, data };
        callbacks->interact_request = { interactRequest, data };
        callbacks->interact_done = { interactDone, data };
        callbacks->save_yourself_request = { saveYourselfRequest, data };
        callbacks->save_yourself_phase2_request = { saveYourselfPhase2Request, data };
        callbacks->save_yourself_done = { saveYourselfDone, data };
        callbacks->close_connection = { closeConnection, data };
        callbacks->set_properties = { setProperties, data };
        callbacks->delete_properties = { deleteProperties, data };
        callbacks->get_properties = { getProperties, data };
        // accept made the record with only the ICE connection, which is what links the new sms to
        // it.
        IceConn ice = SmsGetIceConnection(sms);
        for (auto &client : current->m_clients)
            if (client->ice == ice)
                client->sms = sms;
        return 1;
    }

    // The program under test has no key of ours; any local peer may join.
    static Bool anyHost(char *) { return True; }
    // ICE's default handlers end the process on a lost connection.
    static void ignoreIoError(IceConn) { }
    static void ignoreError(IceConn, Bool, int, unsigned long, int, int, IcePointer) { }
};

LoopbackSessionManager::LoopbackSessionManager()
{
    SessionCallbacks::current = this;
    // A client that ends under a message would otherwise end the test with SIGPIPE.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &m_previousSigpipe);
    IceSetIOErrorHandler(SessionCallbacks::ignoreIoError);
    IceSetErrorHandler(SessionCallbacks::ignoreError);
    // Stays false after a failed attempt, so the next manager tries again; once it is true, later
    // managers skip the call.
    static bool initialised = false;
    char error[256] = {};
    if (!initialised
        && !SmsInitialize("Kestrava tests", "1.0", SessionCallbacks::newClient, nullptr, SessionCallbacks::anyHost,
            sizeof error, error))
        return;
    initialised = true;
    int count = 0;
    IceListenObj *objects = nullptr;
    if (!IceListenForConnections(&count, &objects, sizeof error, error))
        return;
    m_listenObjects = objects;
    m_listenCount = count;
    char *ids = IceComposeNetworkIdList(count, objects);
    m_address = QString::fromLocal8Bit(ids);
    std::free(ids);
    for (int i = 0; i < count; ++i) {
        auto listener = std::make_unique<Listener>();
        listener->ice = objects[i];
        IceSetHostBasedAuthProc(objects[i], SessionCallbacks::anyHost);
        listener->notifier
            = std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(objects[i]), QSocketNotifier::Read);
        // The record stays put on the heap when m_listeners grows, so the lambda can keep this
        // pointer.
        Listener *raw = listener.get();
        connect(listener->notifier.get(), &QSocketNotifier::activated, this, [this, raw] { accept(*raw); });
        m_listeners.push_back(std::move(listener));
    }
}

LoopbackSessionManager::~LoopbackSessionManager()
{
    // A newer manager may have taken over, and its entry must stay.
    if (SessionCallbacks::current == this)
        SessionCallbacks::current = nullptr;
    ::sigaction(SIGPIPE, &m_previousSigpipe, nullptr);
    for (auto &client : m_clients) {
        // The notifier goes before its socket is closed, and the SM layer before the ICE
        // connection it runs on.
        client->notifier.reset();
        if (client->sms)
            SmsCleanUp(client->sms);
        if (client->ice) {
            IceSetShutdownNegotiation(client->ice, False);
            IceCloseConnection(client->ice);
        }
    }
    // The same order for the listening sockets: IceFreeListenObjs closes them, so their notifiers
    // go first.
    m_listeners.clear();
    if (m_listenObjects)
        IceFreeListenObjs(m_listenCount, static_cast<IceListenObj *>(m_listenObjects));
}

int LoopbackSessionManager::clients() const
{
    int count = 0;
    for (const auto &client : m_clients)
        count += client->registered ? 1 : 0;
    return count;
}

// Asks for a save of both global and local state without user interaction. The answers come later,
// through the event loop, in saveYourselfDone.
void LoopbackSessionManager::saveYourself(bool shutdown)
{
    for (auto &client : m_clients)
        if (client->registered)
            SmsSaveYourself(client->sms, SmSaveBoth, shutdown ? True : False, SmInteractStyleNone, False);
}

void LoopbackSessionManager::die()
{
    for (auto &client : m_clients)
        if (client->registered)
            SmsDie(client->sms);
}

void LoopbackSessionManager::accept(Listener &listener)
{
    IceAcceptStatus status;
    IceConn ice = IceAcceptConnection(listener.ice, &status);
    if (!ice || status != IceAcceptSuccess)
        return;
    // XSMP is not set up yet: the client's first messages, handled in process, lead to newClient.
    auto client = std::make_unique<Client>();
    client->ice = ice;
    client->notifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(ice), QSocketNotifier::Read);
    Client *raw = client.get();
    connect(client->notifier.get(), &QSocketNotifier::activated, this, [this, raw] { process(*raw); });
    m_clients.push_back(std::move(client));
}

void LoopbackSessionManager::process(Client &client)
{
    if (!client.ice)
        return;
    const IceProcessMessagesStatus status = IceProcessMessages(client.ice, nullptr, nullptr);
    if (status == IceProcessMessagesSuccess)
        return;
    // Gone: closed by the client's goodbye (the callback has let go of it) or by its end.
    client.notifier->setEnabled(false);
    // On an I/O error closeConnection has not closed the layers, so it is done here; after a
    // goodbye, closing again would touch a freed connection.
    if (status == IceProcessMessagesIOError) {
        if (client.sms)
            SmsCleanUp(client.sms);
        IceSetShutdownNegotiation(client.ice, False);
        IceCloseConnection(client.ice);
    }
    // The record stays in m_clients, since this runs inside a signal of its own notifier, which
    // erasing the record would destroy.
    client.sms = nullptr;
    client.ice = nullptr;
    client.registered = false;
}

// Gives null when no client holds the handle, which the callbacks check for.
LoopbackSessionManager::Client *LoopbackSessionManager::clientOf(void *smsConn)
{
    for (auto &client : m_clients)
        if (client->sms == smsConn)
            return client.get();
    return nullptr;
}
