#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A server on 127.0.0.1 in the test's own event loop. Each request is answered with the raw
// bytes the handler returns; empty bytes leave the connection open and unanswered.
class LoopbackServer : public QObject
{
public:
    std::function<QByteArray(const QByteArray &request)> respond;
    // When set, an answer goes on after the handler's bytes: whenever the connection has sent
    // all it was given, the next bytes come from here; empty ends the answer and the connection.
    std::function<QByteArray()> more;
    QList<QByteArray> requests;
    // Bytes the connections have handed to the system so far.
    qint64 written = 0;

    LoopbackServer();
    QString url(const QString &path) const;

private:
    void read(QTcpSocket *socket);
    void sendMore(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A whole HTTP/1.1 answer that closes the connection.
QByteArray answer(const QByteArray &statusLine, const QByteArray &body, const QByteArray &headers = {});
