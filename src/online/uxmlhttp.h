#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>

class HttpRequest;

// Fetches one URL at a time without blocking the window that owns it: Open_, any number of
// SetRequestHeader, Send_; then a 10 ms timer polls the request, and exactly one of
// OnDateArrived (status 200) or OnDateErr (anything else, a transport failure included)
// follows on a later tick, unless Abort_ comes first. Everything runs on the owner's thread.
//
// The timer stops and DownOK turns true before a completion signal is emitted, so a handler
// that opens a modal box never sees a second completion of the same request.
class uXMLHTTP : public QObject
{
    Q_OBJECT

public:
    // The size the control keeps on its host window; it draws nothing and takes no input.
    static constexpr int FaceTwips = 420;
    static constexpr int FacePixels = FaceTwips / 15;

    explicit uXMLHTTP(QObject *parent = nullptr);
    ~uXMLHTTP() override;

    // Does nothing for a malformed URL or method. A 200 body that is not empty is saved whole
    // to 保存路径, when given, before OnDateArrived.
    void Open_(const QString &AMethod, const QString &AUrl, const QString &保存路径 = QString());
    void SetRequestHeader(const QString &AHeader, const QString &AValue);
    // A body longer than ABytes is not read on: the transfer stops and the request completes
    // with its status and an empty body. 0, the default, for no limit.
    void SetBodyLimit(qint64 ABytes);
    // Returns at once; polling starts only when the request actually went out.
    void Send_(const QString &ABody = QString());
    // Stops polling and drops the request; no signal follows and DownOK keeps its value.
    void Abort_();

    bool DownOK() const { return m_completed; }
    qint32 ReadyState() const;
    qint32 Status() const;
    QString StatusText() const;
    QString GetResponseHeader(const QString &AHeader) const;
    QString GetAllResponseHeaders() const;
    QByteArray ResponseBody() const;
    QString ResponseText() const;

signals:
    void OnDateArrived();
    // At the start of every polling tick, whatever the state.
    void OnReadyStateChange();
    // The status's description, "" for a code without one and for a transport failure.
    void OnDateErr(const QString &AStatusText);

private:
    static HttpRequest *CreateXMLHTTP(QObject *parent);
    void InitStatusText();
    void tmrReader_Timer();

    HttpRequest *m_request = nullptr;
    bool m_opened = false;
    bool m_completed = false;
    QString m_savePath;
    std::array<QString, 601> StatusTextTable;
    QTimer tmrReader;
};
