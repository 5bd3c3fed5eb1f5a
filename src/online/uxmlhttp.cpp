/*
 * Drives one HttpRequest from a polling timer. Open_ resets the completion flag and remembers the
 * save path, Send_ starts tmrReader, and tmrReader_Timer watches ReadyState until it is 4, then
 * saves the body and emits the completion signal. The accessors forward to the request and return
 * 0 or an empty value when there is none. m_opened turns true at the first successful Open_ and
 * stays so, and until then Send_ starts no polling.
 */
#include "online/uxmlhttp.h"

#include "platform/httprequest.h"
#include "platform/savetext.h"

#include <QPointer>

uXMLHTTP::uXMLHTTP(QObject *parent)
    : QObject(parent)
{
    m_completed = false;
    m_request = CreateXMLHTTP(this);
    InitStatusText();
    tmrReader.setInterval(10);
    connect(&tmrReader, &QTimer::timeout, this, &uXMLHTTP::tmrReader_Timer);
}

uXMLHTTP::~uXMLHTTP()
{
    // Nothing is deleted here: the request was given this object as its parent in CreateXMLHTTP.
    tmrReader.stop();
}

HttpRequest *uXMLHTTP::CreateXMLHTTP(QObject *parent)
{
    return new HttpRequest(parent);
}

// The status code is the index into an array of 601 slots, 0 to 600. A code not filled in here,
// such as 418, keeps a null string, and tmrReader_Timer emits that as the description.
void uXMLHTTP::InitStatusText()
{
    StatusTextTable[100] = QStringLiteral("客户必须继续发出请求");
    StatusTextTable[101] = QStringLiteral("客户要求服务器根据请求转换HTTP协议版本");
    StatusTextTable[200] = QStringLiteral("交易成功");
    StatusTextTable[201] = QStringLiteral("提示知道新文件的URL");
    StatusTextTable[202] = QStringLiteral("接受和处理?但处理未完成");
    StatusTextTable[203] = QStringLiteral("返回信息不确定或不完整");
    StatusTextTable[204] = QStringLiteral("请求收到，但返回信息为空");
    StatusTextTable[205] = QStringLiteral("服务器完成了请求，用户代理必须复位当前已经浏览过的文件");
    StatusTextTable[206] = QStringLiteral("服务器已经完成了部分用户的GET请求");
    StatusTextTable[300] = QStringLiteral("请求的资源可在多处得到");
    StatusTextTable[301] = QStringLiteral("删除请求数据");
    StatusTextTable[302] = QStringLiteral("在其他地址发现了请求数据");
    StatusTextTable[303] = QStringLiteral("建议客户访问其他URL或访问方式");
    StatusTextTable[304] = QStringLiteral("客户端已经执行了GET，但文件未变化");
    StatusTextTable[305] = QStringLiteral("请求的资源必须从服务器指定的地址得到");
    StatusTextTable[306] = QStringLiteral("前一版本HTTP中使用的代码，现行版本中不再使用");
    StatusTextTable[307] = QStringLiteral("申明请求的资源临时性删除");
    StatusTextTable[400] = QStringLiteral("错误请求，如语法错误");
    StatusTextTable[401] = QStringLiteral("请求授权失败");
    StatusTextTable[402] = QStringLiteral("保留有效ChargeTo头响应");
    StatusTextTable[403] = QStringLiteral("请求不允许");
    StatusTextTable[404] = QStringLiteral("没有发现文件?查询或URl");
    StatusTextTable[405] = QStringLiteral("用户在Request -Line字段定义的方法不允许");
    StatusTextTable[406] = QStringLiteral("根据用户发送的Accept拖，请求资源不可访问");
    StatusTextTable[407] = QStringLiteral("类似401，用户必须首先在代理服务器上得到授权");
    StatusTextTable[408] = QStringLiteral("客户端没有在用户指定的饿时间内完成请求");
    StatusTextTable[409] = QStringLiteral("对当前资源状态，请求不能完成");
    StatusTextTable[410] = QStringLiteral("服务器上不再有此资源且无进一步的参考地址");
    StatusTextTable[411] = QStringLiteral("服务器拒绝用户定义的Content -Length属性请求");
    StatusTextTable[412] = QStringLiteral("一个或多个请求头字段在当前请求中错误");
    StatusTextTable[413] = QStringLiteral("请求的资源大于服务器允许的大小");
    StatusTextTable[414] = QStringLiteral("请求的资源URL长于服务器允许的长度");
    StatusTextTable[415] = QStringLiteral("请求资源不支持请求项目格式");
    StatusTextTable[416] = QStringLiteral(
        "请求中包含Range请求头字段，在当前请求资源范围内没有range指示值，请求也不包含If-Range请求头字段");
    StatusTextTable[417]
        = QStringLiteral("服务器不满足请求Expect头字段指定的期望值，如果是代理服务器，可能是下一级服务器不能满足请求");
    StatusTextTable[500] = QStringLiteral("服务器产生内部错误");
    StatusTextTable[501] = QStringLiteral("服务器不支持请求的函数");
    StatusTextTable[502] = QStringLiteral("服务器暂时不可用，有时是为了防止发生系统过载");
    StatusTextTable[503] = QStringLiteral("服务器过载或暂停维修");
    StatusTextTable[504] = QStringLiteral("关口过载，服务器使用另一个关口或服务来响应用户，等待时间设定值较长");
    StatusTextTable[505] = QStringLiteral("服务器不支持或拒绝支请求头中指定的HTTP版本");
}

