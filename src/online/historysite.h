#pragma once

#include <QString>

#include <optional>

// The operator's history pages: their addresses under the site root (开奖网址, no trailing
// "/") and which page an address shows.

inline constexpr int historyPageCount = 85;

QString firstHistoryPageUrl(const QString &root);
// Page N, N in decimal without leading zeros.
QString historyPageUrl(const QString &root, int page);
// Links whose address contains this (ignoring case) lead to other history pages.
QString historyLinkPrefix(const QString &root);

// The page an address shows, as the status bar names it.
struct HistoryPage
{
    int number = 1;
    QString text; // the page as written in the address ("1" for the first page)
};
// The list pages (…/list.html is page 1, …/list_N.html page N) and the pages this window asks
// for (…/ssq_wqhg.jsp is page 1, …?pageNum=N page N); nullopt for any other address.
std::optional<HistoryPage> trackedHistoryPage(const QString &url);
// "目前是第N页。"
QString historyPageStatus(const HistoryPage &page);
