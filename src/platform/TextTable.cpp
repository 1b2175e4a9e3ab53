#include "platform/TextTable.h"

#include <algorithm>
#include <cstring>
#include <string>

TextTable::TextTable(int columns) : columns_(std::max(1, columns)) {}

TextTable::TextTable(const TextTable& other) : columns_(other.columns_), cells_(other.cells_) {
    // Block by block; each copy holds just the bytes written (a cell appended
    // to the copy later opens a new block).
    blocks_.reserve(other.blocks_.size());
    for (const Block& from : other.blocks_) {
        Block b;
        b.capacity = from.used;
        b.used = from.used;
        b.firstCell = from.firstCell;
        b.data.reset(new char[std::max<size_t>(from.used, 1)]);
        std::memcpy(b.data.get(), from.data.get(), from.used);
        blocks_.push_back(std::move(b));
    }
    ends_.reserve(other.ends_.size());
    for (size_t i = 0; i < other.ends_.size(); ++i) {
        const qsizetype n = std::min(kEndsPerChunk, cells_ - qsizetype(i) * kEndsPerChunk);
        ends_.emplace_back(new std::uint32_t[kEndsPerChunk]);
        if (n > 0) std::memcpy(ends_.back().get(), other.ends_[i].get(), size_t(n) * 4);
    }
}

TextTable& TextTable::operator=(const TextTable& other) {
    if (this != &other) *this = TextTable(other);
    return *this;
}

void TextTable::reserve(int rows, qsizetype bytesPerRow) {
    if (rows <= 0) return;
    const qsizetype cells = cells_ + qsizetype(rows) * columns_;
    ends_.reserve(size_t((cells + kEndsPerChunk - 1) / kEndsPerChunk));
    if (bytesPerRow > 0)
        blocks_.reserve(blocks_.size() + size_t(rows) * size_t(bytesPerRow) / kBlockBytes + 1);
}

void TextTable::clear() {
    cells_ = 0;
    blocks_.clear();
    ends_.clear();
}

char* TextTable::room(size_t n) {
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < n) {
        // A new block; a cell longer than a block gets a block of its own size.
        Block b;
        b.capacity = std::max(kBlockBytes, n);
        b.data.reset(new char[b.capacity]);
        b.firstCell = cells_;
        blocks_.push_back(std::move(b));
    }
    Block& b = blocks_.back();
    return b.data.get() + b.used;
}

void TextTable::pushEnd(std::uint32_t end) {
    if (cells_ % kEndsPerChunk == 0 && size_t(cells_ / kEndsPerChunk) == ends_.size())
        ends_.emplace_back(new std::uint32_t[kEndsPerChunk]);
    ends_[size_t(cells_ / kEndsPerChunk)][cells_ % kEndsPerChunk] = end;
    ++cells_;
}

void TextTable::append(QByteArrayView utf8) {
    const size_t n = size_t(utf8.size());
    if (n > 0) {
        std::memcpy(room(n), utf8.data(), n);
        blocks_.back().used += n;
    } else if (blocks_.empty() || blocks_.back().used == 0) {
        room(0);
    }
    pushEnd(std::uint32_t(blocks_.back().used));
}

void TextTable::append(QStringView text) {
    // UTF-16 to UTF-8; a lone surrogate becomes "?", as QString::toUtf8
    // writes it.
    std::string bytes;
    bytes.reserve(size_t(text.size()) * 3);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            bytes.push_back(char(c));
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1].unicode() - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            bytes.push_back('?');
            continue;
        }
        if (c < 0x800) {
            bytes.push_back(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            bytes.push_back(char(0xE0 | (c >> 12)));
            bytes.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            bytes.push_back(char(0xF0 | (c >> 18)));
            bytes.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        }
        bytes.push_back(char(0x80 | (c & 0x3F)));
    }
    append(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

QByteArrayView TextTable::utf8(int row, int col) const {
    if (row < 0 || col < 0 || col >= columns_) return {};
    const qsizetype cell = qsizetype(row) * columns_ + col;
    if (cell >= cells_) return {};
    // The block holding the cell: the last one that starts at or before it.
    const auto it = std::upper_bound(blocks_.begin(), blocks_.end(), cell,
                                     [](qsizetype c, const Block& b) { return c < b.firstCell; });
    const Block& b = *(it - 1);
    const std::uint32_t begin = cell == b.firstCell ? 0 : endOf(cell - 1);
    return QByteArrayView(b.data.get() + begin, qsizetype(endOf(cell) - begin));
}

QString TextTable::text(int row, int col) const {
    const QByteArrayView b = utf8(row, col);
    return b.isEmpty() ? QString() : QString::fromUtf8(b);
}

QStringList TextTable::rowList(int row) const {
    QStringList out;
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
