#include "platform/Ini.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>

namespace Ini {
namespace {

constexpr int kReadLimit = 254;  // the profile functions' 255-character buffer

struct Text {
    QStringList lines;
    bool bom = false;
};

// The file as lines without their ends (LF or CRLF). A file that is not
// valid UTF-8 (edited with an 8-bit editor) is read as Latin-1 rather than
// losing its accented letters.
Text split(const QByteArray& bytes) {
    Text t;
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) {
        t.bom = true;
        data.remove(0, 3);
    }
    // A second mark after the first is text (U+FEFF), not stripped: written
    // back, the file keeps every byte of it and reads the same.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(data);
    if (utf8.hasError()) text = QString::fromLatin1(data);
    t.lines = text.split(QLatin1Char('\n'));
    for (QString& line : t.lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // A final line end leaves one empty piece that is not a line.
    if (!t.lines.isEmpty() && t.lines.last().isEmpty()) t.lines.removeLast();
    return t;
}

// "[Name]" -> Name (trimmed); a null string when the line opens no section.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return QString();
    QString name = t.mid(1, close - 1).trimmed();
    if (name.isNull()) name = QLatin1String("");
    return name;
}

// The key of a "key=value" line, trimmed; null when the line has no "=".
QString keyName(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return QString();
    QString key = line.left(eq).trimmed();
    if (key.isNull()) key = QLatin1String("");
    return key;
}

bool same(const QString& a, const QString& b) {
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The range [first, end) of the lines of the first section with this name:
// first is the line after the header; -1 when the section is absent.
std::pair<qsizetype, qsizetype> findSection(const QStringList& lines, const QString& section) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (name.isNull() || !same(name, section)) continue;
        qsizetype end = i + 1;
        while (end < lines.size() && sectionName(lines[end]).isNull()) ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

qsizetype findKey(const QStringList& lines, qsizetype first, qsizetype end, const QString& key) {
    for (qsizetype i = first; i < end; ++i) {
        const QString name = keyName(lines[i]);
        if (!name.isNull() && same(name, key)) return i;
    }
    return -1;
}

}  // namespace

QString read(const QString& file, const QString& section, const QString& key) {
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty()) return QString();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const Text t = split(f.readAll());
    const auto [first, end] = findSection(t.lines, section);
    if (first < 0) return QString();
    const qsizetype at = findKey(t.lines, first, end, key);
    if (at < 0) return QString();
    const QString& line = t.lines[at];
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // One pair of enclosing quotes is removed, as the profile functions do.
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    if (value.size() > kReadLimit) {
        value.truncate(kReadLimit);
        if (value.back().isHighSurrogate()) value.chop(1);
    }
    return value;
}

bool write(const QString& file, const QString& section, const QString& key, const QString& value) {
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty()) return false;
    const QFileInfo info(file);
    Text t;
    if (info.exists()) {
        // A read-only file stays as it is (the save below would replace it).
        if (!info.isFile() || !info.isWritable()) return false;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return false;
        t = split(f.readAll());
    }
    // A line break inside the value would start a new line of the file and
    // could plant another key; the value is kept on its one line.
    QString oneLine = value;
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString entry = key.trimmed() + QLatin1Char('=') + oneLine;

    const auto [first, end] = findSection(t.lines, section);
    if (first < 0) {
        t.lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
    } else {
        const qsizetype at = findKey(t.lines, first, end, key);
        if (at >= 0) {
            t.lines[at] = entry;
        } else {
            // After the section's last non-blank line, so blank lines that
            // separate it from the next section stay in place.
            qsizetype insertAt = end;
            while (insertAt > first && t.lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
            t.lines.insert(insertAt, entry);
        }
    }

    QByteArray out;
    if (t.bom) out = "\xEF\xBB\xBF";
    for (const QString& line : t.lines) {
        out += line.toUtf8();
        out += '\n';
    }
    // Written beside the file and renamed over it: a failed write leaves the
    // old file whole.
    QSaveFile save(file);
    if (!save.open(QIODevice::WriteOnly)) return false;
    if (save.write(out) != out.size()) {
        save.cancelWriting();
        return false;
    }
    return save.commit();
}

}  // namespace Ini
