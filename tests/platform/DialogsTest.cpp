#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/Dialogs.h"

namespace {

// Reads what the real box shows and closes it, once the box is up.
template <class Box>
void readAndClose(QString* shown, std::function<QString(Box*)> text) {
    QTimer::singleShot(0, [shown, text] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<Box*>(w); box && box->isVisible()) {
                *shown = text(box);
                box->reject();
                return;
            }
        }
    });
}

}  // namespace

// Texts written with a bare carriage return (or CR LF) between their lines are
// shown by the real boxes on separate lines.
TEST(Dialogs, TheRealBoxesShowEachLineOfATextOnItsOwnLine) {
    setDialogs(nullptr);
    const QString text = QStringLiteral("Código/Placa do Veículo não localizado") + QChar(13) +
                         QStringLiteral("Deseja cadastrar agora?") + QStringLiteral("\r\nFim");
    const QString lines =
        QStringLiteral("Código/Placa do Veículo não localizado\nDeseja cadastrar agora?\nFim");

    QString shown;
    readAndClose<QMessageBox>(&shown, [](QMessageBox* b) { return b->text(); });
    MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Oficina"));
    EXPECT_EQ(shown, lines);

    shown.clear();
    readAndClose<QInputDialog>(&shown, [](QInputDialog* d) { return d->labelText(); });
    InputBox(text, QStringLiteral("Oficina"));
    EXPECT_EQ(shown, lines);

    EXPECT_EQ(boxLines(QStringLiteral("a\r\rb\n")), QStringLiteral("a\n\nb\n"));
}
