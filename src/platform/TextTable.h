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
#include <memory>
#include <vector>

class TextTable {
  public:
    explicit TextTable(int columns = 1);
    TextTable(const TextTable& other);
    TextTable(TextTable&&) noexcept = default;
    TextTable& operator=(const TextTable& other);
    TextTable& operator=(TextTable&&) noexcept = default;

    int columnCount() const { return columns_; }
    int rowCount() const { return int(cells_ / qsizetype(columns_)); }
    bool isEmpty() const { return cells_ == 0; }
    // Room for `rows` rows of about `bytesPerRow` bytes, to append without
    // growing on the way.
    void reserve(int rows, qsizetype bytesPerRow);
    void clear();

    // The next cell.
    void append(QByteArrayView utf8);
    void append(QStringView text);  // written as UTF-8
    void appendEmpty() { append(QByteArrayView()); }

    // A cell's bytes; empty outside the table.
    QByteArrayView utf8(int row, int col) const;
    // A cell's text; "" outside the table (as a row list's value(col)).
    QString text(int row, int col) const;
    QStringList rowList(int row) const;
    QVector<QStringList> toRows() const;

  private:
    // The bytes and the cell ends are kept in blocks that are never moved
    // once allocated: a growing table only adds a block, where one array
    // would be copied into a new allocation at every doubling and touch
    // about twice its memory (the cost of a long list was mostly that).
    // A cell never spans two blocks; its end is an offset in its block.
    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr qsizetype kEndsPerChunk = 16 * 1024;
    struct Block {
        std::unique_ptr<char[]> data;
        size_t capacity = 0;
        size_t used = 0;
        qsizetype firstCell = 0;  // the first cell written in this block
    };
    char* room(size_t n);  // where the next cell's n bytes go
    void pushEnd(std::uint32_t end);
    std::uint32_t endOf(qsizetype cell) const {
        return ends_[size_t(cell / kEndsPerChunk)][cell % kEndsPerChunk];
    }

    int columns_;
    qsizetype cells_ = 0;
    std::vector<Block> blocks_;
    std::vector<std::unique_ptr<std::uint32_t[]>> ends_;  // chunks of kEndsPerChunk cell ends
};
