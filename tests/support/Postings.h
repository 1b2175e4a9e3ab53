#pragma once
// A row for a book (cash, bank, origins, a client's account) as the windows
// that post it fill it in, for the tests that write books directly.
#include <QDate>
#include <QString>

#include "ledgers/Books.h"

inline Books::Posting posting(Books::Book book, const QDate& date, qint64 cents,
                              Books::Direction direction, const QString& description,
                              qint64 client = 0) {
    Books::Posting p;
    p.book = book;
    p.client = client;
    p.date = date;
    p.description = description;
    p.cents = cents;
    p.direction = direction;
    return p;
}
