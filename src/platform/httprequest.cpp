/*
 * Runs one HTTP transfer and keeps its outcome in members that the caller polls. open() checks and
 * stores the target, setRequestHeader() gathers headers, and send() hands both to the network
 * manager and connects three reply signals. From then on the event loop drives readHead(),
 * readBody() and finish(), which copy status, headers and body out of the reply, so the getters
 * still work once the reply is deleted. open(), abort() and the destructor share dropReply(),
 * which cuts off a running reply and wipes what it had delivered.
 */
#include "platform/httprequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace {
int g_transferTimeout = 30000;

// RFC 9110 token characters: what a method or a header name may hold.
bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

// Errors that mean no whole answer came back. The others come from the status of a complete
// answer (a 404, a 407 from the server itself), which is then read as it stands.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return false;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        // Qt numbers connection-level errors below the proxy group, which starts at 101, and
        // content and server errors above it. A refused connection (1) is thus a failure, while a
        // 404 (203) is an answer.
        return error < QNetworkReply::ProxyConnectionRefusedError;
    }
}

// Part 0 is the media type, so the search starts at 1. `text/html; Charset="gbk"` gives gbk: the
// parameter name matches in any case and the quotes go. Empty when there is no such parameter.
QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq > 0 && part.left(eq).trimmed().toLower() == "charset") {
            QByteArray name = part.mid(eq + 1).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return QByteArray();
}
} // namespace

HttpRequest::HttpRequest(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

HttpRequest::~HttpRequest()
{
    dropReply();
}

void HttpRequest::setTransferTimeout(int milliseconds)
{
    g_transferTimeout = milliseconds;
}

int HttpRequest::transferTimeout()
{
    return g_transferTimeout;
}

bool HttpRequest::open(const QString &method, const QString &url)
{
    // toLatin1() replaces characters it cannot hold, so comparing the round trip catches a method
    // that would otherwise be sent altered.
    const QByteArray verb = method.toLatin1();
    if (method != QString::fromLatin1(verb) || !isToken(verb))
        return false;
    const QUrl target(url, QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != u"http" && scheme != u"https") || target.host().isEmpty())
        return false;

    // Reached only after every check has passed, so a refused call does not disturb a transfer in
    // progress.
    dropReply();
    m_method = verb;
    m_url = target;
    m_requestHeaders.clear();
    m_sent = false;
    m_readyState = 1;
    return true;
}

bool HttpRequest::setRequestHeader(const QString &name, const QString &value)
{
    if (m_readyState != 1 || m_sent)
        return false;
    const QByteArray key = name.toLatin1();
    if (name != QString::fromLatin1(key) || !isToken(key))
        return false;
    // A line break in a value would end the header early and let the rest pass as another header.
    if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(0)))
        return false;
    const QByteArray bytes = value.toUtf8();
    for (auto &header : m_requestHeaders) {
        // Names match in any case and the first spelling stays: "Accept: a" and then "accept: b"
        // are held as "Accept: a, b". Merging here matters because setRawHeader() replaces an
        // earlier value of the same name.
        if (header.first.compare(key, Qt::CaseInsensitive) == 0) {
            header.second += ", " + bytes;
            return true;
        }
    }
    m_requestHeaders.append({ key, bytes });
    return true;
}

