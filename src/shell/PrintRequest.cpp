/*
 * Maps a report mode to the window that owns its printing, and sends a print request by counting
 * up that window's hidden lblPrint caption. Nothing is sent when the window is gone, is closing or
 * has no such label, and only the first two cases show a message.
 */
#include "shell/PrintRequest.h"

#include "common/Modulo.h"
#include "platform/ChangeLabel.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

QString ReportOwnerForMode(qint16 mode) {
    switch (mode) {
        case ModoRelaLivroCaixa:
            return QStringLiteral("frmMoviCaixa");
        case ModoConsultaNotasFornecedor:
            return QStringLiteral("frmMoviEntradaPecaConsultaFornecedor");
        case ModoRelaLivroOrigem:
            return QStringLiteral("frmMoviLivroOrigem");
        default:
            return QStringLiteral("frmRelatorio");
    }
}

PrintRequestResult PedidoImpressao(const QString& ownerForm) {
    Form* owner = Forms::find(ownerForm);
    if (!owner || owner->isClosing()) {
        MsgBox(QStringLiteral("O relatório desta pré-visualização foi fechado. Abra o relatório "
                              "novamente para imprimi-lo."),
               MsgButtons::OK, MsgIcon::Exclamation);
        return PrintRequestResult::OwnerClosed;
    }
    auto* label = owner->control<ChangeLabel>(QStringLiteral("lblPrint"));
    if (!label) return PrintRequestResult::NoPrintLabel;
    bool ok = false;
    // The caption is trimmed before parsing: " 3 " becomes 4, and "abc" fails to parse and becomes
    // 1.
    const qlonglong current = label->text().trimmed().toLongLong(&ok);
    label->setText(QString::number((ok ? current : 0) + 1));
    return PrintRequestResult::Sent;
}
