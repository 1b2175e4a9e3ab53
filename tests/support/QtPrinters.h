#pragma once
// How GoogleTest shows Qt's texts in a failure's message: a text as its
// characters in quotes (not as the bytes of a QString), a list of texts one
// to a line. One definition for every test program, so that any fixtures may
// meet in one source file.
#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{\n";
    for (const QString& s : l) *os << "  \"" << s.toStdString() << "\"\n";
    *os << "}";
}
QT_END_NAMESPACE
