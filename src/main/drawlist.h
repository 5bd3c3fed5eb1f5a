#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

// One past draw: eleven text cells and a key ("A" & issue). Every cell is text.
struct DrawRow
{
    QString key;
    std::array<QString, 11> cells;
};

// The draw history of the whole program, in display order. Rows are addressed from 0
// (the top row); columns from 0 (0 = 彩票期号, 1 = 彩票号码, 2..9 = 红1..蓝2, 10 = scratch).
class DrawList : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IssueColumn = 0, NumbersColumn = 1, FirstBallColumn = 2, ScratchColumn = 10 };
    static constexpr int ColumnCount = 11;

    explicit DrawList(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QString key(int row) const;
    QString issue(int row) const { return cell(row, IssueColumn); }
    QString numberText(int row) const { return cell(row, NumbersColumn); }
    bool containsKey(const QString &key) const { return m_keys.contains(key); }
    static QString keyFor(const QString &issue) { return QStringLiteral("A") + issue; }

    // Appends a row with this key and issue; false (and nothing added) when the key exists.
    bool append(const QString &key, const QString &issue, const QString &numberText = QString());
    // Appends many rows at once with a single model reset; rows whose key exists are skipped.
    // Returns how many were added.
    int appendRows(std::vector<DrawRow> rows);
    // Gives a row a new key, issue and number text; false when another row has the key.
    bool changeRow(int row, const QString &key, const QString &issue, const QString &numberText);
    void removeRowAt(int row);
    void clear();

    // Fills the eight ball columns of every row from its number text, split at single blanks.
    void splitBallColumns();
    // Empties one column in every row (the scratch column after a chart).
    void clearColumn(int column);
    // Sets one column of every row, first row to last, with a single change notification
    // (a per-cell signal costs too much for a view over a long list). Rows beyond the values
    // are left as they are.
    void setColumn(int column, const std::vector<QString> &values);

    // The list-wide sort state: SortKey is the column, SortOrder 0 ascending, 1 descending.
    int SortKey = 0;
    int SortOrder = 0;
    // Sorts once by SortKey and SortOrder, comparing the cells as text; the rows stay in
    // the new order.
    void sortOnce();
    // A click on a column header (column from 0): SortKey becomes the column, the one shared
    // SortOrder flips (whatever the column), then the rows are sorted once.
    void headerClick(int column);
    // SortOrder 0, then the header click on 彩票期号: the highest issue number in the top row,
    // SortOrder left at 1. The rows stay in that order.
    void sortNewestFirst();

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    std::vector<DrawRow> m_rows;
    QSet<QString> m_keys;
};
