/*
 * Builds history page addresses by joining root, path and page number, and reads the page back out
 * of an address. trackedHistoryPage tries the list-page form first, then the path with its pageNum
 * query; a number found either way must pass pageNumber, and historyPageStatus shows its text as
 * written. Nothing is kept between calls.
 */
#include "online/historysite.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
const QString historyPath = QStringLiteral("/zhcw/inc/ssq/ssq_wqhg.jsp");

// Digits only and within 32 bits: a page number the window can go on from.
std::optional<int> pageNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // toInt alone would also accept a sign or surrounding blanks, such as "+5".
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // A number past 2147483647 clears ok, so it gives nullopt instead of page 0.
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<HistoryPage> listPage(const QString &url)
{
    // Without a slash lastIndexOf gives -1, so the whole text is kept.
    QString last = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    if (!last.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
        return std::nullopt;
    last.chop(5);
    if (last.compare(QStringLiteral("list"), Qt::CaseInsensitive) == 0)
        return HistoryPage { 1, QStringLiteral("1") };
    last.remove(QStringLiteral("list_"));
    if (const std::optional<int> number = pageNumber(last))
        return HistoryPage { *number, last };
    return std::nullopt;
}
} // namespace

QString firstHistoryPageUrl(const QString &root)
{
    return root + historyPath;
}

QString historyPageUrl(const QString &root, int page)
{
    return root + historyPath + QStringLiteral("?pageNum=") + QString::number(page);
}

QString historyLinkPrefix(const QString &root)
{
    return root + historyPath + QLatin1Char('?');
}

std::optional<HistoryPage> trackedHistoryPage(const QString &url)
{
    if (std::optional<HistoryPage> page = listPage(url))
        return page;
    const QUrl address(url);
    // path() leaves out the query, so "?pageNum=3" does not spoil the match on the ending.
    if (!address.path().endsWith(historyPath, Qt::CaseInsensitive))
        return std::nullopt;
    const QUrlQuery query(address);
    if (!query.hasQueryItem(QStringLiteral("pageNum")))
        return HistoryPage { 1, QStringLiteral("1") };
    const QString text = query.queryItemValue(QStringLiteral("pageNum"));
    if (const std::optional<int> number = pageNumber(text))
        return HistoryPage { *number, text };
    return std::nullopt;
}

QString historyPageStatus(const HistoryPage &page)
{
    return QStringLiteral("目前是第") + page.text + QStringLiteral("页。");
}
