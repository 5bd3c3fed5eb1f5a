/*
 * Runs the uXMLHTTP control against a server on the loopback address and checks its events, its
 * state, its results and the file it saves. Most tests set the server's reply, attach an EventLog
 * to a new control, call Open_ and then Send_, and let the event loop run until one completion is
 * logged. Signals arrive after Send_ has returned, so the log has to be connected before it. A 200
 * ends in OnDateArrived, while other statuses and broken transfers end in OnDateErr. The transfer
 * timeout is shared by the whole program and the folder by all tests, so both are reset before
 * each run.
 */
#include "loopbackserver.h"
#include "online/uxmlhttp.h"
#include "platform/httprequest.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {
// The control's signals in the order they came, with what the control said inside each.
struct EventLog
{
    // Holds "tick", "arrived" and "err", one entry for each signal.
    QStringList events;
    bool downOkInHandler = false;
    // No handler has run while this is -1, which sets it apart from the 0 of an idle control.
    int readyStateInHandler = -1;
    QString textInHandler;
    // A QString that was not set equals an empty one, so a check for an empty text means something
    // only together with a last event of "err".
    QString errText;

    // The lambdas keep the address of this log and are connected without a context object, so Qt
    // does not cut the connection when the log goes. The log must not be moved, and must exist for
    // as long as the control can emit.
    explicit EventLog(uXMLHTTP &control)
    {
        QObject::connect(&control, &uXMLHTTP::OnReadyStateChange, [this] { events.append(QStringLiteral("tick")); });
        QObject::connect(&control, &uXMLHTTP::OnDateArrived, [this, &control] {
            events.append(QStringLiteral("arrived"));
            record(control);
        });
        QObject::connect(&control, &uXMLHTTP::OnDateErr, [this, &control](const QString &text) {
            events.append(QStringLiteral("err"));
            errText = text;
            record(control);
        });
    }
    // Reads the control while its signal is still being delivered. State that was set only after
    // the signal would show up here as a wrong value, although a later check in the test would
    // pass.
    void record(uXMLHTTP &control)
    {
        downOkInHandler = control.DownOK();
        readyStateInHandler = control.ReadyState();
        textInHandler = control.ResponseText();
    }
    int completions() const { return events.count(u"arrived") + events.count(u"err"); }
    // Polling ticks, then one completion as the last event.
    bool wellOrdered() const
    {
        // "tick tick arrived" passes; "arrived" alone, "arrived tick" and two completions do not.
        // The size check comes before the access to the second-last event, which would be out of
        // range in a shorter list.
        return completions() == 1 && events.size() >= 2 && events.at(events.size() - 2) == u"tick"
            && (events.last() == u"arrived" || events.last() == u"err");
    }
};

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort()
{
    // Listening without a port number makes the system pick a free one. The probe closes when the
    // function returns, so a connection to that port is then refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
} // namespace

class TestUXmlHttp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString file(const QString &name) const { return QDir(m_folder.path()).filePath(name); }

