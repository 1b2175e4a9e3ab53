/*
 * Each item reads its key from [Config], offers it in an input box, checks the answer and writes
 * it through `write`, which checks the text before WriteIni touches config.ini. Only after a
 * successful write does the item confirm. Most items share three shapes: free text, a yes/no
 * answer and a percentage stored as a fraction with a decimal comma. A few items also change
 * program state after saving: the company name, the auto-complete switch, and the postal-code
 * database, which is opened or closed. The backup reminder writes two keys in order.
 */
#include "shell/ConfigMenu.h"

#include <QDir>
#include <cmath>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Dialogs.h"
#include "platform/PtBr.h"

namespace ConfigMenu {

namespace {

// The one section every read and write here uses.
const QString kConfig = QStringLiteral("Config");
const QString kCrLf = QStringLiteral("\r\n");

// The question followed by the two accepted answers, each on its own CR LF line.
QString yesNoPrompt(const QString& question) {
    return question + kCrLf + QStringLiteral("S - Sim") + kCrLf + QStringLiteral("N - Não");
}

QString read(const QString& key) { return ReadIni(kConfig, key); }

// Writes one key; on failure tells the operator why (a text the settings
// encoding cannot hold, a text too long to be read back whole, or a
// config.ini that cannot be written).
bool write(const QString& key, const QString& value) {
    // EncodeSetting is called here only for its flag; the encoded text is thrown away and the
    // plain value is what WriteIni gets.
    bool encodable = true;
    EncodeSetting(value, &encodable);
    // The length message is shown only for encodable text, so a text that is both too long and
    // unencodable gets the characters message. The limit is counted in QString units.
    if (encodable && value.size() > MaxEncodedSetting) {
        MsgBox(QStringLiteral("O texto digitado tem mais de %1 caracteres e não pode ser "
                              "gravado nas configurações. Nada foi alterado.")
                   .arg(MaxEncodedSetting),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    if (!encodable) {
        MsgBox(QStringLiteral("O texto digitado contém caracteres que não podem ser gravados "
                              "nas configurações. Nada foi alterado."),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // Reached only when the text passed both checks. Nothing has been confirmed yet, so the
    // operator sees only the failure.
    if (!WriteIni(kConfig, key, value)) {
        MsgBox(notSavedMessage(), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

// Always yields Saved, so the items can return it straight after a successful write.
Result confirm() {
    MsgBox(SavedMessage, MsgButtons::OK, MsgIcon::Information);
    return Result::Saved;
}

// Trailing zeros off a fixed-point text, keeping at least `minDecimals`;
// the decimal point becomes a comma.
QString trimmedDecimal(double value, int decimals, int minDecimals) {
    // Three traces: (5.5, 4, 0) gives "5.5000", then "5.5", then "5,5". (1.0, 6, 2) gives
    // "1.000000", is trimmed to "1.00", then becomes "1,00". (5.0, 4, 0) trims back to "5." and
    // then loses the point.
    QString text = QString::number(value, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        qsizetype end = text.size();
        while (end > point + 1 + minDecimals && text.at(end - 1) == QLatin1Char('0')) --end;
        // This can only happen when `minDecimals` is 0.
        if (end == point + 1) --end;  // no decimals left: drop the point too
        text.truncate(end);
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // A small negative value such as -0.00001 with 4 decimals trims to "-0", which is shown as
    // "0".
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return text;
}

}  // namespace

// The path is shown with the platform's separators.
QString notSavedMessage() {
    return QStringLiteral(
               "Não foi possível gravar a configuração no arquivo %1. "
               "Verifique se o arquivo pode ser alterado. Nada foi alterado.")
        .arg(QDir::toNativeSeparators(ArquivoConfig));
}

Result freeText(const QString& key, const QString& prompt) {
    // Cancel and an emptied box both come back empty. Either leaves the stored value as it was, so
    // these items cannot clear a key.
    const QString answer = InputBox(prompt, QString(), read(key));
    if (answer.isEmpty()) return Result::Unchanged;
    if (!write(key, answer)) return Result::NotSaved;
    return confirm();
}

Result yesNo(const QString& key, const QString& question) {
    // The answer is upper-cased, so "s" is stored as "S".
    const QString answer = PtBr::upper(InputBox(yesNoPrompt(question), QString(), read(key)));
    // Anything else, "SIM" included, is dropped without a message.
    if (answer != QStringLiteral("S") && answer != QStringLiteral("N")) return Result::Unchanged;
    if (!write(key, answer)) return Result::NotSaved;
    return confirm();
}

QString percentFromStored(const QString& stored) {
    const std::optional<double> fraction = PtBr::parseNumber(stored);
    if (!fraction) return stored;
    // A stored "0,05" becomes 5.0, which gives "5,0000" and then "5". With four decimals, "0,055"
    // comes back as "5,5".
    return trimmedDecimal(*fraction * 100.0, 4, 0);
}

std::optional<QString> storedFromPercent(const QString& answer) {
    const std::optional<double> percent = PtBr::parseNumber(answer);
    // Zero is accepted. A negative, non-numeric or non-finite answer gives nothing, and the caller
    // shows its refusal.
    if (!percent || *percent < 0 || !std::isfinite(*percent)) return std::nullopt;
    // "5" becomes 0.05, then "0.050000", then "0,05". Six decimals mean a percentage with more
    // than four decimals is rounded.
    return trimmedDecimal(*percent / 100.0, 6, 2);
}

Result percentage(const QString& key, const QString& prompt, const QString& refusal) {
    // The box offers the percentage the stored fraction means, so that OK on
    // the offered value keeps the rate as it was.
    const QString answer = InputBox(prompt, QString(), percentFromStored(read(key)));
    if (answer.isEmpty()) return Result::Unchanged;
    const std::optional<QString> stored = storedFromPercent(answer);
    if (!stored) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return Result::Refused;
    }
    if (!write(key, *stored)) return Result::NotSaved;
    return confirm();
}

Result itmConfigNome() {
    const QString key = QStringLiteral("Nome");
    const QString answer =
        InputBox(QStringLiteral("Digite o Nome da Empresa"), QString(), read(key));
    // The same steps as freeText, with the program's name updated afterwards.
    if (answer.isEmpty()) return Result::Unchanged;
    if (!write(key, answer)) return Result::NotSaved;
    // The confirmation still carries the old name; every later box the new one.
    confirm();
    // Changed only after the write succeeded, so a failed write leaves both the file and
    // NomeEmpresa as they were.
    NomeEmpresa = answer;
    return Result::Saved;
}

Result itmConfigEndereco() {
    return freeText(QStringLiteral("Endereco"), QStringLiteral("Digite o Endereço da Empresa"));
}

Result itmConfigBairro() {
    return freeText(QStringLiteral("Bairro"),
                    QStringLiteral("Digite o Bairro - Cidade - UF da Empresa"));
}

Result itmConfigTelefone() {
    return freeText(QStringLiteral("Telefone"), QStringLiteral("Digite o Telefone da Empresa"));
}

Result itmConfigPersonalizacao() {
    return freeText(QStringLiteral("Personalizacao"),
                    QStringLiteral("Digite o Código de Personalização da Empresa"));
}

Result itmConfigTaxaJuros() {
    return percentage(QStringLiteral("Juros"),
                      QStringLiteral("Digite o valor de juros (%) mensal para cálculo de "
                                     "parcelamento de ordens de serviços"),
                      QStringLiteral("Você deve inserir uma taxa válida"));
}

Result itmConfigDesconto() {
    return percentage(QStringLiteral("Desconto"),
                      QStringLiteral("Digite o valor de desconto (%) máximo permitido para "
                                     "ordens de serviços"),
                      QStringLiteral("Você deve inserir uma porcentagem válida"));
}

Result itmConfigBloquearLC() {
    return yesNo(QStringLiteral("PermiteLC"),
                 QStringLiteral("Permitir o Fechamento de Ordens de Serviços com o Limite de "
                                "Crédito do Cliente Esgotado? Digite:"));
}

Result itmConfigAutoComplete() {
    const Result r = yesNo(QStringLiteral("AutoComplete"),
                           QStringLiteral("Ativar Função Auto-Completar para as Caixas de "
                                          "Listagens Dinâmicas? Digite:"));
    if (r == Result::Saved)
        AutoCompleteAtivo = read(QStringLiteral("AutoComplete")) == QStringLiteral("S");
    return r;
}

Result itmConfigAvisaVencimentoContas() {
    return yesNo(QStringLiteral("ExibeAviso"),
                 QStringLiteral("Avisar na abertura do programa Vencimentos de Contas à "
                                "Pagar/Receber/Cheques/Pendências de Clientes? Digite:"));
}

Result itmConfigLancarReg() {
    return yesNo(QStringLiteral("LancarRegAutCRLivroCaixa"),
                 QStringLiteral("Lançar Automaticamente os Registros de baixa do Contas a "
                                "Receber no Livro Caixa e Conta do Cliente? Digite:"));
}

Result itmConfigCadastroAutomatico() {
    return yesNo(QStringLiteral("PreencheCadastroAutomatico"),
                 QStringLiteral("Ativar Preenchimento Automático de Cadastros (aumenta "
                                "desempenho) ? Digite:"));
}

Result itmConfigPrintFormaPagtoOs() {
    return yesNo(QStringLiteral("PrintFormaPagto"),
                 QStringLiteral("Imprimir Formas de Pagamento nas Ordens de Serviços? Digite:"));
}

Result itmConfigLayoutOS() {
    const QString key = QStringLiteral("LayoutOS");
    const QString answer =
        InputBox(QStringLiteral("Digite o Código do Layout de Impressão de Ordens de Serviços"),
                 QString(), read(key));
    if (answer.isEmpty()) return Result::Unchanged;
    // Only the three printed layouts print anything: any other code would
    // leave "Imprimir" doing nothing. The code is stored as its plain digit,
    // since some windows compare the stored text with "1".
    const std::optional<double> number = PtBr::parseNumber(answer);
    // Parsed as a number, so "2,0" is accepted and stored as "2", while "1,5" or "4" gets
    // LayoutRefusal.
    if (!number || (*number != 1 && *number != 2 && *number != 3)) {
        MsgBox(LayoutRefusal, MsgButtons::OK, MsgIcon::Exclamation);
        return Result::Refused;
    }
    // The cast is exact, because only 1, 2 or 3 reach it.
    if (!write(key, QString::number(static_cast<int>(*number)))) return Result::NotSaved;
    return confirm();
}

Result itmConfigAvisaBackup() {
    const QString answer = PtBr::upper(InputBox(
        yesNoPrompt(QStringLiteral("Lembrar quando você deve realizar um backup do sistema")),
        QString(), read(QStringLiteral("AvisaBackup"))));
    // "N" turns the reminder off without asking for days; BackupDias keeps its old value.
    if (answer == QStringLiteral("N")) {
        if (!write(QStringLiteral("AvisaBackup"), answer)) return Result::NotSaved;
        return confirm();
    }
    // Any other answer, empty included, changes nothing.
    if (answer != QStringLiteral("S")) return Result::Unchanged;

    const QString days = InputBox(QStringLiteral("Freqüência de Dias do Backup (Nº de Dias)"),
                                  QString(), read(QStringLiteral("BackupDias")));
    const std::optional<double> number = PtBr::parseNumber(days);
    // An invalid day count writes nothing, not even AvisaBackup "S".
    if (!number || !std::isfinite(*number)) return Result::Unchanged;
    if (!write(QStringLiteral("AvisaBackup"), QStringLiteral("S"))) return Result::NotSaved;
    // Whole days only: "7,9" is stored as "7". AvisaBackup is written first, so if this second
    // write fails, the reminder is already on with the old day count.
    if (!write(QStringLiteral("BackupDias"), QString::number(std::floor(*number), 'f', 0)))
        return Result::NotSaved;
    return confirm();
}

Result itmConfigCEP() {
    const QString key = QStringLiteral("CEP");
    // Stored as "On" or "Off" but offered as "S" or "N"; anything but "On" is offered as "N".
    const QString offered =
        read(key) == QStringLiteral("On") ? QStringLiteral("S") : QStringLiteral("N");
    const QString answer =
        PtBr::upper(InputBox(yesNoPrompt(QStringLiteral(
                                 "Ativar a busca de endereços do banco de dados de CEP? Digite:")),
                             QString(), offered));
    if (answer == QStringLiteral("N")) {
        // The database is closed before the write, so it stays closed even if the write fails.
        closeBancoCEP();
        if (!write(key, QStringLiteral("Off"))) return Result::NotSaved;
        return confirm();
    }
    if (answer != QStringLiteral("S")) return Result::Unchanged;

    // "On" is written only when the file actually opened.
    switch (openBancoCEP(ArquivoCEP)) {
        case Database::OpenResult::Ok:
            if (!write(key, QStringLiteral("On"))) return Result::NotSaved;
            return confirm();
        case Database::OpenResult::NotFound:
            MsgBox(QStringLiteral("Banco de CEP´s não encontrado!"), MsgButtons::OK,
                   MsgIcon::Exclamation);
            break;
        case Database::OpenResult::Failed:
            MsgBox(QStringLiteral("Erro:") + kCrLf + postalCodeDatabaseError(), MsgButtons::OK,
                   MsgIcon::Exclamation);
            break;
    }
    // After either failure message, "Off" is written so that the setting matches the closed
    // database, and the item reports Refused.
    if (!write(key, QStringLiteral("Off"))) return Result::NotSaved;
    return Result::Refused;
}

}  // namespace ConfigMenu
