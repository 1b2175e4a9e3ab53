#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include "common/Funcoes.h"
#include "common/Modulo.h"
#include "platform/Ini.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

namespace {

class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramValues();
        ArquivoConfig = home.file("config.ini");
    }
    void TearDown() override { resetProgramValues(); }

    QString fileText() const {
        QFile f(ArquivoConfig);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    QString raw(const QString& section, const QString& key) const {
        return Ini::read(ArquivoConfig, section, key);
    }

    TempProgramFolder home;
    ScriptedDialogs boxes;
};

}  // namespace

TEST_F(Settings, EncodingRoundTripsAndFillCharacters) {
    // One, two and three bytes give "==", "=" and no fill.
    EXPECT_TRUE(EncodeSetting("S").endsWith("=="));
    EXPECT_TRUE(EncodeSetting("ab").endsWith("=") && !EncodeSetting("ab").endsWith("=="));
    EXPECT_FALSE(EncodeSetting("abc").contains('='));
    const QString cases[] = {
        "S",
        "ab",
        "abc",
        "Endereço",
        "ORÇAMENTO VÁLIDO POR 15 DIAS",
        "VALORES SUJEITOS A ALTERÇÃO SEM PRÉVIO AVISO",
        "José da Conceição - Oficina Mecânica São João ÀÉÍÓÚ âêô ü",
        "€ “aspas” – traço",
        "0,05",
        " espaços nas pontas ",
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        bool ok = false;
        const QString encoded = EncodeSetting(text, &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(Base64Check(encoded));
        EXPECT_EQ(encoded.size(), (text.size() + 2) / 3 * 4);  // one byte per character
        EXPECT_NE(encoded, text);
        EXPECT_EQ(DecodeSetting(encoded), text);
    }
    EXPECT_EQ(EncodeSetting(""), "");
    EXPECT_EQ(DecodeSetting(""), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Settings, Base64StepsByTheAlphabet) {
    EXPECT_EQ(Base64EncodeTriple("Man"), "TWFu");
    EXPECT_EQ(Base64EncodeTriple(QByteArray("M\0\0", 3)), "TQAA");
    EXPECT_EQ(Base64EncodeTriple(QByteArray("\xff\xff\xff", 3)), "////");
    EXPECT_EQ(Base64Char(0), QChar('A'));
    EXPECT_EQ(Base64Char(26), QChar('a'));
    EXPECT_EQ(Base64Char(52), QChar('0'));
    EXPECT_EQ(Base64Char(62), QChar('+'));
    EXPECT_EQ(Base64Char(63), QChar('/'));
    EXPECT_TRUE(Base64Char(64).isNull());
    EXPECT_TRUE(Base64Char(-1).isNull());
    for (int v = 0; v < 64; ++v) EXPECT_EQ(Base64Value(Base64Char(v)), v);
    EXPECT_EQ(Base64Value('='), 0);
    EXPECT_EQ(Base64Value('#'), -1);
    // The whole encoding is the steps group by group, "=" for the fill.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("M"), QByteArray("Ma"), QByteArray("Man"),
          QByteArray("Oficina\xc7\xc3"), QByteArray(200, '\xfe')})
        EXPECT_EQ(Base64Encode(bytes), QString::fromLatin1(bytes.toBase64()))
            << bytes.toHex().data();
}

TEST_F(Settings, EncodingIsShiftedWindows1252ThenBase64) {
    // "S" (0x53) shifted by three is "V" (0x56); "ç" is 0xE7 in Windows-1252.
    EXPECT_EQ(EncodeSetting("S"), "Vg==");
    EXPECT_EQ(EncodeSetting(QString::fromUtf8("ç")), Base64Encode(QByteArray(1, char(0xE7 + 3))));
    EXPECT_EQ(toWindows1252(QString::fromUtf8("ã€")), QByteArray("\xE3\x80"));
    EXPECT_EQ(fromWindows1252(QByteArray("\xE3\x80\x93")), QString::fromUtf8("ã€“"));
    // Backward, codes below the shift (the zero bytes of the fill) are dropped.
    EXPECT_EQ(ShiftText(QByteArray("V\0\0", 3), false), QByteArray("S"));
    EXPECT_EQ(ShiftText(QByteArray(), true), QByteArray());
    EXPECT_EQ(Base64Decode("Vg=="), QByteArray("V\0\0", 3));
}

TEST_F(Settings, TextThatCannotBeEncodedIsRefusedNotStored) {
    for (const QString& text :
         {QString::fromUtf8("ÿ"), QString::fromUtf8("Oficina 日本"), QString::fromUtf8("ŵ")}) {
        SCOPED_TRACE(text.toStdString());
        bool ok = true;
        EXPECT_EQ(EncodeSetting(text, &ok), text);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(WriteIni("Config", "Nome", text));
        EXPECT_EQ(raw("Config", "Nome"), "");
    }
}

