#include "main/feedbackmail.h"

#include <QByteArray>
#include <QStringList>

namespace {
QString encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}
} // namespace

QString feedbackMailto(const QString &address, const QString &title, const QString &date)
{
    const QString subject = QStringLiteral("我要对软件：") + title + QStringLiteral(" 提建议");
    const QStringList body = {
        QStringLiteral("软件名称：") + title,
        QString(),
        QStringLiteral(" 姓名：      "),
        QStringLiteral(" QQ号码：     "),
        QStringLiteral(" Email：     "),
        QStringLiteral(" 联系地址：     "),
        QStringLiteral(" 邮编：      "),
        QStringLiteral(" 日期：") + date,
    };
    // The address goes in as configured: a mail program need not decode it, and "fb%2Bx@…"
    // is not the mailbox the user writes to.
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") + encode(subject)
        + QStringLiteral("&body=") + encode(body.join(QStringLiteral("\r\n")));
}
