/*
 * Checks Ini::read and Ini::write against a config.ini inside a fresh temporary program folder,
 * which gtest builds anew for every test through the fixture. The fixture writes raw bytes into
 * the file and reads the whole file back, so the tests can pin exact line endings, byte order
 * marks and encodings. Read cases cover trimming, quotes, comments, case and repeated sections,
 * plus the cut at 254 characters. Write cases check that every other line is kept and that values
 * cannot spill onto new lines. Permission cases run the write as an unprivileged user, forking
 * when the tests run as root.
 */
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <functional>

#include "platform/Ini.h"
#include "support/TempProgramFolder.h"

namespace {

class IniTest : public ::testing::Test {
  protected:
    // Only the path is chosen here; the file does not exist until a test calls put or write.
    void SetUp() override { file_ = home_.file("config.ini"); }

    void put(const QByteArray& bytes) {
        QFile f(file_);
        // An ASSERT inside a void helper leaves only put, not the test, so a failed open shows as
        // a failure and the test then goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents() const {
        QFile f(file_);
        // A missing file and an empty one both give an empty array, so tests that must tell them
        // apart use QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempProgramFolder home_;
    QString file_;
};

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(IniTest, ReadSemantics) {
    // Written with CR LF endings, while the write tests expect every line of a written file, even
    // an untouched one, to end in LF alone.
    put("; a comment line\r\n"
        "[Config]\r\n"
        "Nome=Oficina do Zé\r\n"
        "  Juros  =   0,02   \r\n"
        "Vazio=\r\n"
        "Aspas=\"  com espaços  \"\r\n"
        "Simples='x'\r\n"
        "Meia=\"aberta\r\n"
        "Igual=a=b=c\r\n"
        ";Comentado=sim\r\n"
        "semigual\r\n"
        "\r\n"
        "[ Orcamento ]\r\n"
        "P1=0\r\n"
        "Nome=outra seção\r\n"
        "[Config]\r\n"
        "Extra=segunda seção igual\r\n");
    // Some results are worth noting: "[ Orcamento ]" is found as "orcamento", so section names are
    // trimmed and case-insensitive. An unmatched quote in Meia is kept. The line ";Comentado=sim"
    // is a comment. A line with no "=" gives no key. Extra, in the second [Config], is never
    // reached.
    const ReadCase cases[] = {
        {"Config", "Nome", "Oficina do Zé"},
        {"CONFIG", "nome", "Oficina do Zé"},  // names are case-insensitive
        {"Config", "Juros", "0,02"},          // blanks around key and value trimmed
        {"Config", "Vazio", ""},
        {"Config", "Aspas", "  com espaços  "},  // one pair of quotes removed
        {"Config", "Simples", "x"},
        {"Config", "Meia", "\"aberta"},
        {"Config", "Igual", "a=b=c"},  // the text after the first "="
        {"Config", "Comentado", ""},
        {"Config", "semigual", ""},
        {"Config", "P1", ""},  // another section's key
        {"orcamento", "P1", "0"},
        {"Orcamento", "Nome", "outra seção"},
        {"Config", "Extra", ""},  // only the first section of a name
        {"Config", "Ausente", ""},
        {"Ausente", "Nome", ""},
        {"", "Nome", ""},
        {"Config", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ini::read(file_, QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
}

TEST_F(IniTest, AbsentFileReadsEmptyAndCreatesNothing) {
    EXPECT_EQ(Ini::read(file_, "Config", "Nome"), "");
    EXPECT_FALSE(QFile::exists(file_));
}

TEST_F(IniTest, ReadIsCutAt254Characters) {
    // The cut counts characters, not bytes: 300 'ç' take 600 UTF-8 bytes, and the read must still
    // give 254 whole 'ç'.
    const QString longValue = QString(300, QChar(u'ç'));
    ASSERT_TRUE(Ini::write(file_, "Config", "Longo", longValue));
    EXPECT_EQ(Ini::read(file_, "Config", "Longo"), longValue.left(254));
    const QString exact = QString(254, QLatin1Char('x'));
    ASSERT_TRUE(Ini::write(file_, "Config", "Exato", exact));
    EXPECT_EQ(Ini::read(file_, "Config", "Exato"), exact);
    // A 252-character Base64 value comes back whole.
    const QString base64 = QString(252, QLatin1Char('Q'));
    ASSERT_TRUE(Ini::write(file_, "Config", "Nome", base64));
    EXPECT_EQ(Ini::read(file_, "Config", "Nome"), base64);
}

TEST_F(IniTest, WriteCreatesFileAndSection) {
    ASSERT_TRUE(Ini::write(file_, "Config", "Nome", QString::fromUtf8("Oficina São João")));
    ASSERT_TRUE(Ini::write(file_, "Config", "Vazio", ""));
    ASSERT_TRUE(Ini::write(file_, "Orcamento", "P1", "0"));
    // A new file gets no byte order mark and UTF-8 text, with sections in the order they were
    // first written.
    EXPECT_EQ(
        contents(),
        QString::fromUtf8("[Config]\nNome=Oficina São João\nVazio=\n[Orcamento]\nP1=0\n").toUtf8());
    EXPECT_EQ(Ini::read(file_, "Config", "Nome"), QString::fromUtf8("Oficina São João"));
    EXPECT_EQ(Ini::read(file_, "Config", "Vazio"), "");
}

TEST_F(IniTest, WriteKeepsEveryOtherLine) {
    put("; settings of the workshop\r\n"
        "[Config]\r\n"
        "Nome=Antiga\r\n"
        "; keep me\r\n"
        "Juros=0\r\n"
        "\r\n"
        "[Orcamento]\r\n"
        "P1=0\r\n"
        "\r\n"
        "[Outra]\r\n"
        "x=1\r\n");
    // The key is matched case-insensitively and, as the expected contents show, the line takes the
    // spelling of the written key, "NOME".
    ASSERT_TRUE(Ini::write(file_, "config", "NOME", "Nova"));  // replaced in place
    ASSERT_TRUE(Ini::write(file_, "Config", "CEP", "On"));     // end of its section
    // A new key goes after the last key of its section, so the blank line that closes the section
    // stays after it.
    ASSERT_TRUE(Ini::write(file_, "Orcamento", "P2", ""));     // before the blank line
    // A new section is added after the last line, with no blank line before it.
    ASSERT_TRUE(Ini::write(file_, "Nova", "k", "v"));          // new section at the end
    EXPECT_EQ(contents(), QByteArray("; settings of the workshop\n"
                                     "[Config]\n"
                                     "NOME=Nova\n"
                                     "; keep me\n"
                                     "Juros=0\n"
                                     "CEP=On\n"
                                     "\n"
                                     "[Orcamento]\n"
                                     "P1=0\n"
                                     "P2=\n"
                                     "\n"
                                     "[Outra]\n"
                                     "x=1\n"
                                     "[Nova]\n"
                                     "k=v\n"));
    EXPECT_EQ(Ini::read(file_, "Config", "Nome"), "Nova");
    EXPECT_EQ(Ini::read(file_, "Config", "Juros"), "0");
    EXPECT_EQ(Ini::read(file_, "Outra", "X"), "1");
}

TEST_F(IniTest, ValueStaysOnItsLine) {
    // Each CR LF and each bare LF becomes one space, so "a\r\nJuros=9\nb" is stored as one value
    // and no Juros key appears.
    ASSERT_TRUE(Ini::write(file_, "Config", "Nome", "a\r\nJuros=9\nb"));
    EXPECT_EQ(Ini::read(file_, "Config", "Juros"), "");
    EXPECT_EQ(Ini::read(file_, "Config", "Nome"), "a Juros=9 b");
}

TEST_F(IniTest, ReadsAnEightBitFile) {
    // The bytes are not valid UTF-8, so the read must fall back to reading them as Latin-1.
    put("[Config]\r\nEndereco=Rua S\xE3o Jo\xE3o\r\n");  // Latin-1 bytes
    EXPECT_EQ(Ini::read(file_, "Config", "Endereco"), QString::fromUtf8("Rua São João"));
}

// A file that begins with more than one byte-order mark (an editor that added
// its own): after a write, every other key reads as before.
TEST_F(IniTest, RepeatedByteOrderMarksReadTheSameAfterAWrite) {
    for (const QByteArray& marks :
         {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"),
          QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF")}) {
        // Shows the number of marks, 1 to 3, for the case that fails.
        SCOPED_TRACE(marks.size() / 3);
        put(marks + "[config]\nnome=OFICINA\n");
        const QString before = Ini::read(file_, "Config", "Nome");
        ASSERT_TRUE(Ini::write(file_, "Velutra", "Teste", "VALOR"));
        EXPECT_EQ(Ini::read(file_, "Config", "Nome"), before);
        // The marks are kept as they were, however many there are.
        EXPECT_TRUE(contents().startsWith(marks));
    }
}

constexpr uid_t kNobody = 65534;

// Runs `write` as a user whom file permissions bind: directly, or, when the
// tests run as root, in a child process that has given root up. Returns what
// the write returned.
bool writeUnprivileged(const std::function<bool()>& write) {
    if (geteuid() != 0) return write();
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the user, since a process that is no longer root may not
        // change its group; exit code 2 marks that the drop failed.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        // The result goes back as the exit code, 1 for a write that succeeded. _exit skips the
        // child's atexit handlers and stdio flushing, and the parent's test framework state among
        // them.
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Any ending other than a normal exit with code 0 reads as true. Exit 1 is a write that
    // succeeded; exit 2, a failed drop, or a crash also read as true, so an EXPECT_FALSE on the
    // result then fails instead of passing by accident.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void giveToNobody(const QString& path) {
    // Only root can give the file away; a non-root run already owns it and can write it.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    }
}

// Read and enter for the owner and for others, write for nobody, and no rights at all for the
// group.
const QFileDevice::Permissions kReadOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;

TEST_F(IniTest, ReadOnlyFolderFailsAndLeavesTheFileIntact) {
    const QByteArray before = "[Config]\nNome=Antiga\n";
    put(before);
    // The file belongs to the writing user, so only the folder's lack of write rights can make the
    // write fail.
    giveToNobody(file_);  // only the folder stops the write
    const QFileDevice::Permissions folderPerms = QFile::permissions(home_.path());
    ASSERT_TRUE(QFile::setPermissions(home_.path(), kReadOnlyFolder));
    const QString other = home_.file("novo.ini");
    EXPECT_FALSE(writeUnprivileged([&] { return Ini::write(file_, "Config", "Nome", "Nova"); }));
    EXPECT_FALSE(writeUnprivileged([&] { return Ini::write(other, "Config", "Nome", "Nova"); }));
    // Restored before the checks below, since those are EXPECTs that do not end the test.
    QFile::setPermissions(home_.path(), folderPerms);

    EXPECT_EQ(contents(), before);
    EXPECT_EQ(Ini::read(file_, "Config", "Nome"), "Antiga");
    EXPECT_FALSE(QFile::exists(other));
    // Hidden entries are listed too, so no other file, hidden or not, may be left in the folder
    // after the failed writes.
    EXPECT_EQ(QDir(home_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"config.ini"}));

    // A path in a folder that does not exist must fail, not create the folder.
    EXPECT_FALSE(Ini::write(home_.file("nao/existe.ini"), "Config", "Nome", "x"));
}

TEST_F(IniTest, ReadOnlyFileIsNotReplaced) {
    const QByteArray before = "[Config]\nNome=Antiga\n";
    put(before);
    giveToNobody(file_);
    // The file is readable only, owner included, while the write below gets a folder it can write
    // to, so the failure must come from the file's own permissions.
    ASSERT_TRUE(QFile::setPermissions(file_, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    // The folder is open to the writer, so only the file's own flag stops it.
    const QFileDevice::Permissions folderPerms = QFile::permissions(home_.path());
    QFile::setPermissions(home_.path(),
                          folderPerms | QFileDevice::WriteOther | QFileDevice::ExeOther);
    EXPECT_FALSE(writeUnprivileged([&] { return Ini::write(file_, "Config", "Nome", "Nova"); }));
    QFile::setPermissions(home_.path(), folderPerms);
    EXPECT_EQ(contents(), before);
}

}  // namespace