TEST_F(Settings, Base64CheckAndWhitespace) {
    EXPECT_FALSE(Base64Check(""));
    EXPECT_TRUE(Base64Check("AB=="));
    EXPECT_TRUE(Base64Check("ABC="));
    EXPECT_FALSE(Base64Check("A=BC"));
    EXPECT_FALSE(Base64Check("AB$D"));
    EXPECT_TRUE(Base64Check(" A B\r\nC=\t"));
    EXPECT_EQ(StripWhitespace(" a\tb\r\nc "), "abc");
    const QString encoded = EncodeSetting("Oficina do Zé");
    QString spaced = encoded;
    spaced.insert(4, "\r\n").insert(2, ' ').insert(9, '\t');
    EXPECT_EQ(DecodeSetting(spaced), "Oficina do Zé");
    // A last group shorter than four is completed with "=".
    EXPECT_EQ(Base64Decode("Vg"), QByteArray("V\0\0", 3));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Settings, InvalidGroupShowsProgramErrorBox) {
    const QString good = EncodeSetting("abc");  // four characters, no fill
    const QString stored = good + "AB$D" + good;

    boxes.answer(MsgResult::OK);
    EXPECT_EQ(DecodeSetting(stored),
              "abc" + QString("???").replace('?', QChar('?' - ShiftAmount)) + "abc");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Illegal Characters <AB$D> found");
    EXPECT_EQ(boxes.last().title, "PROGRAM ERROR");
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OKCancel);

    boxes.clear();
    boxes.answer(MsgResult::Cancel);
    EXPECT_EQ(DecodeSetting(stored), "abc");  // stops at the bad group
    EXPECT_EQ(boxes.count(), 1);

    // One box per bad group; the group is shown completed with "=".
    boxes.clear();
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    DecodeSetting("@@@@#");
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.texts().at(1), "Illegal Characters <#===> found");
}

