#pragma once
// The texts of a list in one piece: every cell of every row as UTF-8 in one
// growing buffer, with the end of each cell in an offsets array (rows x
// columns). A list of thousands of rows costs a handful of allocations instead
// of one string per cell; a cell becomes a QString only when it is asked for
// (painted, sorted, read by code).
//
// Cells are appended left to right, row after row; a row is complete after
// columnCount() cells. A cell read as text is exactly QString::fromUtf8 of the
// bytes appended, so bytes read from the data file give the same text as
// QString::fromUtf8 on them would.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <cstdint>
#include <vector>

class TextTable {
  public:
    explicit TextTable(int columns = 1);

    int columnCount() const { return columns_; }
    int rowCount() const { return int(ends_.size() / size_t(columns_)); }
    bool isEmpty() const { return ends_.empty(); }
    // Room for `rows` rows of about `bytesPerRow` bytes, to append without
    // growing on the way.
    void reserve(int rows, qsizetype bytesPerRow);
    void clear();

    // The next cell.
    void append(QByteArrayView utf8);
    void append(QStringView text);  // written as UTF-8
    void appendEmpty() { ends_.push_back(std::uint32_t(bytes_.size())); }

    // A cell's bytes; empty outside the table.
    QByteArrayView utf8(int row, int col) const;
    // A cell's text; "" outside the table (as a row list's value(col)).
    QString text(int row, int col) const;
    QStringList rowList(int row) const;
    QVector<QStringList> toRows() const;

  private:
    int columns_;
    std::vector<char> bytes_;
    std::vector<std::uint32_t> ends_;  // end of each cell in bytes_; a cell starts where the one before ends
};
