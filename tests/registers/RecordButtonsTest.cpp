#include <QPushButton>

#include "ClientVehicleFixture.h"

// The record buttons share one row at the foot of each register; at the
// window's normal size every caption must show whole ("Limpar Campos" was cut).
class RecordButtons : public RegisterFixture {};

TEST_F(RecordButtons, EveryCaptionShowsWholeAtTheNormalSize) {
    for (const char* form : {"frmCadaCliente", "frmCadaVeiculos", "frmCadaPecas",
                             "frmCadaFornecedor"}) {
        SCOPED_TRACE(form);
        ModoAbertura = ModoNormal;
        Form* window = Forms::get(QString::fromLatin1(form));
        ASSERT_NE(window, nullptr);
        Forms::show(window);
        window->resize(window->sizeHint());
        QApplication::processEvents();
        for (const char* name : {"btnIncluir", "btnCancelar", "btnExcluir", "btnAlterar",
                                 "btnVoltar"}) {
            SCOPED_TRACE(name);
            auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr);
            const int textWidth = b->fontMetrics().horizontalAdvance(b->text());
            EXPECT_GE(b->width(), textWidth + 8) << b->text().toStdString();
        }
        window->close();
        flushClosed();
    }
}