bool HttpRequest::send(const QByteArray &body)
{
    if (m_readyState != 1 || m_sent)
        return false;
    QNetworkRequest request(m_url);
    for (const auto &header : std::as_const(m_requestHeaders))
        request.setRawHeader(header.first, header.second);
    // A redirect from https down to http is not followed; its error counts as a transport failure,
    // so the request ends with status 0.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(g_transferTimeout);

    m_sent = true;
    m_reply = m_manager->sendCustomRequest(request, m_method, body);
    // The handlers work on the reply they were connected to, not on m_reply, which is cleared when
    // a reply is released or finishes.
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { readHead(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readBody(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    return true;
}

void HttpRequest::abort()
{
    dropReply();
    m_requestHeaders.clear();
    m_sent = false;
    m_readyState = 0;
}

void HttpRequest::setBodyLimit(qint64 bytes)
{
    m_bodyLimit = qMax<qint64>(bytes, 0);
}

void HttpRequest::releaseReply()
{
    if (m_reply) {
        // deleteLater() rather than delete, because readBody() can get here from inside a signal
        // of this same reply.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        // Aborting emits finished(); nothing of this request may be reported any more.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpRequest::dropReply()
{
    releaseReply();
    m_haveHead = false;
    m_status = 0;
    m_statusText.clear();
    m_responseHeaders.clear();
    m_body.clear();
}

void HttpRequest::readHead(QNetworkReply *reply)
{
    const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!code.isValid())
        return;
    m_haveHead = true;
    m_status = code.toInt();
    m_statusText = QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    m_responseHeaders = reply->rawHeaderPairs();
    // finish() reads the head again after body data may have raised the state to 3; qMax keeps it
    // from falling back to 2.
    m_readyState = qMax(m_readyState, 2);
}

void HttpRequest::readBody(QNetworkReply *reply)
{
    m_body += reply->readAll();
    // With a limit of 10, a body of 10 bytes passes and the 11th ends the request. releaseReply()
    // leaves the head in place, which dropReply() would wipe.
    if (m_bodyLimit > 0 && m_body.size() > m_bodyLimit) {
        // Stop the transfer itself, not only the keeping of its bytes.
        releaseReply();
        m_body.clear();
        m_readyState = 4;
        return;
    }
    if (!m_body.isEmpty())
        m_readyState = qMax(m_readyState, 3);
}

void HttpRequest::finish(QNetworkReply *reply)
{
    // Cleared first, so that if readBody() below passes the limit, releaseReply() finds nothing to
    // abort. The reply itself stays usable until control returns to the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect without an address to follow (none, or not http) is a whole answer of its own.
    const bool unfollowedRedirect
        = reply->error() == QNetworkReply::ProtocolUnknownError && code.isValid() && code.toInt() / 100 == 3;
    if ((isTransportFailure(reply->error()) && !unfollowedRedirect) || !code.isValid()) {
        // A connection can break after a 200 and part of the body have arrived; these are wiped so
        // that they do not pass for an answer.
        m_haveHead = false;
        m_status = 0;
        m_statusText.clear();
        m_responseHeaders.clear();
        m_body.clear();
    } else {
        // The last hop's head: earlier ones may have been redirects.
        readHead(reply);
        readBody(reply);
    }
    m_readyState = 4;
}

int HttpRequest::status() const
{
    return m_haveHead ? m_status : 0;
}

QString HttpRequest::statusText() const
{
    return m_haveHead ? m_statusText : QString();
}

QString HttpRequest::responseHeader(const QString &name) const
{
    const QByteArray key = name.toLatin1();
    QByteArray value;
    bool found = false;
    for (const auto &header : m_responseHeaders) {
        if (header.first.compare(key, Qt::CaseInsensitive) == 0) {
            value += (found ? ", " : "") + header.second;
            found = true;
        }
    }
    return QString::fromLatin1(value);
}

QString HttpRequest::allResponseHeaders() const
{
    QString text;
    for (const auto &header : m_responseHeaders)
        text += QString::fromLatin1(header.first + ": " + header.second + "\r\n");
    return text;
}

QByteArray HttpRequest::responseBody() const
{
    return m_readyState == 4 ? m_body : QByteArray();
}

QString HttpRequest::responseText() const
{
    if (m_readyState < 3)
        return QString();
    // Each call decodes m_body from its start with a new decoder, so a multi-byte character cut at
    // the end of the data so far comes out whole in a later call.
    const QByteArray charset = charsetOf(responseHeader(QStringLiteral("Content-Type")).toLatin1());
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    // A charset name the decoder does not know falls back to UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(m_body);
}