private slots:
    void init()
    {
        // This removes the folder itself as well, so it has to be made again. Tests that count
        // files or expect none rely on the empty folder, also from one data row to the next.
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
        // failsInTransport lowers this static value to 300. The 30 seconds set here are longer
        // than the waits in the tests, so a slow transfer elsewhere is not cut off by the timeout
        // first.
        HttpRequest::setTransferTimeout(30000);
    }

    void arrives_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QString>("text");

        QTest::newRow("plain") << answer("200 OK", "2.4.304\r\n", "X-Version: 7\r\n") << "2.4.304\r\n";
        QTest::newRow("empty body") << answer("200 OK", "") << "";
        // The first reply only points to /final; the body comes from the second request, which
        // arrives() answers itself. The control reports the final status 200 and not the 302.
        QTest::newRow("redirected") << answer("302 Found", "", "Location: /final\r\n") << "final body";
        // Decoding follows the charset the server names, else UTF-8.
        QTest::newRow("utf-8 by default") << answer("200 OK", "版本") << "版本";
        // Four bytes in GBK must give the same two characters as the UTF-8 row above. Read as
        // UTF-8 they would not.
        QTest::newRow("gbk named") << answer("200 OK", "\xb0\xe6\xb1\xbe", "Content-Type: text/plain; charset=GBK\r\n")
                                   << "版本";
        QTest::newRow("unknown charset") << answer("200 OK", "版本", "Content-Type: text/plain; charset=x-none\r\n")
                                         << "版本";
    }
    void arrives()
    {
        QFETCH(QByteArray, response);
        QFETCH(QString, text);
        LoopbackServer server;
        server.respond = [&](const QByteArray &request) {
            // The blank after the path makes the whole path match, so /finally would get the row's
            // reply.
            return request.startsWith("GET /final ") ? answer("200 OK", "final body") : response;
        };
        uXMLHTTP control;
        EventLog log(control);

        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/newver.txt")));
        control.Send_();
        QVERIFY(log.events.isEmpty()); // Send_ returned before anything came back
        // Runs the event loop while it waits, which the sockets and the polling need. It stops at
        // the first completion; a second one is looked for further down.
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 5000);

        QVERIFY2(log.wellOrdered(), qPrintable(log.events.join(u' ')));
        QCOMPARE(log.events.last(), QStringLiteral("arrived"));
        QVERIFY(log.downOkInHandler);
        QCOMPARE(log.readyStateInHandler, 4);
        QCOMPARE(log.textInHandler, text);
        QCOMPARE(control.Status(), 200);
        QCOMPARE(control.StatusText(), QStringLiteral("OK"));
        QCOMPARE(control.ResponseText(), text);
        // The headers and raw bytes checked here are known for this row alone. The name is asked
        // for in lower case and still found, while the full list keeps the spelling the server
        // sent.
        if (QTest::currentDataTag() == QByteArrayView("plain")) {
            QCOMPARE(control.ResponseBody(), QByteArray("2.4.304\r\n"));
            QCOMPARE(control.GetResponseHeader(QStringLiteral("x-version")), QStringLiteral("7"));
            QVERIFY(control.GetAllResponseHeaders().contains(u"X-Version: 7\r\n"));
        }

        // Polling has stopped: no tick after the completion.
        const qsizetype seen = log.events.size();
        // The wait runs the event loop, so a timer that was still active would get to add ticks.
        QTest::qWait(60);
        QCOMPARE(log.events.size(), seen);

        // A new Open_ clears the completed flag.
        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/again")));
        QVERIFY(!control.DownOK());
    }

    void failsWithStatusText_data()
    {
        QTest::addColumn<QByteArray>("statusLine");
        QTest::addColumn<int>("status");
        // The text is compared whole, so a change to one of the control's messages has to be made
        // here as well, character for character.
        QTest::addColumn<QString>("text");

        QTest::newRow("404") << QByteArray("404 Not Found") << 404 << "没有发现文件?查询或URl";
        QTest::newRow("416") << QByteArray("416 Range Not Satisfiable") << 416
                             << "请求中包含Range请求头字段，在当前请求资源范围内没有range指示值，请求也不包含If-"
                                "Range请求头字段";
        QTest::newRow("500") << QByteArray("500 Internal Server Error") << 500 << "服务器产生内部错误";
        QTest::newRow("505") << QByteArray("505 HTTP Version Not Supported") << 505
                             << "服务器不支持或拒绝支请求头中指定的HTTP版本";
        // Success means exactly 200. Other codes of the 2xx range end in OnDateErr too.
        QTest::newRow("204, not 200") << QByteArray("204 No Content") << 204 << "请求收到，但返回信息为空";
        // A redirect that names no new address ends as the status it is.
        QTest::newRow("301 nowhere") << QByteArray("301 Moved Permanently") << 301 << "删除请求数据";
        QTest::newRow("302 nowhere") << QByteArray("302 Found") << 302 << "在其他地址发现了请求数据";
        QTest::newRow("303 nowhere") << QByteArray("303 See Other") << 303 << "建议客户访问其他URL或访问方式";
        QTest::newRow("305 nowhere") << QByteArray("305 Use Proxy") << 305 << "请求的资源必须从服务器指定的地址得到";
        QTest::newRow("307 nowhere") << QByteArray("307 Temporary Redirect") << 307 << "申明请求的资源临时性删除";
        QTest::newRow("308 nowhere") << QByteArray("308 Permanent Redirect") << 308 << "";
        // Codes without an entry, inside and beyond the table.
        QTest::newRow("299") << QByteArray("299 Odd") << 299 << "";
        QTest::newRow("600") << QByteArray("600 Odd") << 600 << "";
        QTest::newRow("601") << QByteArray("601 Odd") << 601 << "";
        QTest::newRow("999") << QByteArray("999 Odd") << 999 << "";
    }
    void failsWithStatusText()
    {
        QFETCH(QByteArray, statusLine);
        QFETCH(int, status);
        QFETCH(QString, text);
        LoopbackServer server;
        server.respond = [&](const QByteArray &) {
            // A 204 has no body by the rules of HTTP, so this reply is written by hand and ends
            // after the headers. The other statuses get a body, which must not reach the target
            // file.
            return status == 204 ? "HTTP/1.1 " + statusLine + "\r\nConnection: close\r\n\r\n"
                                 : answer(statusLine, "error page");
        };
        uXMLHTTP control;
        EventLog log(control);

        // Only a 200 is saved.
        const QString target = file(QStringLiteral("newver.txt"));
        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/newver.txt")), target);
        control.Send_();
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 5000);

        QVERIFY2(log.wellOrdered(), qPrintable(log.events.join(u' ')));
        QCOMPARE(log.events.last(), QStringLiteral("err"));
        QCOMPARE(log.errText, text);
        QVERIFY(log.downOkInHandler);
        QCOMPARE(control.Status(), status);
        // The folder was emptied before this row, so a file here could only be the saved error
        // page.
        QVERIFY(!QFile::exists(target));
    }

    // No whole answer: the request completes with status 0 and an empty text.
    void failsInTransport_data()
    {
        QTest::addColumn<QString>("kind");

        QTest::newRow("refused") << "refused";
        QTest::newRow("never answers") << "silent";
        QTest::newRow("stalls in the body") << "stall";
        QTest::newRow("closes in the body") << "cut";
    }
    void failsInTransport()
    {
        QFETCH(QString, kind);
        // Must be set before Send_. At 300 ms the silent and stalled rows end well within the 5
        // second wait; init() puts the long timeout back.
        HttpRequest::setTransferTimeout(300);
        LoopbackServer server;
        server.respond = [&](const QByteArray &) -> QByteArray {
            // Promises 100 bytes, of which the two broken replies deliver the 4 of "part". The
            // line for the end of the headers is left to the branches, as one of them adds another
            // header first.
            const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n";
            // Without "Connection: close" the connection is left open with 96 bytes missing, so
            // the timeout has to end it. The "cut" reply ends by closing instead.
            if (kind == u"stall")
                return head + "\r\npart";
            if (kind == u"cut")
                return head + "Connection: close\r\n\r\npart";
            return QByteArray();
        };
        const QString url = kind == u"refused" ? QStringLiteral("http://127.0.0.1:%1/newver.txt").arg(closedPort())
                                               : server.url(QStringLiteral("/newver.txt"));
        const QString target = file(QStringLiteral("newver.txt"));
        // Old content makes both kinds of damage visible: a target emptied at the start and one
        // overwritten with the part that came.
        writeOld(target);
        uXMLHTTP control;
        EventLog log(control);

        control.Open_(QStringLiteral("GET"), url, target);
        control.Send_();
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 5000);

        QVERIFY2(log.wellOrdered(), qPrintable(log.events.join(u' ')));
        QCOMPARE(log.events.last(), QStringLiteral("err"));
        QCOMPARE(log.errText, QString());
        QCOMPARE(control.Status(), 0);
        QCOMPARE(control.StatusText(), QString());
        // In the stalled and cut rows 4 bytes did arrive, after a 200 status line. The control
        // gives out neither; a broken transfer looks the same as a refused one.
        QCOMPARE(control.ResponseBody(), QByteArray());
        QCOMPARE(readAll(target), QByteArray("old"));
    }

    void savesBody_data()
    {
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("saved"); // empty: no file

        QTest::newRow("new file") << false << QByteArray("2.4.304") << QByteArray("2.4.304");
        QTest::newRow("replaces") << true << QByteArray("2.4.304") << QByteArray("2.4.304");
        // The length has to be given because the data starts with a zero byte, where a plain C
        // string would end. The line break and the 0x1a byte would show a save made in text mode.
        QTest::newRow("binary unchanged")
            << true << QByteArray("\x00\xff\r\n\x1a", 5) << QByteArray("\x00\xff\r\n\x1a", 5);
        // An empty body is not written at all: an existing file keeps its content, and without one
        // no file is made.
        QTest::newRow("empty body keeps") << true << QByteArray() << QByteArray("old");
        QTest::newRow("empty body, no file") << false << QByteArray() << QByteArray();
    }
    void savesBody()
    {
        QFETCH(bool, oldFile);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, saved);
        LoopbackServer server;
        server.respond = [&](const QByteArray &) { return answer("200 OK", body); };
        const QString target = file(QStringLiteral("down.bin"));
        if (oldFile)
            writeOld(target);
        uXMLHTTP control;
        EventLog log(control);
        bool savedBeforeEvent = false;
        // Compares the file inside the handler, because a handler of OnDateArrived may open it at
        // once. The save must be complete before the signal.
        connect(&control, &uXMLHTTP::OnDateArrived, this, [&] { savedBeforeEvent = readAll(target) == saved; });

        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/down.bin")), target);
        control.Send_();
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 5000);

        QCOMPARE(log.events.last(), QStringLiteral("arrived"));
        QVERIFY(savedBeforeEvent);
        // readAll() gives an empty array for a missing file as well as for an empty one, so
        // existence needs its own check.
        QCOMPARE(QFile::exists(target), !saved.isEmpty());
        QCOMPARE(readAll(target), saved);
        // One file at most: nothing temporary may be left beside the target.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files).size(), saved.isEmpty() ? 0 : 1);
    }

    // A body past the limit is not read on: the transfer stops and the request completes with
    // its status, no body and nothing saved.
    void bodyLimit_data()
    {
        QTest::addColumn<qint64>("size"); // -1: a stream that ends only after 64 MiB
        QTest::addColumn<bool>("whole");

        QTest::newRow("at the limit") << qint64(4096) << true;
        QTest::newRow("one byte over") << qint64(4097) << false;
        QTest::newRow("large, length given") << qint64(64) * 1024 * 1024 << false;
        QTest::newRow("streamed, no length") << qint64(-1) << false;
    }
    void bodyLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, whole);
        const qint64 streamed = qint64(64) * 1024 * 1024;
        const QByteArray piece(64 * 1024, 'x');
        LoopbackServer server;
        // Bytes still to stream, used by the -1 row alone. The others start at 0, so the first
        // call of more takes it below zero and adds nothing to their reply.
        qint64 left = size < 0 ? streamed : 0;
        server.respond = [&](const QByteArray &) {
            return size < 0 ? QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")
                            : answer("200 OK", QByteArray(size, 'x'));
        };
        server.more = [&] {
            // With 67108864 bytes and pieces of 65536, the 1024th call brings this to 0 and still
            // returns a piece. The next one makes it negative and returns the empty array that
            // ends the stream.
            left -= piece.size();
            return left >= 0 ? piece : QByteArray();
        };
        const QString target = file(QStringLiteral("newver.txt"));
        writeOld(target);
        uXMLHTTP control;
        EventLog log(control);

        control.SetBodyLimit(4096);
        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/newver.txt")), target);
        control.Send_();
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 20000);

        // A body over the limit still ends in "arrived" with status 200. A caller can tell it from
        // a whole one by the empty body, not by the event or the status.
        QCOMPARE(log.events.last(), QStringLiteral("arrived"));
        QCOMPARE(control.Status(), 200);
        QCOMPARE(control.ResponseBody().size(), whole ? size : 0);
        QCOMPARE(log.textInHandler.size(), whole ? size : 0);
        QCOMPARE(readAll(target), whole ? QByteArray(size, 'x') : QByteArray("old"));
        // The transfer was stopped, not read to its end: the server got rid of little more than
        // the system's socket buffers hold.
        QVERIFY2(server.written < streamed / 2, qPrintable(QString::number(server.written)));
    }

    // A save that cannot be made leaves what was there and still reports the arrival.
    void failedSaveKeepsTarget()
    {
        LoopbackServer server;
        server.respond = [&](const QByteArray &) { return answer("200 OK", "2.4.304"); };
        const QString target = file(QStringLiteral("taken"));
        // The target is a directory with something in it, so a file can neither be opened there
        // nor be renamed over it.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        uXMLHTTP control;
        EventLog log(control);

        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/x")), target);
        control.Send_();
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 5000);

        QCOMPARE(log.events.last(), QStringLiteral("arrived"));
        QVERIFY(QFileInfo(target + QStringLiteral("/inside")).isDir());
        // Finding just the one entry also shows that the failed save left no temporary file
        // behind.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { QStringLiteral("taken") });
    }

    void sendsRequest_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QByteArray>("requestLine");

        QTest::newRow("get") << "get"
                             << "" << QByteArray("GET /v?a=1 HTTP/1.1");
        QTest::newRow("post with body") << "post"
                                        << "版本=1" << QByteArray("POST /v?a=1 HTTP/1.1");
        // The method is sent in upper case however it was written.
        QTest::newRow("mixed case") << "Put"
                                    << "x" << QByteArray("PUT /v?a=1 HTTP/1.1");
    }
    void sendsRequest()
    {
        QFETCH(QString, method);
        QFETCH(QString, body);
        QFETCH(QByteArray, requestLine);
        LoopbackServer server;
        server.respond = [&](const QByteArray &) { return answer("200 OK", "ok"); };
        uXMLHTTP control;
        EventLog log(control);

        control.Open_(method, server.url(QStringLiteral("/v?a=1")));
        control.SetRequestHeader(QStringLiteral("X-Kestrava"), QStringLiteral("check"));
        // A second value for the same name is joined to the first with a comma and does not
        // replace it.
        control.SetRequestHeader(QStringLiteral("X-Kestrava"), QStringLiteral("again"));
        // A value that would smuggle in a header of its own is refused.
        control.SetRequestHeader(QStringLiteral("X-Note"), QStringLiteral("a\r\nX-Injected: 1"));
        control.Send_(body);
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 5000);

        QCOMPARE(server.requests.size(), 1);
        const QByteArray request = server.requests.first();
        QCOMPARE(request.left(request.indexOf("\r\n")), requestLine);
        // The leading line break ties the match to the start of a header line.
        QVERIFY(request.contains("\r\nX-Kestrava: check, again\r\n"));
        QVERIFY(!request.contains("X-Injected"));
        // The refused header is dropped as a whole, not sent with its value cut at the line break.
        QVERIFY(!request.contains("X-Note"));
        // The 4 skips the two line breaks that end the headers. The body has to arrive as UTF-8,
        // and for the GET row nothing may follow.
        QCOMPARE(request.mid(request.indexOf("\r\n\r\n") + 4), body.toUtf8());
    }

    void abortDuringPolling()
    {
        LoopbackServer server;
        server.respond = [&](const QByteArray &request) {
            return request.startsWith("GET /later ") ? answer("200 OK", "later") : QByteArray();
        };
        uXMLHTTP control;
        EventLog log(control);

        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/silent")));
        control.Send_();
        // Waits for ticks and for the request to reach the server, so that Abort_ meets a request
        // under way and not one that is still connecting.
        QTRY_VERIFY_WITH_TIMEOUT(log.events.size() >= 3 && !server.requests.isEmpty(), 5000);
        control.Abort_();
        // Counted after Abort_, so the comparison below covers only what comes later, when neither
        // a tick nor a completion may follow.
        const qsizetype seen = log.events.size();
        QTest::qWait(100);
        QCOMPARE(log.events.size(), seen);
        QCOMPARE(log.completions(), 0);
        QVERIFY(!control.DownOK());
        QCOMPARE(control.ReadyState(), 0);

        // The same control goes on with the next download.
        control.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/later")));
        control.Send_();
        QTRY_COMPARE_WITH_TIMEOUT(log.completions(), 1, 5000);
        QCOMPARE(log.events.last(), QStringLiteral("arrived"));
        QCOMPARE(control.ResponseText(), QStringLiteral("later"));
    }

    // An Open_ that fails does nothing; the Send_ after it polls nothing and reports nothing,
    // not even the answer an earlier download left behind.
    void badOpenDoesNothing_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("url");

        QTest::newRow("not a URL") << "GET"
                                   << "newver.txt";
        QTest::newRow("no host") << "GET"
                                 << "http://";
        QTest::newRow("not http") << "GET"
                                  << "file:///etc/passwd";
        // The port is above 65535, the highest there is.
        QTest::newRow("broken") << "GET"
                                << "http://127.0.0.1:99999/";
        // The method carries blanks and a line break. Sent as it is, it would write its own
        // request line and start a header.
        QTest::newRow("method with a blank") << "GET /x HTTP/1.1\r\nX:"
                                             << "http://127.0.0.1/";
        QTest::newRow("empty method") << ""
                                      << "http://127.0.0.1/";
    }
    void badOpenDoesNothing()
    {
        QFETCH(QString, method);
        QFETCH(QString, url);

        // This control has no earlier download, so its Send_ has nothing to poll. The second one
        // below has a finished answer that could be reported again by mistake.
        uXMLHTTP fresh;
        EventLog freshLog(fresh);
        fresh.Open_(method, url);
        fresh.Send_();
        QCOMPARE(fresh.ReadyState(), 0);

        LoopbackServer server;
        server.respond = [&](const QByteArray &) { return answer("200 OK", "first"); };
        uXMLHTTP used;
        EventLog usedLog(used);
        used.Open_(QStringLiteral("GET"), server.url(QStringLiteral("/first")));
        used.Send_();
        QTRY_COMPARE_WITH_TIMEOUT(usedLog.completions(), 1, 5000);
        used.Open_(method, url);
        // A good Open_ clears this flag, a failed one leaves it set. Send_ therefore cannot take
        // the flag alone as a sign that its own request is done.
        QVERIFY(used.DownOK());
        used.Send_();

        QTest::qWait(60);
        QVERIFY(freshLog.events.isEmpty());
        QCOMPARE(usedLog.completions(), 1);
        // One request and one completion, both from the first download: the second Send_ neither
        // asked the server again nor reported the old answer.
        QCOMPARE(server.requests.size(), 1);
    }

    // A handler may end the control from inside its event, here on the tick that would
    // have completed the download.
    void deletedInsideHandler()
    {
        LoopbackServer server;
        server.respond = [&](const QByteArray &) { return answer("200 OK", "x"); };
        // QPointer turns null when the object is deleted, which is how the test sees that the
        // handler ran.
        QPointer<uXMLHTTP> control = new uXMLHTTP;
        int completions = 0;
        // State 4 is already visible on the last tick, before OnDateArrived. After the delete the
        // control is still inside its own emit, so it must check that it exists before it touches
        // a member or sends the next signal.
        connect(control, &uXMLHTTP::OnReadyStateChange, this, [&] {
            if (control->ReadyState() == 4)
                delete control.data();
        });
        connect(control, &uXMLHTTP::OnDateArrived, this, [&] { ++completions; });
        control->Open_(QStringLiteral("GET"), server.url(QStringLiteral("/x")));
        control->Send_();
        QTRY_VERIFY_WITH_TIMEOUT(control.isNull(), 5000);
        // Gives a completion that was queued or late the time to show up before the count is
        // checked.
        QTest::qWait(30);
        QCOMPARE(completions, 0);
    }

private:
    static void writeOld(const QString &path)
    {
        QFile f(path);
        // A failed QVERIFY returns from this helper only and marks the test as failed; the calling
        // test goes on. The file is closed on return, so its content is there before the request
        // starts.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Starts a QCoreApplication without any GUI, which supplies the event loop for sockets and timers.
QTEST_GUILESS_MAIN(TestUXmlHttp)
#include "tst_uxmlhttp.moc"
