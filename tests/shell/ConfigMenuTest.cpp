/*
 * Tests the settings menu items of ConfigMenu: each asks through scripted input and message boxes,
 * checks the answer, writes it to the Config section of the settings file and returns a Result.
 * SetUp points ArquivoConfig into a temporary folder and writes the defaults, so each test starts
 * from default values. It also sets NomeEmpresa, which titles the boxes. The tests cover yes/no
 * items, free-text items, percentages stored as fractions, the print layout code, the backup
 * reminder's two questions and the postal-code database switch. They also cover the refusals and
 * write failures an item reports in place of the saved confirmation.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <functional>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "shell/ConfigMenu.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

using ConfigMenu::Result;

namespace {

// Shown only after a successful write; the failure tests check that it is absent.
const QString kSaved = QStringLiteral("Gravação Concluída com Sucesso");
// Suffix appended to every yes/no question, with CR LF line breaks.
const QString kSimNao = QStringLiteral("\r\nS - Sim\r\nN - Não");

class ConfigMenuItems : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        ArquivoConfig = home.file("config.ini");
        ASSERT_TRUE(EnsureConfigDefaults());
        NomeEmpresa = QStringLiteral("Oficina Teste");
    }
    void TearDown() override { resetProgramValues(); }

    static QString config(const QString& key) { return ReadIni("Config", key); }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};

// Pairs a settings key with its menu item and with the question text that comes before the yes/no
// suffix.
struct YesNoItem {
    const char* key;
    std::function<Result()> run;
    const char* question;
};

const YesNoItem kYesNoItems[] = {
    {"PermiteLC", ConfigMenu::itmConfigBloquearLC,
     "Permitir o Fechamento de Ordens de Serviços com o Limite de Crédito do Cliente Esgotado? "
     "Digite:"},
    {"AutoComplete", ConfigMenu::itmConfigAutoComplete,
     "Ativar Função Auto-Completar para as Caixas de Listagens Dinâmicas? Digite:"},
    {"ExibeAviso", ConfigMenu::itmConfigAvisaVencimentoContas,
     "Avisar na abertura do programa Vencimentos de Contas à Pagar/Receber/Cheques/Pendências "
     "de Clientes? Digite:"},
    {"LancarRegAutCRLivroCaixa", ConfigMenu::itmConfigLancarReg,
     "Lançar Automaticamente os Registros de baixa do Contas a Receber no Livro Caixa e Conta "
     "do Cliente? Digite:"},
    {"PreencheCadastroAutomatico", ConfigMenu::itmConfigCadastroAutomatico,
     "Ativar Preenchimento Automático de Cadastros (aumenta desempenho) ? Digite:"},
    {"PrintFormaPagto", ConfigMenu::itmConfigPrintFormaPagtoOs,
     "Imprimir Formas de Pagamento nas Ordens de Serviços? Digite:"},
};

}  // namespace

TEST_F(ConfigMenuItems, YesNoItemsStoreAnUpperCasedAnswerAndDropAnyOther) {
    for (const YesNoItem& item : kYesNoItems) {
        SCOPED_TRACE(item.key);
        const QString key = QString::fromLatin1(item.key);
        // Starting from N lets the test see the item offer the stored value and then replace it.
        ASSERT_TRUE(WriteIni("Config", key, "N"));
        boxes.clear();

        // The box offers the stored value; "s" is stored as "S" and confirmed.
        boxes.answerInput("s").answer(MsgResult::OK);
        EXPECT_EQ(item.run(), Result::Saved);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.boxes()[0].kind, RecordedBox::Input);
        // The question is the item's own text followed by the shared yes/no suffix.
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(item.question) + kSimNao);
        EXPECT_EQ(boxes.boxes()[0].title, "Oficina Teste");
        EXPECT_EQ(boxes.boxes()[0].defaultText, "N");
        EXPECT_EQ(boxes.boxes()[1].text, kSaved);
        EXPECT_EQ(boxes.boxes()[1].icon, MsgIcon::Information);
        EXPECT_EQ(boxes.boxes()[1].title, "Oficina Teste");
        EXPECT_EQ(config(key), "S");

        // "Sim", blanks and Cancel change nothing and say nothing.
        for (const char* answer : {"Sim", " N", ""}) {
            boxes.clear();
            boxes.answerInput(QString::fromLatin1(answer));
            EXPECT_EQ(item.run(), Result::Unchanged) << answer;
            // One box means only the question was shown: an ignored answer gets no confirmation.
            EXPECT_EQ(boxes.count(), 1) << answer;
            EXPECT_EQ(config(key), "S") << answer;
        }
    }
}

TEST_F(ConfigMenuItems, AutoCompleteItemSwitchesTheRunningProgramAndNoOtherItemDoes) {
    // AutoCompleteAtivo is the running program's switch; only this item changes it along with the
    // stored key.
    AutoCompleteAtivo = true;
    boxes.answerInput("n").answer(MsgResult::OK);
    ConfigMenu::itmConfigAutoComplete();
    EXPECT_FALSE(AutoCompleteAtivo);

    boxes.answerInput("S").answer(MsgResult::OK);
    ConfigMenu::itmConfigAutoComplete();
    EXPECT_TRUE(AutoCompleteAtivo);

    boxes.answerInput("N").answer(MsgResult::OK);
    ConfigMenu::itmConfigPrintFormaPagtoOs();
    EXPECT_TRUE(AutoCompleteAtivo);
    // The layout-of-payment item stores its own key and leaves both the running switch and the
    // AutoComplete key alone.
    EXPECT_EQ(config("PrintFormaPagto"), "N");
    EXPECT_EQ(config("AutoComplete"), "S");
}

TEST_F(ConfigMenuItems, DueNoticesItemOffersTheStoredAnswer) {
    ASSERT_TRUE(WriteIni("Config", "ExibeAviso", "N"));
    // PermiteLC holds a different value, so an item reading the wrong key would offer S instead of
    // N.
    ASSERT_TRUE(WriteIni("Config", "PermiteLC", "S"));
    // An empty answer leaves the setting alone; only the offered default is checked.
    boxes.answerInput("");
    ConfigMenu::itmConfigAvisaVencimentoContas();
    EXPECT_EQ(boxes.last().defaultText, "N");
}

TEST_F(ConfigMenuItems, FreeTextItemsStoreTheAnswerExactlyAsTyped) {
    struct Item {
        const char* key;
        std::function<Result()> run;
        const char* prompt;
    };
    const Item items[] = {
        {"Endereco", ConfigMenu::itmConfigEndereco, "Digite o Endereço da Empresa"},
        {"Bairro", ConfigMenu::itmConfigBairro, "Digite o Bairro - Cidade - UF da Empresa"},
        {"Telefone", ConfigMenu::itmConfigTelefone, "Digite o Telefone da Empresa"},
        {"Personalizacao", ConfigMenu::itmConfigPersonalizacao,
         "Digite o Código de Personalização da Empresa"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.key);
        const QString key = QString::fromLatin1(item.key);
        // Read before asking, because the box must offer exactly this stored text as its default.
        const QString before = config(key);
        boxes.clear();

        boxes.answerInput("");
        EXPECT_EQ(item.run(), Result::Unchanged);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(item.prompt));
        EXPECT_EQ(boxes.last().defaultText, before);
        EXPECT_EQ(config(key), before);

        // Lowercase letters, accents, commas and digits are stored exactly as typed.
        boxes.answerInput(QStringLiteral("rua São João, 12 - apto 3")).answer(MsgResult::OK);
        EXPECT_EQ(item.run(), Result::Saved);
        EXPECT_EQ(boxes.last().text, kSaved);
        EXPECT_EQ(config(key), QStringLiteral("rua São João, 12 - apto 3"));
    }
}

TEST_F(ConfigMenuItems, CompanyNameItemRenamesTheWorkshopAfterItsConfirmation) {
    boxes.answerInput(QStringLiteral("Auto Mecânica Nova")).answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigNome(), Result::Saved);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].text, "Digite o Nome da Empresa");
    // The offered default is the stored name written by EnsureConfigDefaults, not the NomeEmpresa
    // set in SetUp.
    EXPECT_EQ(boxes.boxes()[0].defaultText, "Velutra");
    // The confirmation still carries the old name; the next box the new one.
    EXPECT_EQ(boxes.boxes()[1].title, "Oficina Teste");
    // Both the running name and the stored name change.
    EXPECT_EQ(NomeEmpresa, QStringLiteral("Auto Mecânica Nova"));
    EXPECT_EQ(config("Nome"), QStringLiteral("Auto Mecânica Nova"));

    boxes.answerInput("");
    ConfigMenu::itmConfigEndereco();
    // A later box carries the new name in its title, showing it is in use at once.
    EXPECT_EQ(boxes.last().title, QStringLiteral("Auto Mecânica Nova"));
}

TEST_F(ConfigMenuItems, PercentageConversions) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // A typed percentage is divided by 100 and written with a decimal comma and at least two
    // decimals: 5 becomes 0,05, 5,5 becomes 0,055 and 2,25 becomes 0,0225.
    const Case cases[] = {
        {"5", "0,05"},    {"12", "0,12"},     {"0", "0,00"},   {"100", "1,00"},
        {"5,5", "0,055"}, {"2,25", "0,0225"}, {"150", "1,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> stored = ConfigMenu::storedFromPercent(c.typed);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, QString::fromLatin1(c.stored));
        // What the box offers for a stored rate is the percentage it means.
        EXPECT_EQ(ConfigMenu::percentFromStored(*stored), QString::fromLatin1(c.typed));
    }
    // Letters, a negative number, a percent sign and more than one comma all give no value.
    for (const char* bad : {"abc", "-2", "5%", "1,2,3"}) {
        EXPECT_FALSE(ConfigMenu::storedFromPercent(bad).has_value()) << bad;
    }
    // The default "0" and a rate written by older versions ("0,100" was meant
    // as 100 % but reads as the fraction 0,1).
    EXPECT_EQ(ConfigMenu::percentFromStored("0"), "0");
    // 0,100 reads as 0,1, which multiplied by 100 is offered as 10.
    EXPECT_EQ(ConfigMenu::percentFromStored("0,100"), "10");
    // A stored text that is not a number is offered unchanged.
    EXPECT_EQ(ConfigMenu::percentFromStored("???"), "???");
}

TEST_F(ConfigMenuItems, PercentageItemsOfferTheRateAsAPercentageAndKeepItOnOK) {
    struct Item {
        const char* key;
        std::function<Result()> run;
        const char* prompt;
        const char* refusal;
    };
    const Item items[] = {
        {"Juros", ConfigMenu::itmConfigTaxaJuros,
         "Digite o valor de juros (%) mensal para cálculo de parcelamento de ordens de serviços",
         "Você deve inserir uma taxa válida"},
        {"Desconto", ConfigMenu::itmConfigDesconto,
         "Digite o valor de desconto (%) máximo permitido para ordens de serviços",
         "Você deve inserir uma porcentagem válida"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.key);
        const QString key = QString::fromLatin1(item.key);
        // 0,05 is offered as 5, and answering 5 converts back to the same 0,05.
        ASSERT_TRUE(WriteIni("Config", key, "0,05"));
        boxes.clear();

        // OK on the offered value keeps the rate.
        boxes.answerInput("5").answer(MsgResult::OK);
        EXPECT_EQ(item.run(), Result::Saved);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(item.prompt));
        EXPECT_EQ(boxes.boxes()[0].defaultText, "5");
        EXPECT_EQ(boxes.boxes()[1].text, kSaved);
        EXPECT_EQ(config(key), "0,05");

        // 3 is stored as 0,03, the rate every later check expects to survive.
        boxes.answerInput("3").answer(MsgResult::OK);
        item.run();
        EXPECT_EQ(config(key), "0,03");

        // Refused answers keep the rate and say why.
        for (const char* bad : {"abc", "-1"}) {
            boxes.clear();
            boxes.answerInput(QString::fromLatin1(bad)).answer(MsgResult::OK);
            EXPECT_EQ(item.run(), Result::Refused) << bad;
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(item.refusal));
            EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
            EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
            EXPECT_EQ(boxes.last().title, "Oficina Teste");
            EXPECT_EQ(config(key), "0,03");
        }

        boxes.clear();
        boxes.answerInput("");
        // An empty answer returns Unchanged after the single input box.
        EXPECT_EQ(item.run(), Result::Unchanged);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(config(key), "0,03");
    }
}

TEST_F(ConfigMenuItems, LayoutItemTakesOnlyTheThreeLayouts) {
    boxes.answerInput("3").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigLayoutOS(), Result::Saved);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("Digite o Código do Layout de Impressão de Ordens de Serviços"));
    // Layout 1 is the default code offered.
    EXPECT_EQ(boxes.boxes()[0].defaultText, "1");
    EXPECT_EQ(config("LayoutOS"), "3");

    // A code no layout has would make "Imprimir" print nothing: refused with
    // the item's message, the stored layout kept.
    for (const char* typed : {"4", "7", "0", "-1", "2,5", "dois", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        boxes.answerInput(typed).answer(MsgResult::OK);
        EXPECT_EQ(ConfigMenu::itmConfigLayoutOS(), Result::Refused);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().text, ConfigMenu::LayoutRefusal);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
        EXPECT_EQ(config("LayoutOS"), "3");
    }

    // A layout written another way is stored as its digit.
    boxes.clear();
    // 02 parses as 2 and is written back without the leading zero.
    boxes.answerInput("02").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigLayoutOS(), Result::Saved);
    EXPECT_EQ(config("LayoutOS"), "2");

    boxes.clear();
    boxes.answerInput("");
    EXPECT_EQ(ConfigMenu::itmConfigLayoutOS(), Result::Unchanged);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(config("LayoutOS"), "2");
}

TEST_F(ConfigMenuItems, BackupReminderItemAsksYesNoThenTheDays) {
    const QString firstPrompt =
        QStringLiteral("Lembrar quando você deve realizar um backup do sistema") + kSimNao;
    const QString daysPrompt = QStringLiteral("Freqüência de Dias do Backup (Nº de Dias)");

    // Three boxes: the yes/no question, the days question and the confirmation.
    boxes.answerInput("S").answerInput("15").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigAvisaBackup(), Result::Saved);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.boxes()[0].text, firstPrompt);
    EXPECT_EQ(boxes.boxes()[0].defaultText, "S");
    EXPECT_EQ(boxes.boxes()[1].text, daysPrompt);
    EXPECT_EQ(boxes.boxes()[1].title, "Oficina Teste");
    // 7 is the default number of days offered.
    EXPECT_EQ(boxes.boxes()[1].defaultText, "7");
    EXPECT_EQ(boxes.boxes()[2].text, kSaved);
    EXPECT_EQ(config("AvisaBackup"), "S");
    EXPECT_EQ(config("BackupDias"), "15");

    // 10,7 is stored as 10: the fractional part of the days is dropped.
    boxes.answerInput("s").answerInput("10,7").answer(MsgResult::OK);
    ConfigMenu::itmConfigAvisaBackup();
    EXPECT_EQ(config("BackupDias"), "10");

    // Answering N skips the days question, and BackupDias keeps its last value.
    boxes.answerInput("n").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigAvisaBackup(), Result::Saved);
    EXPECT_EQ(config("AvisaBackup"), "N");
    EXPECT_EQ(config("BackupDias"), "10");

    // "S" then Cancel, or a days answer that is no number, keeps both keys.
    for (const char* days : {"", "dez"}) {
        boxes.clear();
        boxes.answerInput("S").answerInput(QString::fromLatin1(days));
        EXPECT_EQ(ConfigMenu::itmConfigAvisaBackup(), Result::Unchanged);
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(config("AvisaBackup"), "N");
        EXPECT_EQ(config("BackupDias"), "10");
    }

    boxes.clear();
    // An answer that is neither yes nor no ends the item after its first box.
    boxes.answerInput("talvez");
    EXPECT_EQ(ConfigMenu::itmConfigAvisaBackup(), Result::Unchanged);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ConfigMenuItems, PostalCodeItemOpensOrClosesThePostalCodeFile) {
    const QString prompt =
        QStringLiteral("Ativar a busca de endereços do banco de dados de CEP? Digite:") + kSimNao;

    // No file at ArquivoCEP: the message, and the lookup stays off.
    ArquivoCEP = home.file("CEP.db");
    boxes.answerInput("s").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigCEP(), Result::Refused);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].text, prompt);
    EXPECT_EQ(boxes.boxes()[0].defaultText, "S");  // the default CEP is "On"
    EXPECT_EQ(boxes.last().text, QStringLiteral("Banco de CEP´s não encontrado!"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    // A refused switch-on writes Off, replacing the default On.
    EXPECT_EQ(config("CEP"), "Off");
    EXPECT_EQ(BancoCEP(), nullptr);

    // A file that is not a database: "Erro:" and the engine's reason.
    {
        QFile junk(ArquivoCEP);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // 4096 bytes of x make a file that the database engine cannot open as a database.
        junk.write(QByteArray(4096, 'x'));
    }
    boxes.clear();
    boxes.answerInput("S").answer(MsgResult::OK);
    ConfigMenu::itmConfigCEP();
    // N is offered now because the previous attempt stored Off.
    EXPECT_EQ(boxes.boxes()[0].defaultText, "N");
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Erro:\r\n")));
    // Longer than the 7 characters of the prefix means the engine's reason follows it.
    EXPECT_GT(boxes.last().text.size(), 7);
    EXPECT_EQ(config("CEP"), "Off");
    EXPECT_EQ(BancoCEP(), nullptr);

    // A real postal-code file opens and switches the lookup on.
    ASSERT_TRUE(QFile::remove(ArquivoCEP));
    {
        // A separately named connection builds a real postal-code file and closes it before the
        // item opens it.
        Database cep("cep-maker");
        ASSERT_TRUE(cep.create(ArquivoCEP));
        ASSERT_TRUE(cep.exec("CREATE TABLE CEPS (CEP TEXT, Endereco TEXT)"));
        cep.close();
    }
    boxes.clear();
    boxes.answerInput("S").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigCEP(), Result::Saved);
    EXPECT_EQ(boxes.last().text, kSaved);
    EXPECT_EQ(config("CEP"), "On");
    ASSERT_NE(BancoCEP(), nullptr);
    EXPECT_TRUE(BancoCEP()->hasTable("CEPS"));

    // "N" closes it.
    boxes.clear();
    boxes.answerInput("N").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigCEP(), Result::Saved);
    // S is offered because the previous run switched the lookup on.
    EXPECT_EQ(boxes.boxes()[0].defaultText, "S");
    EXPECT_EQ(config("CEP"), "Off");
    EXPECT_EQ(BancoCEP(), nullptr);

    // Anything else changes nothing.
    boxes.clear();
    boxes.answerInput("X");
    EXPECT_EQ(ConfigMenu::itmConfigCEP(), Result::Unchanged);
    EXPECT_EQ(boxes.count(), 1);
    // FileCEP still holds the path the item was given, after every switch above.
    EXPECT_EQ(ReadIni("Config", "FileCEP", false), home.file("CEP.db"));
}

TEST_F(ConfigMenuItems, AnUnwritableSettingsFileIsReportedNotConfirmed) {
    // config.ini replaced by a folder of that name: nothing can be written.
    const QString before = config("Telefone");
    ASSERT_FALSE(before.isEmpty());
    // Renaming keeps the original settings aside while a folder takes the file's name, so every
    // write attempt fails.
    ASSERT_TRUE(QFile::rename(ArquivoConfig, home.file("config.bak")));
    ASSERT_TRUE(QDir(home.path()).mkdir("config.ini"));

    struct Case {
        const char* item;
        std::function<Result()> run;
        // Answers for each input box, in order; AvisaBackup asks twice.
        QStringList answers;
    };
    const Case cases[] = {
        {"Telefone", ConfigMenu::itmConfigTelefone, {"(11) 5555-0000"}},
        {"Juros", ConfigMenu::itmConfigTaxaJuros, {"2"}},
        {"PermiteLC", ConfigMenu::itmConfigBloquearLC, {"N"}},
        {"LayoutOS", ConfigMenu::itmConfigLayoutOS, {"2"}},
        {"AvisaBackup", ConfigMenu::itmConfigAvisaBackup, {"S", "10"}},
        {"Nome", ConfigMenu::itmConfigNome, {"Outra Oficina"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        for (const QString& a : c.answers) boxes.answerInput(a);
        // One OK answers the failure report that appears in place of the confirmation.
        boxes.answer(MsgResult::OK);
        EXPECT_EQ(c.run(), Result::NotSaved);
        EXPECT_FALSE(boxes.texts().contains(kSaved));
        EXPECT_TRUE(boxes.last().text.startsWith(
            QStringLiteral("Não foi possível gravar a configuração no arquivo")));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    }
    // A failed save of the company name leaves the running name as it was.
    EXPECT_EQ(NomeEmpresa, "Oficina Teste");
}

TEST_F(ConfigMenuItems, AReadOnlySettingsFileIsReportedNotConfirmed) {
    QFile::setPermissions(ArquivoConfig,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // A user such as root can still write a read-only file; the test then has nothing to check.
    if (QFileInfo(ArquivoConfig).isWritable())
        GTEST_SKIP() << "this user writes read-only files (the folder case covers it)";
    boxes.answerInput("Rua Nova").answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigEndereco(), Result::NotSaved);
    EXPECT_TRUE(boxes.last().text.startsWith(
        QStringLiteral("Não foi possível gravar a configuração no arquivo")));
    // Endereço is the default address written by EnsureConfigDefaults, still there after the
    // refused write.
    EXPECT_EQ(config("Endereco"), QStringLiteral("Endereço"));
}

TEST_F(ConfigMenuItems, ATextTheSettingsCannotHoldIsReportedNotConfirmed) {
    // A character the settings cannot hold makes the write fail instead of storing an altered
    // text.
    boxes.answerInput(QStringLiteral("Oficina ★")).answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigEndereco(), Result::NotSaved);
    EXPECT_FALSE(boxes.texts().contains(kSaved));
    EXPECT_EQ(config("Endereco"), QStringLiteral("Endereço"));
}

TEST_F(ConfigMenuItems, ATextTooLongToReadBackWholeIsReportedNotConfirmed) {
    // A text of MaxEncodedSetting characters is the longest one accepted and read back whole.
    const QString longest(MaxEncodedSetting, QLatin1Char('A'));
    boxes.answerInput(longest).answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigEndereco(), Result::Saved);
    EXPECT_EQ(config("Endereco"), longest);

    boxes.clear();
    // One character more is refused with a message naming the limit, and the stored text stays the
    // previous longest one.
    boxes.answerInput(longest + QLatin1Char('B')).answer(MsgResult::OK);
    EXPECT_EQ(ConfigMenu::itmConfigEndereco(), Result::NotSaved);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("mais de 189 caracteres")));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(config("Endereco"), longest);
}
