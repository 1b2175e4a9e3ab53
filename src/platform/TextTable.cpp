/*
 * Packs a list's cells into two arrays: append writes a cell's bytes to bytes_ and records where
 * it ends in ends_, and utf8 finds cell (row, col) at index row × columns + col, starting where
 * the cell before it ended. text, rowList and toRows make QStrings from those byte views only when
 * they are asked for, so a table is filled once and read many times without one allocation per
 * cell.
 */
#include "platform/TextTable.h"

#include <algorithm>

// A column count below 1 becomes 1, so rowCount never divides by zero.
TextTable::TextTable(int columns) : columns_(std::max(1, columns)) {}

void TextTable::reserve(int rows, qsizetype bytesPerRow) {
    if (rows <= 0) return;
    // Reserves on top of what is already held, so a second reserve before more appends still
    // leaves room.
    ends_.reserve(ends_.size() + size_t(rows) * size_t(columns_));
    if (bytesPerRow > 0) bytes_.reserve(bytes_.size() + size_t(rows) * size_t(bytesPerRow));
}

void TextTable::clear() {
    bytes_.clear();
    ends_.clear();
}

void TextTable::append(QByteArrayView utf8) {
    bytes_.insert(bytes_.end(), utf8.data(), utf8.data() + utf8.size());
    ends_.push_back(std::uint32_t(bytes_.size()));
}

void TextTable::append(QStringView text) {
    // UTF-16 to UTF-8 in place; a lone surrogate becomes "?", as
    // QString::toUtf8 writes it.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            bytes_.push_back(char(c));
            continue;
        }
        // A high surrogate followed by a low one makes one code point: 0xD83D, 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1].unicode() - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            bytes_.push_back('?');
            continue;
        }
        if (c < 0x800) {
            bytes_.push_back(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            bytes_.push_back(char(0xE0 | (c >> 12)));
            bytes_.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            bytes_.push_back(char(0xF0 | (c >> 18)));
            bytes_.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            bytes_.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        }
        // The last continuation byte is shared by every multi-byte branch: "ç" (0xE7) gives 0xC3
        // and then 0xA7.
        bytes_.push_back(char(0x80 | (c & 0x3F)));
    }
    ends_.push_back(std::uint32_t(bytes_.size()));
}

QByteArrayView TextTable::utf8(int row, int col) const {
    if (row < 0 || col < 0 || col >= columns_) return {};
    const size_t cell = size_t(row) * size_t(columns_) + size_t(col);
    // A cell not yet appended, such as one in an unfinished last row, reads as empty.
    if (cell >= ends_.size()) return {};
    const std::uint32_t begin = cell == 0 ? 0 : ends_[cell - 1];
    return QByteArrayView(bytes_.data() + begin, qsizetype(ends_[cell] - begin));
}

QString TextTable::text(int row, int col) const {
    const QByteArrayView b = utf8(row, col);
    // No bytes give a null QString, the same as a cell outside the table.
    return b.isEmpty() ? QString() : QString::fromUtf8(b);
}

QStringList TextTable::rowList(int row) const {
    QStringList out;
    // rowCount counts complete rows only, so a row still being appended has no list.
    if (row < 0 || row >= rowCount()) return out;
    out.reserve(columns_);
    for (int c = 0; c < columns_; ++c) out.append(text(row, c));
    return out;
}

QVector<QStringList> TextTable::toRows() const {
    QVector<QStringList> out;
    const int n = rowCount();
    out.reserve(n);
    for (int r = 0; r < n; ++r) out.append(rowList(r));
    return out;
}
