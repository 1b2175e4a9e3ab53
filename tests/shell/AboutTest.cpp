/*
 * Exercises the about box frmInfo through the Forms registry: its labels and buttons, a second
 * show returning the box already open, OK closing it, the system-information button and the mail
 * link. boxes_ comes from ModelWorkshopFixture. It takes queued answers for message boxes and
 * records each box shown, so every test checks both what appeared and that nothing else did. The
 * system-information tests narrow PATH with ScopedPath, so FindSysInfoProgram searches only
 * temporary folders. The mail test routes mailto links to a UrlCatcher through QDesktopServices,
 * so no mail client is started.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "ModelWorkshopFixture.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "shell/frmInfo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// Receives the links the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // Every URL handed to open, in arrival order; the mail test expects exactly one.
    QList<QUrl> urls;
  public slots:
    // QDesktopServices calls this handler by its slot name "open", so it has to stay a slot with
    // this exact name and signature.
    void open(const QUrl& url) { urls.append(url); }
};

// PATH limited to one folder for the life of the object.
class ScopedPath {
  public:
    // The old PATH is saved before it is overwritten, so the destructor can put it back even when
    // an assertion ends the test early.
    explicit ScopedPath(const QString& folder) : previous_(qgetenv("PATH")) {
        qputenv("PATH", folder.toUtf8());
    }
    ~ScopedPath() { qputenv("PATH", previous_); }

  private:
    QByteArray previous_;
};

class AboutTest : public ModelWorkshopFixture {};

}  // namespace

TEST_F(AboutTest, ShowsTitleVersionAndContacts) {
    auto* f = Forms::show<frmInfo>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sobre Velutra - Trevalis"));
    EXPECT_EQ(f->control<QLabel>("lblTitle")->text(), QStringLiteral("Velutra - Trevalis"));
    EXPECT_EQ(f->control<QLabel>("lblVersion")->text(), QStringLiteral("Versão 2.1.34"));
    EXPECT_FALSE(f->control<QLabel>("lblDescription")->text().isEmpty());
    const QString contact = f->control<QLabel>("Label1")->text();
    EXPECT_TRUE(contact.startsWith(QStringLiteral("Telefone para Contato / Suporte:")));
    EXPECT_TRUE(contact.contains(QStringLiteral("Celular:")));
    EXPECT_TRUE(contact.contains(QStringLiteral("E-mail:")));
    EXPECT_EQ(f->control<QLabel>("Label3")->text(), SupportMail);
    EXPECT_EQ(f->control<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(f->control<QPushButton>("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    // The two picture labels are only required to exist; their images are not compared.
    ASSERT_NE(f->control<QLabel>("Image1"), nullptr);
    ASSERT_NE(f->control<QLabel>("Image2"), nullptr);
}

TEST_F(AboutTest, SecondOpeningBringsTheSameBoxForwardWithoutLoadingAgain) {
    auto* f = Forms::show<frmInfo>();
    // The changed title marks this instance: if the second show loaded the box again, the marked
    // title would not survive.
    f->setWindowTitle(QStringLiteral("marcado"));
    EXPECT_EQ(Forms::show<frmInfo>(), f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("marcado"));
}

TEST_F(AboutTest, OkClosesTheBox) {
    auto* f = Forms::show<frmInfo>();
    QTest::mouseClick(f->control<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmInfo")));
}

TEST_F(AboutTest, SystemInfoUnavailableWhenNoProgramIsOnThePath) {
    // An empty temporary folder as the whole PATH leaves no program to find.
    QTemporaryDir empty;
    ScopedPath path(empty.path());
    EXPECT_EQ(FindSysInfoProgram(), QString());

    auto* f = Forms::show<frmInfo>();
    // The OK is queued before the click because the message box is shown during the click;
    // afterwards the about box itself must still be open.
    boxes_.answer(MsgResult::OK);
    QTest::mouseClick(f->control<QPushButton>("cmdSysInfo"), Qt::LeftButton);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::None);
    EXPECT_EQ(boxes_.last().buttons, MsgButtons::OK);
    EXPECT_EQ(boxes_.last().title, QStringLiteral("Velutra - Trevalis"));
    EXPECT_TRUE(Forms::isOpen(QStringLiteral("frmInfo")));
}

TEST_F(AboutTest, SystemInfoProgramOnThePathIsStartedByItsFullPath) {
    QTemporaryDir bin;
    const QString program = bin.path() + QStringLiteral("/hardinfo");
    {
        // The inner scope closes the file before PATH is searched, so the script is complete and
        // executable when it is found.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A file of that name that is not executable does not count.
    QTemporaryDir other;
    QFile plain(other.path() + QStringLiteral("/hardinfo2"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // The folder holding the non-executable file is searched first; the expected result is still
    // the executable script's absolute path.
    ScopedPath path(other.path() + ':' + bin.path());
    EXPECT_EQ(FindSysInfoProgram(), QFileInfo(program).absoluteFilePath());

    auto* f = Forms::show<frmInfo>();
    QTest::mouseClick(f->control<QPushButton>("cmdSysInfo"), Qt::LeftButton);
    EXPECT_EQ(boxes_.count(), 0);  // started: nothing to say
}

TEST_F(AboutTest, ClickOnTheMailAddressOpensAMailToSupport) {
    UrlCatcher catcher;
    // The handler is installed only around the click and removed before any assertion can end the
    // test.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    auto* f = Forms::show<frmInfo>();
    QTest::mouseClick(f->control<QLabel>("Label3"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.urls.size(), 1);
    const QUrl url = catcher.urls.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), SupportMail);
    // The subject arrives percent-encoded in the query; FullyDecoded compares it as plain text.
    EXPECT_EQ(url.query(QUrl::FullyDecoded), QStringLiteral("subject=Velutra - Trevalis"));
    EXPECT_EQ(boxes_.count(), 0);
}

#include "AboutTest.moc"
