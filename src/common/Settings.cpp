// The settings store: config.ini through the profile-file unit, and the
// encoding in which most values are kept there.
#include <QDateTime>
#include <QHash>

#include "common/Funcoes.h"
#include "platform/Dialogs.h"
#include "platform/Ini.h"
#include "platform/Program.h"
#include "platform/PtBr.h"

namespace {

// Characters of Windows-1252 at 0x80..0x9F (0 where the code page has none);
// every other code is the same as in Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0,       // 98
};

// The standard Base64 alphabet: a character's index is its 6-bit value, so Base64Char and
// Base64Value are inverses over 0..63.
const QString kAlphabet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");

}  // namespace

// A value outside 0..63 gives a null QChar instead of a letter. The &63 mask in Base64EncodeTriple
// keeps its calls in range.
QChar Base64Char(int value) { return value >= 0 && value < 64 ? kAlphabet.at(value) : QChar(); }

// '=' counts as 0, so a padded quad decodes with zero bits where the padding stands. Any other
// character outside the alphabet gives -1, which Base64DecodeQuad treats as failure.
int Base64Value(QChar c) {
    if (c == u'=') return 0;
    return int(kAlphabet.indexOf(c));  // -1 when not in the alphabet
}

// Packs up to three bytes into 24 bits, first byte highest, and cuts them into four 6-bit letters.
// Missing bytes count as zero, and Base64Encode then overwrites the letters that carry only those
// zeros with '='.
QString Base64EncodeTriple(const QByteArray& three) {
    quint32 bits = 0;
    for (int i = 0; i < 3; ++i)
        bits = (bits << 8) | (i < three.size() ? static_cast<unsigned char>(three[i]) : 0u);
    QString out;
    for (int shift = 18; shift >= 0; shift -= 6) out.append(Base64Char(int((bits >> shift) & 63)));
    return out;
}

// ---- Windows-1252 -------------------------------------------------------------

QByteArray toWindows1252(const QString& text, bool* ok) {
    // Characters below 0x80, and those from 0xA0 to 0xFF, become the byte of the same number. Any
    // other character is searched in the 0x80..0x9F table. One not found becomes '?' and clears
    // *ok, but the rest of the text is still converted.
    bool good = true;
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        int code = -1;
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] != 0 && kCp1252High[i] == u) {
                // The table position gives the byte: index i is byte 0x80 + i.
                code = 0x80 + i;
                break;
            }
        }
        if (code < 0) {
            good = false;
            out.append('?');
        } else {
            out.append(char(code));
        }
    }
    if (ok) *ok = good;
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    // A byte in 0x80..0x9F with a table entry becomes that character. Every other byte becomes the
    // code point of the same number, including those in 0x80..0x9F whose entry is 0, so this
    // conversion never fails.
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            out.append(QChar(kCp1252High[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

// ---- Shift and Base64 -----------------------------------------------------------

QByteArray ShiftText(const QByteArray& text, bool forward, bool* ok) {
    // Forward adds ShiftAmount to each byte. A byte that would pass 255 is kept unchanged and
    // clears *ok, which makes EncodeSetting give up. Backward subtracts the shift and never
    // reports failure.
    bool good = true;
    QByteArray out;
    out.reserve(text.size());
    for (char ch : text) {
        const int code = static_cast<unsigned char>(ch);
        if (forward) {
            if (code + ShiftAmount > 255) {
                good = false;
                out.append(ch);
            } else {
                out.append(char(code + ShiftAmount));
            }
        } else if (code >= ShiftAmount) {
            out.append(char(code - ShiftAmount));
        }
        // backward: a code below the shift cannot have come from a shift (the
        // zero bytes of the Base64 fill); it is dropped.
    }
    if (ok) *ok = good;
    return out;
}

QString Base64Encode(const QByteArray& bytes) {
    QString out;
    // Four letters are reserved for each started group of three bytes: 5 bytes reserve (5+2)/3*4 =
    // 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const QByteArray group = bytes.mid(i, 3);
        QString four = Base64EncodeTriple(group);  // a short last group is filled with zeros
        // Only the first size+1 letters carry real bits. A last group of 2 bytes has letter 3
        // replaced by "=", and a group of 1 byte has letters 2 and 3 replaced by "==".
        if (group.size() < 3)
            four.replace(group.size() + 1, 3 - group.size(), QString(3 - group.size(), u'='));
        out += four;
    }
    return out;
}

// CR, LF, tab and space are dropped, so a value broken over lines or indented decodes the same.
QString StripWhitespace(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u'\r' && c != u'\n' && c != u'\t' && c != u' ') out.append(c);
    return out;
}

// Empty text is refused outright. After whitespace is stripped, every character must be in the
// alphabet, or be '=' placed within the last two positions.
bool Base64Check(const QString& text) {
    if (text.isEmpty()) return false;
    const QString s = StripWhitespace(text);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'=') {
            if (i < s.size() - 2) return false;
        } else if (!kAlphabet.contains(s[i])) {
            return false;
        }
    }
    return true;
}

