#pragma once
// The settings items of the main window's Configurações menu. Each asks for a
// value in an input box that offers the value stored now, checks the answer,
// writes it to [Config] of config.ini (encoded) and confirms. They need no
// window: the main window's menu calls them, and so do the tests.
#include <QString>
#include <optional>

namespace ConfigMenu {

enum class Result {
    Unchanged,  // Cancel, an empty answer or an answer dropped without a word
    Saved,      // written and confirmed
    Refused,    // the answer was refused with a message
    NotSaved,   // config.ini could not be written; the operator was told
};

// The confirmation after every successful write.
inline const QString SavedMessage = QStringLiteral("Gravação Concluída com Sucesso");
// The refusal of a print layout code other than 1, 2 or 3.
inline const QString LayoutRefusal =
    QStringLiteral("Você deve inserir um código de layout válido (1, 2 ou 3)");
// What the operator is told when config.ini cannot be written.
QString notSavedMessage();

// Free text, written exactly as typed.
Result freeText(const QString& key, const QString& prompt);
// A yes/no question: "S" or "N" (any case) is written upper-cased; any other
// answer is dropped.
Result yesNo(const QString& key, const QString& question);
// A rate asked as the percentage it means (the box offers "5" for a stored
// "0,05"); the stored text is the fraction with a decimal comma. A negative
// or non-numeric answer gets `refusal`.
Result percentage(const QString& key, const QString& prompt, const QString& refusal);

// The conversions of the percentage items. The percentage a stored fraction
// means ("0,05" -> "5", "0,055" -> "5,5"); a stored text that is not a number
// is offered as it is.
QString percentFromStored(const QString& stored);
// The stored fraction of a typed percentage ("5" -> "0,05", "12" -> "0,12",
// "100" -> "1,00", "5,5" -> "0,055"); nothing for a negative or non-numeric
// answer.
std::optional<QString> storedFromPercent(const QString& answer);

// The items, one function each.
Result itmConfigNome();  // also renames the workshop (NomeEmpresa)
Result itmConfigEndereco();
Result itmConfigBairro();
Result itmConfigTelefone();
Result itmConfigTaxaJuros();
Result itmConfigDesconto();
Result itmConfigBloquearLC();
Result itmConfigCEP();           // opens or closes the postal-code file
Result itmConfigAutoComplete();  // also switches AutoCompleteAtivo
Result itmConfigAvisaVencimentoContas();
Result itmConfigAvisaBackup();
Result itmConfigLancarReg();
Result itmConfigCadastroAutomatico();
Result itmConfigLayoutOS();
Result itmConfigPrintFormaPagtoOs();
Result itmConfigPersonalizacao();

}  // namespace ConfigMenu
