/*
 * Holds the draws as rows of text and serves them to Qt views. m_rows carries the order and the
 * cells, m_keys the same keys as a set for quick duplicate tests, so each method that adds, rekeys
 * or removes a row updates both. Insert, remove, reset and layout signals bracket a change, while
 * dataChanged follows it. A new number text does not refill the ball columns; splitBallColumns
 * does that.
 */
#include "main/drawlist.h"

#include "common/textutil.h"

#include <algorithm>
#include <numeric>

namespace {
// Indexed by column number, so the order must match DrawList::Column; the scratch column has an
// empty title.
const std::array<QString, DrawList::ColumnCount> headers = {
    QStringLiteral("彩票期号"), QStringLiteral("彩票号码"), QStringLiteral("红1"), QStringLiteral("红2"),
    QStringLiteral("红3"),      QStringLiteral("红4"),      QStringLiteral("红5"), QStringLiteral("红6"),
    QStringLiteral("蓝1"),      QStringLiteral("蓝2"),      QString()};
}

DrawList::DrawList(QObject *parent) : QAbstractTableModel(parent) {}

QString DrawList::cell(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= ColumnCount)
        return QString();
    return m_rows[size_t(row)].cells[size_t(column)];
}

void DrawList::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= count() || column < 0 || column >= ColumnCount)
        return;
    m_rows[size_t(row)].cells[size_t(column)] = text;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
}

QString DrawList::key(int row) const { return row >= 0 && row < count() ? m_rows[size_t(row)].key : QString(); }

bool DrawList::append(const QString &key, const QString &issue, const QString &numberText)
{
    if (m_keys.contains(key))
        return false;
    DrawRow row;
    row.key = key;
    row.cells[IssueColumn] = issue;
    row.cells[NumbersColumn] = numberText;
    // count() is the index the new row will get; views must be told before m_rows grows.
    beginInsertRows(QModelIndex(), count(), count());
    m_keys.insert(key);
    m_rows.push_back(std::move(row));
    endInsertRows();
    return true;
}

int DrawList::appendRows(std::vector<DrawRow> rows)
{
    beginResetModel();
    int added = 0;
    m_rows.reserve(m_rows.size() + rows.size());
    for (DrawRow &row : rows) {
        if (m_keys.contains(row.key))
            continue;
        // The key is stored before the row is moved from, and at once, so a later row of the same
        // batch with that key is skipped too.
        m_keys.insert(row.key);
        m_rows.push_back(std::move(row));
        ++added;
    }
    endResetModel();
    return added;
}

bool DrawList::changeRow(int row, const QString &newKey, const QString &issue, const QString &numberText)
{
    if (row < 0 || row >= count())
        return false;
    DrawRow &r = m_rows[size_t(row)];
    if (newKey != r.key && m_keys.contains(newKey))
        return false;
    // Remove first, then insert: with an unchanged key the reverse order would lose it from
    // m_keys.
    m_keys.remove(r.key);
    m_keys.insert(newKey);
    r.key = newKey;
    r.cells[IssueColumn] = issue;
    r.cells[NumbersColumn] = numberText;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::DisplayRole});
    return true;
}

void DrawList::removeRowAt(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // The key is read from the row itself, so it must leave m_keys before the erase.
    m_keys.remove(m_rows[size_t(row)].key);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void DrawList::clear()
{
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    endResetModel();
}

void DrawList::splitBallColumns()
{
    for (DrawRow &row : m_rows) {
        const QStringList tokens = splitAtBlanks(row.cells[NumbersColumn]);
        // Missing tokens blank their cells, so nothing stays from an earlier split; tokens past
        // the eighth are ignored.
        for (int k = 0; k < 8; ++k)
            row.cells[size_t(FirstBallColumn + k)] = k < tokens.size() ? tokens.at(k) : QString();
    }
    if (count() > 0)
        emit dataChanged(index(0, FirstBallColumn), index(count() - 1, FirstBallColumn + 7), {Qt::DisplayRole});
}

void DrawList::clearColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    for (DrawRow &row : m_rows)
        row.cells[size_t(column)].clear();
    if (count() > 0)
        emit dataChanged(index(0, column), index(count() - 1, column), {Qt::DisplayRole});
}

void DrawList::setColumn(int column, const std::vector<QString> &values)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // The shorter length rules, so surplus values are ignored.
    const size_t n = std::min(values.size(), m_rows.size());
    for (size_t i = 0; i < n; ++i)
        m_rows[i].cells[size_t(column)] = values[i];
    if (n > 0)
        emit dataChanged(index(0, column), index(int(n) - 1, column), {Qt::DisplayRole});
}

void DrawList::sortOnce()
{
    const int column = std::clamp(SortKey, 0, ColumnCount - 1);
    const bool descending = SortOrder == 1;
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts row numbers, not rows, so the old positions are still known afterwards. Text order
    // puts "10" before "9". Equal cells keep their order in both directions, as neither comparison
    // holds for them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::compare(m_rows[size_t(a)].cells[size_t(column)], m_rows[size_t(b)].cells[size_t(column)]);
        return descending ? c > 0 : c < 0;
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPosition(order.size());
    std::vector<DrawRow> sorted;
    sorted.reserve(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // The inverse of order: with order {2, 0, 1}, old row 2 goes to 0, old 0 to 1 and old 1 to
        // 2, so newPosition is {1, 2, 0}.
        newPosition[size_t(order[i])] = int(i);
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
    }
    m_rows = std::move(sorted);
    // Persistent indexes, such as those behind a view's selection, still carry old row numbers;
    // they are mapped before layoutChanged so that they follow their draws.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (const QModelIndex &old : persistent)
        moved.append(index(newPosition[size_t(old.row())], old.column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void DrawList::headerClick(int column)
{
    SortKey = column;
    SortOrder = SortOrder == 1 ? 0 : 1;
    sortOnce();
}

void DrawList::sortNewestFirst()
{
    // headerClick flips this 0 to 1, which gives descending order whatever the state was before.
    SortOrder = 0;
    headerClick(IssueColumn);
}

// A table cell has no children, so a valid parent has no rows.
int DrawList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }
int DrawList::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DrawList::data(const QModelIndex &index, int role) const
{
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be
    // read.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    return cell(index.row(), index.column());
}

QVariant DrawList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QVariant();
    return headers[size_t(section)];
}

// Cells are never edited in place.
Qt::ItemFlags DrawList::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool DrawList::setData(const QModelIndex &, const QVariant &, int) { return false; }