QByteArray Base64DecodeQuad(const QString& quad) {
    // Anything but a four-letter text that passes Base64Check gives an empty result. A valid quad
    // always gives exactly three bytes, so Base64Decode takes emptiness as failure. Padding
    // produces zero bytes here, not fewer bytes.
    if (quad.size() != 4 || !Base64Check(quad)) return {};
    quint32 bits = 0;
    for (QChar c : quad) {
        const int v = Base64Value(c);
        if (v < 0) return {};
        bits = (bits << 6) | quint32(v);
    }
    QByteArray out;
    out.append(char((bits >> 16) & 0xFF));
    out.append(char((bits >> 8) & 0xFF));
    out.append(char(bits & 0xFF));
    return out;
}

QByteArray Base64Decode(const QString& text) {
    const QString s = StripWhitespace(text);
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); i += 4) {
        QString quad = s.mid(i, 4);
        while (quad.size() < 4) quad.append(u'=');
        const QByteArray three = Base64DecodeQuad(quad);
        if (!three.isEmpty()) {
            out.append(three);
            continue;
        }
        const MsgResult answer =
            MsgBox(QStringLiteral("Illegal Characters <") + quad + QStringLiteral("> found"),
                   MsgButtons::OKCancel, MsgIcon::None, QStringLiteral("PROGRAM ERROR"));
        if (answer != MsgResult::OK) break;
        out.append("???");
    }
    return out;
}

// Encoding runs in three steps: Windows-1252, then the forward shift, then Base64. If either of
// the first two steps fails, the text comes back as given with *ok false, so callers must look at
// ok rather than at the result.
QString EncodeSetting(const QString& text, bool* ok) {
    bool convertible = true;
    bool shiftable = true;
    const QByteArray bytes = toWindows1252(text, &convertible);
    const QByteArray shifted = ShiftText(bytes, true, &shiftable);
    if (ok) *ok = convertible && shiftable;
    if (!convertible || !shiftable) return text;
    return Base64Encode(shifted);
}

QString DecodeSetting(const QString& text) {
    // Undoes EncodeSetting's steps in reverse order.
    return fromWindows1252(ShiftText(Base64Decode(text), false));
}

// ---- config.ini -------------------------------------------------------------------

QString ReadIni(const QString& section, const QString& key, bool decode) {
    // Without a config file name nothing is read, and every key reads as empty.
    if (ArquivoConfig.isEmpty()) return {};
    const QString value = Ini::read(ArquivoConfig, section, key);
    // An empty stored value is returned unchanged, so a missing key and an empty one both read as
    // empty, encoded or not.
    if (decode && !value.isEmpty()) return DecodeSetting(value);
    return value;
}

bool WriteIni(const QString& section, const QString& key, const QString& value, bool encode) {
    // Without a config file name nothing is written, and false reports it.
    if (ArquivoConfig.isEmpty()) return false;
    QString stored = value;
    if (encode) {
        bool ok = true;
        stored = EncodeSetting(value, &ok);
        // Storing the text as given would read back as garbage (or as the
        // decoding error box); refuse instead, so the caller can say so.
        if (!ok) return false;
    }
    // A read gives back at most IniReadLimit characters: a longer stored text
    // would come back cut (an encoded one with a wrong last letter), so it is
    // refused and the key keeps its value.
    if (stored.size() > IniReadLimit) return false;
    return Ini::write(ArquivoConfig, section, key, stored);
}