TEST_F(Settings, ReadAndWriteThroughConfigIni) {
    EXPECT_EQ(ReadIni("Config", "Nome"), "");  // no file yet: empty, no box
    EXPECT_TRUE(WriteIni("Config", "Nome", "Auto Mecânica Irmãos Araújo"));
    EXPECT_EQ(raw("Config", "Nome"), EncodeSetting("Auto Mecânica Irmãos Araújo"));
    EXPECT_EQ(ReadIni("Config", "Nome"), "Auto Mecânica Irmãos Araújo");
    EXPECT_EQ(ReadIni("config", "NOME"), "Auto Mecânica Irmãos Araújo");

    const QString sixty = QString("OFICINA MECÂNICA ").repeated(4).left(60);
    EXPECT_TRUE(WriteIni("Config", "Nome", sixty));
    EXPECT_EQ(ReadIni("Config", "Nome"), sixty);

    EXPECT_TRUE(WriteIni("Config", "NotaPeca", "000042", false));
    EXPECT_EQ(raw("Config", "NotaPeca"), "000042");
    EXPECT_EQ(ReadIni("Config", "NotaPeca", false), "000042");

    EXPECT_TRUE(WriteIni("Config", "Juros", ""));
    EXPECT_TRUE(fileText().contains("Juros=\n") || fileText().contains("Juros=\r\n"));
    EXPECT_EQ(ReadIni("Config", "Juros"), "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Settings, AValueLongerThanAReadGivesBackIsRefusedAndTheOldOneKept) {
    // 189 characters encode to 252 and come back whole.
    const QString longest = QString("AUTO PEÇAS ").repeated(20).left(MaxEncodedSetting);
    ASSERT_TRUE(WriteIni("Config", "Nome", longest));
    EXPECT_EQ(ReadIni("Config", "Nome"), longest);
    // One more would be read back cut, with a wrong last letter.
    EXPECT_FALSE(WriteIni("Config", "Nome", longest + "X"));
    EXPECT_EQ(ReadIni("Config", "Nome"), longest);
    // Plain values too: a path that a read would cut is not written.
    const QString path = "/srv/" + QString(IniReadLimit - 5, 'p');
    ASSERT_TRUE(WriteIni("Config", "FileDB", path, false));
    EXPECT_EQ(ReadIni("Config", "FileDB", false), path);
    EXPECT_FALSE(WriteIni("Config", "FileDB", path + "x", false));
    EXPECT_EQ(ReadIni("Config", "FileDB", false), path);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Settings, WriteFailureIsReported) {
    QFile blocker(home.file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ArquivoConfig = home.file("blocker/config.ini");
    EXPECT_FALSE(WriteIni("Config", "Nome", "X"));
    EXPECT_FALSE(EnsureConfigDefaults());
    EXPECT_EQ(ReadIni("Config", "Nome"), "");

    ArquivoConfig.clear();  // no settings file fixed yet
    EXPECT_FALSE(WriteIni("Config", "Nome", "X"));
    EXPECT_EQ(ReadIni("Config", "Nome"), "");
}

TEST_F(Settings, EnsureConfigDefaultsWritesEveryDefault) {
    EXPECT_TRUE(EnsureConfigDefaults());
    struct Default {
        const char* section;
        const char* key;
        QString value;
    };
    const Default encoded[] = {
        {"Config", "Juros", "0"},
        {"Config", "Nome", "Velutra"},
        {"Config", "Desconto", "0"},
        {"Config", "PermiteLC", "S"},
        {"Config", "Endereco", "Endereço"},
        {"Config", "Bairro", "Bairro"},
        {"Config", "Telefone", "Telefone"},
        {"Config", "CEP", "On"},
        {"Config", "AutoComplete", "S"},
        {"Config", "Personalizacao", "0"},
        {"Config", "ExibeAviso", "S"},
        {"Config", "AvisaBackup", "S"},
        {"Config", "BackupDias", "7"},
        {"Orcamento", "P1", "0"},
        {"Orcamento", "P2", "0"},
        {"Orcamento", "P3", "1"},
        {"Orcamento", "P4", "0"},
        {"Orcamento", "P5", "0"},
        {"Orcamento", "Parcelas", "06"},
        {"Orcamento", "Texto1", "ORÇAMENTO VÁLIDO POR 15 DIAS"},
        {"Orcamento", "Texto2", "VALORES SUJEITOS A ALTERÇÃO SEM PRÉVIO AVISO"},
        {"Orcamento", "Gravado", "Ok"},
        {"Config", "DesativarGraficos", "N"},
        {"Config", "LayoutOS", "1"},
        {"Config", "PrintFormaPagto", "S"},
        {"Config", "PreencheCadastroAutomatico", "S"},
    };
    for (const Default& d : encoded) {
        SCOPED_TRACE(d.key);
        EXPECT_EQ(raw(d.section, d.key), EncodeSetting(d.value));
        EXPECT_EQ(ReadIni(d.section, d.key), d.value);
    }
    // The last backup defaults to now, as "dd/MM/yyyy hh:mm:ss".
    EXPECT_TRUE(
        QDateTime::fromString(ReadIni("Config", "LastBackup"), "dd/MM/yyyy hh:mm:ss").isValid());
    // Plain keys.
    EXPECT_EQ(raw("Config", "NotaPeca"), "000000");
    EXPECT_EQ(raw("Config", "NotaServico"), "000000");
    EXPECT_EQ(raw("Config", "FileDB"), home.path() + "/dados/dados.db");
    EXPECT_EQ(raw("Config", "FileCEP"), home.path() + "/CEP.db");
    // No default for this one: absent means off.
    EXPECT_EQ(raw("Config", "LancarRegAutCRLivroCaixa"), "");
    // The paths were empty when read; the defaults written do not change them.
    EXPECT_EQ(ArquivoDados, "");
    EXPECT_EQ(ArquivoCEP, "");

    // A second run writes nothing and now takes the paths.
    const QString before = fileText();
    EXPECT_TRUE(EnsureConfigDefaults());
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(ArquivoDados, home.path() + "/dados/dados.db");
    EXPECT_EQ(ArquivoCEP, home.path() + "/CEP.db");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Settings, EnsureConfigDefaultsKeepsValuesOfItsOwn) {
    ASSERT_TRUE(WriteIni("Orcamento", "Texto1", "VÁLIDO POR 30 DIAS"));
    ASSERT_TRUE(WriteIni("Config", "NotaPeca", "000123", false));
    ASSERT_TRUE(WriteIni("Config", "FileDB", "/srv/oficina/dados.db", false));
    ASSERT_TRUE(Ini::write(ArquivoConfig, "Config", "Juros", ""));  // empty: gets its default
    EXPECT_TRUE(EnsureConfigDefaults());
    EXPECT_EQ(ReadIni("Orcamento", "Texto1"), "VÁLIDO POR 30 DIAS");
    EXPECT_EQ(raw("Config", "NotaPeca"), "000123");
    EXPECT_EQ(ArquivoDados, "/srv/oficina/dados.db");
    EXPECT_EQ(raw("Config", "FileDB"), "/srv/oficina/dados.db");
    EXPECT_EQ(ReadIni("Config", "Juros"), "0");
    EXPECT_EQ(ReadIni("Orcamento", "Texto2").toStdString(),
              "VALORES SUJEITOS A ALTERÇÃO SEM PRÉVIO AVISO");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Settings, EnsureConfigDefaultsOnACorruptValue) {
    // A hand-edited value outside the alphabet: OK on the box keeps the partly
    // decoded value (it is not empty), so the stored text stays.
    ASSERT_TRUE(Ini::write(ArquivoConfig, "Config", "Nome", "Ofi@ina!"));
    boxes.answer(MsgResult::OK).answer(MsgResult::OK);
    EXPECT_TRUE(EnsureConfigDefaults());
    EXPECT_EQ(boxes.count(), 2);  // "Ofi@" and "ina!" are both bad groups
    EXPECT_EQ(raw("Config", "Nome"), "Ofi@ina!");

    // Cancel at the first bad group reads back empty, so the default is written.
    boxes.clear();
    ASSERT_TRUE(Ini::write(ArquivoConfig, "Config", "Bairro", "%%%%"));
    // Nome (read first) again answered OK twice, then Bairro's box cancelled.
    boxes.answer(MsgResult::OK).answer(MsgResult::OK).answer(MsgResult::Cancel);
    EXPECT_TRUE(EnsureConfigDefaults());
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(ReadIni("Config", "Bairro"), "Bairro");
    EXPECT_EQ(raw("Config", "Nome"), "Ofi@ina!");
}
