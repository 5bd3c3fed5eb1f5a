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
    QList<QByteArray> requests;

    LoopbackServer();
    QString url(const QString &path) const;

private:
    void read(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A whole HTTP/1.1 answer that closes the connection.
QByteArray answer(const QByteArray &statusLine, const QByteArray &body, const QByteArray &headers = {});