namespace {

// One default entry of the config file. encoded decides whether the value is read and written
// through DecodeSetting and EncodeSetting. Section and key are Latin-1 literals, turned into
// QString when used.
struct DefaultSetting {
    const char* section;
    const char* key;
    QString value;
    bool encoded;
};

}  // namespace

bool EnsureConfigDefaults() {
    // Only the LastBackup default uses this PtBr date-time stamp. It is taken once for the whole
    // call.
    const QString now = PtBr::dateTime(QDateTime::currentDateTime());
    const DefaultSetting defaults[] = {
        {"Config", "Juros", QStringLiteral("0"), true},
        {"Config", "Nome", QStringLiteral("Velutra"), true},
        {"Config", "Desconto", QStringLiteral("0"), true},
        {"Config", "PermiteLC", QStringLiteral("S"), true},
        {"Config", "Endereco", QStringLiteral("Endereço"), true},
        {"Config", "Bairro", QStringLiteral("Bairro"), true},
        {"Config", "Telefone", QStringLiteral("Telefone"), true},
        {"Config", "CEP", QStringLiteral("On"), true},
        {"Config", "AutoComplete", QStringLiteral("S"), true},
        {"Config", "Personalizacao", QStringLiteral("0"), true},
        {"Config", "ExibeAviso", QStringLiteral("S"), true},
        {"Config", "AvisaBackup", QStringLiteral("S"), true},
        {"Config", "LastBackup", now, true},
        {"Config", "BackupDias", QStringLiteral("7"), true},
        {"Orcamento", "P1", QStringLiteral("0"), true},
        {"Orcamento", "P2", QStringLiteral("0"), true},
        {"Orcamento", "P3", QStringLiteral("1"), true},
        {"Orcamento", "P4", QStringLiteral("0"), true},
        {"Orcamento", "P5", QStringLiteral("0"), true},
        {"Orcamento", "Parcelas", QStringLiteral("06"), true},
        {"Orcamento", "Texto1", QStringLiteral("ORÇAMENTO VÁLIDO POR 15 DIAS"), true},
        {"Orcamento", "Texto2", QStringLiteral("VALORES SUJEITOS A ALTERÇÃO SEM PRÉVIO AVISO"),
         true},
        {"Orcamento", "Gravado", QStringLiteral("Ok"), true},
        {"Config", "DesativarGraficos", QStringLiteral("N"), true},
        {"Config", "LayoutOS", QStringLiteral("1"), true},
        {"Config", "PrintFormaPagto", QStringLiteral("S"), true},
        {"Config", "PreencheCadastroAutomatico", QStringLiteral("S"), true},
        {"Config", "NotaPeca", QStringLiteral("000000"), false},
        {"Config", "NotaServico", QStringLiteral("000000"), false},
    };

    // Stays true only if every missing key could be written. A refused write does not stop the
    // keys after it.
    bool allWritten = true;
    for (const DefaultSetting& d : defaults) {
        const QString section = QString::fromLatin1(d.section);
        const QString key = QString::fromLatin1(d.key);
        // A key whose value reads non-empty, after decoding where the entry is encoded, keeps its
        // value. Only empty or missing keys receive the default.
        if (!ReadIni(section, key, d.encoded).isEmpty()) continue;
        if (!WriteIni(section, key, d.value, d.encoded)) allWritten = false;
    }

    const QString folder = Program::folder();
    // The database and CEP file paths are stored unencoded. An empty one is written as a path
    // under the program folder.
    ArquivoDados = ReadIni(QStringLiteral("Config"), QStringLiteral("FileDB"), false);
    if (ArquivoDados.isEmpty() && !WriteIni(QStringLiteral("Config"), QStringLiteral("FileDB"),
                                            folder + QStringLiteral("/dados/dados.db"), false))
        allWritten = false;
    ArquivoCEP = ReadIni(QStringLiteral("Config"), QStringLiteral("FileCEP"), false);
    if (ArquivoCEP.isEmpty() && !WriteIni(QStringLiteral("Config"), QStringLiteral("FileCEP"),
                                          folder + QStringLiteral("/CEP.db"), false))
        allWritten = false;
    return allWritten;
}
