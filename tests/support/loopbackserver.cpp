/*
 * Collects the bytes of each connection until a whole HTTP request is there, records it, and sends
 * back what the test's handler returns. The constructor wires up new connections: incoming data
 * goes to read, and every report of sent bytes raises the running total and may pull the next
 * piece of a streamed answer.
 */
#include "loopbackserver.h"

#include <QTcpSocket>
#include <QtTest>

LoopbackServer::LoopbackServer()
{
    QVERIFY(m_server.listen(QHostAddress::LocalHost));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 bytes) {
                written += bytes;
                sendMore(socket);
            });
        }
    });
}

QString LoopbackServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LoopbackServer::read(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    qsizetype length = 0;
    // Cuts off the 15 characters of the header name; trimming also drops the carriage return that
    // splitting at newlines leaves.
    for (const QByteArray &line : buffer.left(headEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    // A head of 60 bytes with a content length of 5 needs 60 + 4 + 5 = 69 bytes; with fewer, the
    // buffer waits for more data.
    if (buffer.size() < headEnd + 4 + length)
        return;
    const QByteArray request = buffer.left(headEnd + 4 + length);
    buffer.remove(0, request.size());
    requests.append(request);
    const QByteArray reply = respond ? respond(request) : QByteArray();
    if (reply.isEmpty())
        return;
    socket->write(reply);
    // A streamed answer stays open for sendMore; otherwise disconnectFromHost sends what is queued
    // before it closes.
    if (more)
        socket->setProperty("streaming", true);
    else if (reply.contains("Connection: close"))
        socket->disconnectFromHost();
}

void LoopbackServer::sendMore(QTcpSocket *socket)
{
    // One piece at a time, so that the count stays near what the client has taken in.
    if (!socket->property("streaming").toBool() || socket->bytesToWrite() > 0
        || socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QByteArray next = more();
    if (next.isEmpty()) {
        socket->setProperty("streaming", false);
        socket->disconnectFromHost();
    } else {
        socket->write(next);
    }
}

QByteArray answer(const QByteArray &statusLine, const QByteArray &body, const QByteArray &headers)
{
    // Each extra header must end in its own CRLF, since the one added after them makes the blank
    // line.
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}
