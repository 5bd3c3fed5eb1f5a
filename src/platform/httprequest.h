#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// One asynchronous HTTP request at a time over QNetworkAccessManager, read by polling its
// ready state: 0 idle, 1 opened (and sent, until headers arrive), 2 headers received,
// 3 receiving the body, 4 done. The transfer runs in the event loop of the calling thread.
//
// A transport failure (refused, unknown host, reset, time-out, a body cut short) ends in
// state 4 with status 0, no status text and no headers, so it never reads as an answer.
// Redirects are followed; one without an address to follow ends as the redirect status it is.
// Every read gives 0 or empty when there is nothing to read.
class HttpRequest : public QObject
{
    Q_OBJECT

public:
    explicit HttpRequest(QObject *parent = nullptr);
    ~HttpRequest() override;

    // Drops any request in progress and opens a new one. False, leaving everything as it was,
    // when the method is not an HTTP token or the URL is not an absolute http(s) address.
    bool open(const QString &method, const QString &url);
    // Only between open() and send(); false for a name that is not a token or a value with a
    // line break or NUL. A name set twice sends both values, joined by ", ".
    bool setRequestHeader(const QString &name, const QString &value);
    // Starts the transfer and returns at once; false when not opened or already sent.
    bool send(const QByteArray &body = QByteArray());
    // Drops the request: nothing more is reported and the state is back to 0.
    void abort();
    // A body that grows past this many bytes is not read on: the transfer stops and the request
    // ends in state 4 with its status and no body. 0, the default, for no limit.
    void setBodyLimit(qint64 bytes);

    int readyState() const { return m_readyState; }
    int status() const;
    QString statusText() const;
    QString responseHeader(const QString &name) const;
    // "Name: value" lines, each ended by CR LF.
    QString allResponseHeaders() const;
    // The body once the transfer is done.
    QByteArray responseBody() const;
    // The body received so far, decoded by the charset of Content-Type, else as UTF-8.
    QString responseText() const;

    // A transfer that moves no data for this long ends as a transport failure. Applies to
    // requests sent afterwards; tests shorten it. 30000 ms unless set.
    static void setTransferTimeout(int milliseconds);
    static int transferTimeout();

private:
    void readHead(QNetworkReply *reply);
    void readBody(QNetworkReply *reply);
    void finish(QNetworkReply *reply);
    void releaseReply();
    void dropReply();

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QByteArray m_method;
    QUrl m_url;
    QList<QPair<QByteArray, QByteArray>> m_requestHeaders;
    bool m_sent = false;
    qint64 m_bodyLimit = 0;
    int m_readyState = 0;

    bool m_haveHead = false;
    int m_status = 0;
    QString m_statusText;
    QList<QPair<QByteArray, QByteArray>> m_responseHeaders;
    QByteArray m_body;
};
