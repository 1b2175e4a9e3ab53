// The settings file reader on any file content (an operator's editor may have
// written anything into config.ini): reads never crash and are cut at 254
// characters; a key written into that file reads back as written, and the
// rest of what the file said is still read the same.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzSupport.h"
#include "platform/Ini.h"

namespace {

const char* const kKeys[][2] = {{"Config", "FileDB"},   {"Config", "Nome"}, {"config", "NOME"},
                                {"Impressao", "Porta"}, {"", "x"},          {"a", "b"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::start();
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    {
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString before[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        before[i] = Ini::read(file, QLatin1String(kKeys[i][0]), QLatin1String(kKeys[i][1]));
        FUZZ_CHECK(before[i].size() <= 254);
    }
    // A section and key named by the input itself (its first line, split at '=').
    const QString firstLine = Fuzz::text(data, size).section(QLatin1Char('\n'), 0, 0);
    (void)Ini::read(file, firstLine.section(QLatin1Char('='), 0, 0),
                    firstLine.section(QLatin1Char('='), 1));

    const QString value = QStringLiteral("VALOR 123");
    FUZZ_CHECK(Ini::write(file, QStringLiteral("Velutra"), QStringLiteral("Teste"), value));
    FUZZ_CHECK(Ini::read(file, QStringLiteral("Velutra"), QStringLiteral("Teste")) == value);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (QString::fromLatin1(kKeys[i][0])
                .compare(QLatin1String("Velutra"), Qt::CaseInsensitive) == 0)
            continue;
        FUZZ_CHECK(Ini::read(file, QLatin1String(kKeys[i][0]), QLatin1String(kKeys[i][1])) ==
                   before[i]);
    }
    return 0;
}
