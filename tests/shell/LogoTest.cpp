/*
 * Drives the logo settings window through scripted file and message boxes, and checks the free
 * functions behind it: where the logo file lives, which names count as bitmaps, and how a chosen
 * picture is fitted into the 1408 x 400 logo box. Each test writes its pictures into the fixture's
 * temporary folder home_ and opens the window with open(). It queues the answers the dialogs will
 * get on boxes_, then presses Carrega (Command1) to choose and Command6 to save. The helpers build
 * a source whose halves can be told apart after scaling, measure how far a size strays from a
 * source's shape, and hash a file to prove it unchanged.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "ModelWorkshopFixture.h"
#include "common/Modulo.h"
#include "platform/Forms.h"
#include "shell/Logo.h"
#include "shell/frmConfigLogo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

// A picture whose left half is red and right half blue.
QImage twoColours(int width, int height) {
    // With an odd width the extra middle column goes to blue, since x < width / 2 rounds down;
    // width 5 gives red at x 0 to 1 and blue at x 2 to 4.
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, x < width / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return img;
}

// How far a picture of that size is from the source's proportions, in pixels
// of its shorter side's rounding: 0 when exact, at most 0,5 when fitted right.
double offProportion(QSize picture, QSize source) {
    // The ratio is width over height. The error is taken once against the width implied by the
    // height and once against the height implied by the width, and the smaller is kept. For a 240
    // x 90 source (ratio 2.667) and a 1067 x 400 picture this gives 0.33 and 0.125, so 0.125.
    const double ratio = source.width() / double(source.height());
    return std::min(std::abs(picture.width() - picture.height() * ratio),
                    std::abs(picture.height() - picture.width() / ratio));
}

// Returns an empty array when the file cannot be opened, so a missing file never compares equal to
// the 32-byte hash of a real one.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Builds on ModelWorkshopFixture, whose home_ folder and boxes_ scripted dialogs the tests use;
// the members only shorten the calls.
class LogoTest : public ModelWorkshopFixture {
  protected:

    // Tests that reopen the window call unload() first, so the next open() loads it again from the
    // current logo file.
    frmConfigLogo* open() { return Forms::show<frmConfigLogo>(); }
    static void click(frmConfigLogo* f, const char* button) {
        // Buttons are found by their control names and pressed with a real left click, so their
        // handlers run as they would for a user.
        QTest::mouseClick(f->control<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // The logo's place inside the temporary program folder; RulesOfTheLogoFile checks that
    // LogoPath() agrees with it.
    QString logo() const { return home_.file(QStringLiteral("dados/logo.bmp")); }
};

}  // namespace

// Checks the free functions without the window: the path and the box size, then the .bmp test.
// Next it checks that a missing file, a null picture and a failed save all give nothing and leave
// no logo file behind.
TEST_F(LogoTest, RulesOfTheLogoFile) {
    EXPECT_EQ(LogoPath(), QDir(home_.path()).absolutePath() + QStringLiteral("/dados/logo.bmp"));
    EXPECT_EQ(LogoPixelSize(), QSize(1408, 400));
    // The extension test ignores case and any folder part.
    for (const char* name : {"logo.bmp", "C:/x/LOGO.BMP", "a.Bmp"})
        EXPECT_TRUE(IsBitmapFileName(QString::fromLatin1(name))) << name;
    // A bare bmp, an empty name and an extension that merely starts with bmp are all refused.
    for (const char* name : {"logo.jpg", "logo.bmpx", "bmp", "logo.png", ""})
        EXPECT_FALSE(IsBitmapFileName(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(LoadLogoPicture(home_.file(QStringLiteral("nada.bmp"))).isNull());
    EXPECT_TRUE(ScaleToLogo(QImage()).isNull());
    EXPECT_FALSE(SaveLogo(QImage(), logo()));
    EXPECT_FALSE(QFile::exists(logo()));
}

// Runs first with no logo file: the window shows nothing and raises no box. It then runs with a 60
// x 30 logo, which is loaded and fitted at once; 2:1 inside 1408 x 400 gives 800 x 400.
TEST_F(LogoTest, OpensWithTheCurrentLogoOrWithEmptyPictures) {
    auto* f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Oficina Modelo - [Configuração de Logo]"));
    EXPECT_TRUE(f->workPicture().isNull());
    EXPECT_TRUE(f->control<QLabel>("Image1")->pixmap().isNull());
    EXPECT_EQ(boxes_.count(), 0);
    ASSERT_TRUE(f->unload());

    ASSERT_TRUE(twoColours(60, 30).save(logo(), "BMP"));
    f = open();
    EXPECT_EQ(f->workPicture().size(), QSize(800, 400));
    EXPECT_FALSE(f->control<QLabel>("Image1")->pixmap().isNull());
    EXPECT_EQ(f->control<QPushButton>("Command1")->text(), QStringLiteral("Carrega"));
    EXPECT_EQ(f->control<QPushButton>("Command6")->toolTip(),
              QStringLiteral("Salvar a Imagem atial como Logo"));
}

// Each case writes NOVO.BMP, chooses it, checks the preview, saves it and reads the logo back. The
// saved size scales the source until one side meets the box. For 240 x 90 the height limits: 400 /
// 90 * 240 = 1066.7, rounded to 1067. For 2000 x 200, which is wider than 1408:400, the width
// limits: 1408 / 10 = 140.8, rounded to 141.
TEST_F(LogoTest, ChosenBitmapIsSavedInTheLogoBoxWithItsProportions) {
    struct Case {
        const char* what;
        QSize source;
        QSize saved;  // the largest size of the source's proportions in 1408 x 400
    };
    const Case cases[] = {
        {"wide, smaller than the box", {240, 90}, {1067, 400}},
        {"tall, smaller than the box", {90, 240}, {150, 400}},
        {"square, smaller than the box", {100, 100}, {400, 400}},
        {"wider than the box's shape", {2000, 200}, {1408, 141}},
        {"wide, larger than the box", {3000, 1000}, {1200, 400}},
        {"tall, larger than the box", {600, 1800}, {133, 400}},
        {"the box's own size", {1408, 400}, {1408, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString chosen = home_.file(QStringLiteral("NOVO.BMP"));  // capitals are accepted
        ASSERT_TRUE(twoColours(c.source.width(), c.source.height()).save(chosen, "BMP"));
        auto* f = open();
        // Answers are used in call order: the file dialog returns the chosen path, then OK closes
        // the success box the save will raise.
        boxes_.answerFile(chosen).answer(MsgResult::OK);
        click(f, "Command1");
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_EQ(boxes_.boxes().at(0).kind, RecordedBox::OpenFile);
        EXPECT_EQ(boxes_.boxes().at(0).title, QStringLiteral("Selecione uma Imagem com seu Logo"));
        // Choosing only changes the picture the window holds; the file is still absent because
        // each case removes it at its end.
        EXPECT_FALSE(QFile::exists(logo()));  // nothing written until saved

        // The preview shows it in the same proportions, whole inside its frame.
        const QLabel* preview = f->control<QLabel>("Image1");
        const QSize shown = preview->pixmap().size();
        EXPECT_LE(shown.width(), preview->contentsRect().width());
        EXPECT_LE(shown.height(), preview->contentsRect().height());
        // The preview may be scaled further, so only its fit inside the label's contents and its
        // shape within a pixel are checked, not an exact size.
        EXPECT_LE(offProportion(shown, c.source), 1.0) << shown.width() << "x" << shown.height();

        click(f, "Command6");
        ASSERT_EQ(boxes_.count(), 2);
        EXPECT_EQ(boxes_.last().text, QStringLiteral("Gravação efetuada com sucesso!"));
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Information);
        EXPECT_EQ(boxes_.last().title, QStringLiteral("Oficina Modelo"));
        EXPECT_TRUE(Forms::isOpen(QStringLiteral("frmConfigLogo")));

        QImageReader reader(logo());
        // Checks that the written file is read as BMP.
        EXPECT_EQ(reader.format(), QByteArray("bmp"));
        const QImage saved = reader.read();
        EXPECT_EQ(saved.size(), c.saved);
        // The saved aspect is the source's within a pixel.
        EXPECT_LE(offProportion(saved.size(), c.source), 1.0);
        // The picture itself, not a border: each colour fills its half to the edges.
        const int w = saved.width(), h = saved.height();
        // Pixels one in from each corner must still be full red on the left and full blue on the
        // right. A letterboxed border or a crop to one half would fail this.
        EXPECT_EQ(qRed(saved.pixel(1, 1)), 255);
        EXPECT_EQ(qRed(saved.pixel(1, h - 2)), 255);
        EXPECT_EQ(qBlue(saved.pixel(w - 2, 1)), 255);
        EXPECT_EQ(qBlue(saved.pixel(w - 2, h - 2)), 255);

        // Unloading, removing the logo and clearing the recorded boxes make the next case start
        // again with no logo and a box count of zero.
        ASSERT_TRUE(f->unload());
        ASSERT_TRUE(QFile::remove(logo()));
        boxes_.clear();
    }
}

// A valid logo exists first, so its hash can show it is never rewritten. The chooser is then
// cancelled, then given a JPEG, a .bmp file holding text and a .bmp path that does not exist.
TEST_F(LogoTest, RefusedOrCancelledChoicesChangeNothing) {
    ASSERT_TRUE(twoColours(60, 30).save(logo(), "BMP"));
    const QByteArray before = fileHash(logo());
    const QString jpg = home_.file(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(twoColours(50, 50).save(jpg, "JPG"));
    const QString garbage = home_.file(QStringLiteral("estragado.bmp"));
    {
        QFile g(garbage);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("isto nao e uma imagem");
    }
    auto* f = open();
    const QImage shown = f->workPicture();

    boxes_.answerFile(QString());  // cancelled
    click(f, "Command1");
    // A cancel raises no message; the only recorded box is the file dialog itself.
    EXPECT_EQ(boxes_.count(), 1);

    boxes_.answerFile(jpg).answer(MsgResult::OK);
    click(f, "Command1");
    // Three boxes by now: the cancelled dialog, this dialog and the format warning.
    ASSERT_EQ(boxes_.count(), 3);
    EXPECT_EQ(boxes_.last().text,
              QStringLiteral("Formato de arquivo inválido. É somente aceito arquivos com extensão "
                             ".BMP"));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);

    // Files with the right extension that cannot be read are refused with a warning that names the
    // file.
    for (const QString& bad : {garbage, home_.file(QStringLiteral("sumiu.bmp"))}) {
        boxes_.answerFile(bad).answer(MsgResult::OK);
        click(f, "Command1");
        EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(boxes_.last().text.contains(bad)) << bad.toStdString();
    }

    // No refusal replaced the picture the window opened with, and allAnswered confirms every
    // queued answer was used.
    EXPECT_EQ(f->workPicture(), shown);
    EXPECT_EQ(fileHash(logo()), before);
    EXPECT_TRUE(boxes_.allAnswered());
}

// A 10 x 10 picture is chosen and the window is closed with Escape; the logo keeps its bytes
// because only Command6 writes.
TEST_F(LogoTest, ClosingWithoutSavingKeepsTheLogo) {
    ASSERT_TRUE(twoColours(60, 30).save(logo(), "BMP"));
    const QByteArray before = fileHash(logo());
    const QString chosen = home_.file(QStringLiteral("outro.bmp"));
    ASSERT_TRUE(twoColours(10, 10).save(chosen, "BMP"));
    auto* f = open();
    boxes_.answerFile(chosen);
    click(f, "Command1");
    QTest::keyClick(f->control<QPushButton>("Command1"), Qt::Key_Escape);
    EXPECT_FALSE(Forms::isOpen(QStringLiteral("frmConfigLogo")));
    EXPECT_EQ(fileHash(logo()), before);
}

// With no picture chosen, the save writes the loaded logo again fitted to the box, so the 60 x 30
// file comes back as 800 x 400.
TEST_F(LogoTest, SavingWithoutChoosingRewritesTheCurrentLogoInTheLogoBox) {
    ASSERT_TRUE(twoColours(60, 30).save(logo(), "BMP"));
    auto* f = open();
    boxes_.answer(MsgResult::OK);
    click(f, "Command6");
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Gravação efetuada com sucesso!"));
    EXPECT_EQ(QImage(logo()).size(), QSize(800, 400));
}

// Saving with nothing loaded warns and creates no file.
TEST_F(LogoTest, SaveWithNothingToSaveOrThatFailsSaysSo) {
    auto* f = open();  // no logo yet
    boxes_.answer(MsgResult::OK);
    click(f, "Command6");
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(logo()));

    // The logo's place is taken by a folder: the save cannot write there.
    ASSERT_TRUE(QDir().mkpath(logo()));
    const QString chosen = home_.file(QStringLiteral("novo.bmp"));
    ASSERT_TRUE(twoColours(20, 20).save(chosen, "BMP"));
    boxes_.answerFile(chosen).answer(MsgResult::OK);
    click(f, "Command1");
    click(f, "Command6");
    EXPECT_EQ(boxes_.last().text, QStringLiteral("Ocorreu um erro na gravação"));
    EXPECT_EQ(boxes_.last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(logo()).isDir());
    EXPECT_TRUE(boxes_.allAnswered());
}

// Inside a real MDI area the window gets a visible subwindow frame with a close button but no
// maximise button. The registry's area is set back to null because this area lives on the stack
// and dies with the test.
TEST_F(LogoTest, InTheMainWindowItsFrameCannotBeMaximised) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    Forms::setMdiArea(&area);
    auto* f = open();
    QMdiSubWindow* sub = f->subWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    Forms::discardAll();
    Forms::setMdiArea(nullptr);
}