void uXMLHTTP::Open_(const QString &AMethod, const QString &AUrl, const QString &保存路径)
{
    // The open comes first, so a refused one returns with the completion flag and the save path as
    // they were. The method is upper-cased on the way, so "get" is passed on as "GET".
    if (!m_request || !m_request->open(AMethod.toUpper(), AUrl))
        return;
    m_completed = false;
    m_opened = true;
    m_savePath = 保存路径;
}

void uXMLHTTP::SetRequestHeader(const QString &AHeader, const QString &AValue)
{
    if (m_request)
        m_request->setRequestHeader(AHeader, AValue);
}

void uXMLHTTP::SetBodyLimit(qint64 ABytes)
{
    if (m_request)
        m_request->setBodyLimit(ABytes);
}

// The body goes out as UTF-8. m_opened is tested last, so it decides only whether polling starts,
// not whether send is called.
void uXMLHTTP::Send_(const QString &ABody)
{
    // A send that did not go out must not poll: the request object may still hold the
    // finished answer of an earlier download, which would be reported a second time.
    if (m_request && m_request->send(ABody.toUtf8()) && m_opened)
        tmrReader.start();
}

void uXMLHTTP::Abort_()
{
    // Stopping the timer also tells a tick in progress: when a handler of OnReadyStateChange calls
    // this, tmrReader_Timer finds the timer inactive and returns without a completion signal.
    tmrReader.stop();
    if (m_request)
        m_request->abort();
}

qint32 uXMLHTTP::ReadyState() const
{
    // The 0 given without a request is not the 4 that tmrReader_Timer waits for, so it never
    // counts as finished.
    return m_request ? m_request->readyState() : 0;
}

qint32 uXMLHTTP::Status() const
{
    return m_request ? m_request->status() : 0;
}

QString uXMLHTTP::StatusText() const
{
    return m_request ? m_request->statusText() : QString();
}

QString uXMLHTTP::GetResponseHeader(const QString &AHeader) const
{
    return m_request ? m_request->responseHeader(AHeader) : QString();
}

QString uXMLHTTP::GetAllResponseHeaders() const
{
    return m_request ? m_request->allResponseHeaders() : QString();
}

QByteArray uXMLHTTP::ResponseBody() const
{
    return m_request ? m_request->responseBody() : QByteArray();
}

QString uXMLHTTP::ResponseText() const
{
    return m_request ? m_request->responseText() : QString();
}

void uXMLHTTP::tmrReader_Timer()
{
    // A handler may abort, start a new request or delete this control.
    const QPointer<uXMLHTTP> self(this);
    emit OnReadyStateChange();
    // The order of the tests matters: self comes first because the members are gone if a handler
    // deleted the control, then the timer, which Abort_ stops. With any state but 4 the timer
    // keeps running and the next tick looks again.
    if (!self || !tmrReader.isActive() || ReadyState() != 4)
        return;

    tmrReader.stop();
    m_completed = true;

    const qint32 status = Status();
    // Only 200 is a success. Even a 204 or 206 ends in OnDateErr with its table text, and its body
    // is not saved.
    if (status != 200) {
        // The range test keeps the index inside the array: 404 finds its text, while a negative
        // status or 999 gives an empty string without touching the table.
        const QString text = status >= 0 && status <= 600 ? StatusTextTable[status] : QString();
        // Here and at OnDateArrived the emit is the last use of the object, so a handler may
        // delete the control without another check of self.
        emit OnDateErr(text);
        return;
    }
    if (!m_savePath.isEmpty()) {
        // An empty body leaves the file alone and OnDateArrived still follows, so the signal alone
        // does not prove that a file was written.
        const QByteArray body = ResponseBody();
        // Written whole or not at all, so a failed save keeps the file that was there.
        if (!body.isEmpty())
            saveText(m_savePath, body);
    }
    emit OnDateArrived();
}
