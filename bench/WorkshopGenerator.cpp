/*
 * Fills a new database file with a deterministic, made-up history of a car-repair workshop, day by
 * day, and reports how many rows each table received. generateWorkshop creates the file with the
 * program's own schema, then opens one transaction in which a Generator writes every row through
 * prepared raw SQLite inserts. The Generator walks the days in order: on each day it adds clients
 * and vehicles, purchase notes, service orders and quotes, then settles the closings, account
 * payments and payables that earlier days scheduled for it. Running balances of the cash book,
 * both bank books, stock and client accounts live in the Generator, so each row stores the balance
 * after its own move. After the commit, the payment links are built over the finished rows.
 */
#include "WorkshopGenerator.h"

#include <sqlite3.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <QVariant>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/Funcoes.h"
#include "ledgers/PaymentLinks.h"
#include "platform/Database.h"
#include "shell/Operators.h"

namespace Bench {
namespace {

// ---- deterministic randomness ------------------------------------------------
// splitmix64: the same sequence on every platform and library, unlike the
// standard distributions.
class Rng {
  public:
    // The seed is scrambled into the starting state, so nearby seeds such as 1 and 2 start far
    // apart; each next() then advances the state by a fixed step and mixes it into the returned
    // value.
    explicit Rng(unsigned long long seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 0x1234567ULL) {}
    unsigned long long next() {
        unsigned long long z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // When n is 0 or 1 this returns 0 without calling next(), so a range of one value does not
    // advance the sequence.
    long long below(long long n) {
        return n <= 1 ? 0 : (long long)(next() % (unsigned long long)n);
    }
    // Both ends are included: between(1, 3) yields 1, 2 or 3.
    long long between(long long lo, long long hi) { return lo + below(hi - lo + 1); }
    // Shifting right by 11 leaves 53 bits, and dividing by 2^53 puts the result in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // True with probability p: chance(0.3) is true for about three calls in ten.
    bool chance(double p) { return unit() < p; }
    // Picks one element of a fixed-size array, each with the same chance; the array size comes
    // from the template, so only real arrays can be passed.
    template <class T, size_t N>
    const T& pick(const T (&a)[N]) {
        return a[below(N)];
    }

  private:
    unsigned long long s_;
};

// ---- texts --------------------------------------------------------------------
const char* const kFirst[] = {
    "JOÃO",     "MARIA",    "JOSÉ",      "ANA",       "ANTÔNIO",  "FRANCISCO", "CARLOS",
    "PAULO",    "PEDRO",    "LUCAS",     "LUIZ",      "MARCOS",   "LUÍS",      "GABRIEL",
    "RAFAEL",   "DANIEL",   "MARCELO",   "BRUNO",     "EDUARDO",  "FELIPE",    "RAIMUNDO",
    "RODRIGO",  "MANOEL",   "MATEUS",    "ANDRÉ",     "FERNANDO", "FÁBIO",     "LEONARDO",
    "GUSTAVO",  "JÚLIA",    "CONCEIÇÃO", "FRANCISCA", "ADRIANA",  "JULIANA",   "MÁRCIA",
    "FERNANDA", "PATRÍCIA", "ALINE",     "SANDRA",    "CAMILA",   "AMANDA",    "BRUNA",
    "JÉSSICA",  "LETÍCIA",  "SEBASTIÃO", "SIMÃO",     "CÍCERO",   "ÂNGELA"};
const char* const kLast[] = {
    "SILVA",     "SANTOS",     "OLIVEIRA", "SOUZA",     "RODRIGUES", "FERREIRA", "ALVES",
    "PEREIRA",   "LIMA",       "GOMES",    "COSTA",     "RIBEIRO",   "MARTINS",  "CARVALHO",
    "ALMEIDA",   "LOPES",      "SOARES",   "FERNANDES", "VIEIRA",    "BARBOSA",  "ROCHA",
    "DIAS",      "NASCIMENTO", "ANDRADE",  "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO",
    "MENDES",    "FREITAS",    "CARDOSO",  "RAMOS",     "GONÇALVES", "SANTANA",  "TEIXEIRA",
    "CONCEIÇÃO", "ARAÚJO",     "BRANDÃO",  "FALCÃO",    "GUIMARÃES", "LEÃO",     "ROMÃO"};
const char* const kStreet[] = {
    "RUA DAS FLORES",       "AV. BRASIL",           "RUA SÃO JOÃO",         "RUA XV DE NOVEMBRO",
    "AV. PAULISTA",         "RUA DA CONCEIÇÃO",     "RUA SETE DE SETEMBRO", "AV. GETÚLIO VARGAS",
    "RUA TIRADENTES",       "RUA BARÃO DE JAGUARA", "AV. JOÃO PESSOA",      "RUA DOM PEDRO II",
    "RUA MARECHAL DEODORO", "RUA CAMPOS SALES",     "AV. INDEPENDÊNCIA",    "RUA DAS PALMEIRAS"};
const char* const kBairro[] = {
    "CENTRO",          "VILA NOVA",    "JARDIM AMÉRICA",  "CAMBUÍ",        "TAQUARAL", "BOSQUE",
    "VILA INDUSTRIAL", "SÃO BERNARDO", "JARDIM PAULISTA", "PARQUE ITÁLIA", "BOTAFOGO", "GUANABARA"};
// A city's area code, used by phone() as the bracketed prefix of every number generated for that
// city.
struct City {
    const char* name;
    const char* state;
    const char* ddd;
};
const City kCity[] = {{"CAMPINAS", "SP", "19"},       {"SÃO PAULO", "SP", "11"},
                      {"VALINHOS", "SP", "19"},       {"SUMARÉ", "SP", "19"},
                      {"JUNDIAÍ", "SP", "11"},        {"PAULÍNIA", "SP", "19"},
                      {"INDAIATUBA", "SP", "19"},     {"AMERICANA", "SP", "19"},
                      {"BELO HORIZONTE", "MG", "31"}, {"POUSO ALEGRE", "MG", "35"}};
const char* const kModel[] = {
    "VW GOL 1.0",     "VW FUSCA 1300", "FIAT UNO MILLE", "FIAT PALIO 1.0", "FIAT STRADA 1.4",
    "GM CORSA 1.0",   "GM CELTA 1.0",  "GM ONIX 1.4",    "FORD KA 1.0",    "FORD FIESTA 1.6",
    "VW SAVEIRO 1.6", "VW KOMBI 1.4",  "TOYOTA COROLLA", "HONDA CIVIC",    "RENAULT CLIO 1.0",
    "HYUNDAI HB20",   "CITROËN C3",    "PEUGEOT 206"};
const char* const kColour[] = {"PRATA", "BRANCO", "PRETO", "VERMELHO", "AZUL",
                               "CINZA", "VERDE",  "BEGE",  "AMARELO"};
const char* const kFuel[] = {"GASOLINA", "ÁLCOOL", "FLEX", "DIESEL", "GNV"};
const char* const kPartName[] = {"PASTILHA DE FREIO DIANT.",
                                 "LONA DE FREIO TRAS.",
                                 "FILTRO DE ÓLEO",
                                 "FILTRO DE AR",
                                 "FILTRO DE COMBUSTÍVEL",
                                 "VELA DE IGNIÇÃO",
                                 "CABO DE VELA",
                                 "CORREIA DENTADA",
                                 "CORREIA DO ALTERNADOR",
                                 "BOMBA D'ÁGUA",
                                 "AMORTECEDOR DIANT.",
                                 "AMORTECEDOR TRAS.",
                                 "PIVÔ DE SUSPENSÃO",
                                 "TERMINAL DE DIREÇÃO",
                                 "DISCO DE FREIO",
                                 "KIT EMBREAGEM",
                                 "RADIADOR",
                                 "LÂMPADA H4",
                                 "ÓLEO DE MOTOR 15W40",
                                 "FLUIDO DE FREIO DOT 4",
                                 "ADITIVO DE RADIADOR",
                                 "JUNTA DO CABEÇOTE",
                                 "ROLAMENTO DE RODA",
                                 "BATERIA 60AH",
                                 "PALHETA LIMPADOR",
                                 "SENSOR DE OXIGÊNIO",
                                 "BOBINA DE IGNIÇÃO",
                                 "COXIM DO MOTOR",
                                 "GRAXA",
                                 "MANGUEIRA SUPERIOR"};
const char* const kBrand[] = {"BOSCH", "COFAP", "NAKATA", "MONROE", "TRW", "FRAS-LE", "VALEO",
                              "MAHLE", "NGK",   "GATES",  "SKF",    "LUK", "TECFIL",  "MOURA"};
const char* const kServiceName[] = {"TROCA DE ÓLEO",           "ALINHAMENTO",
                                    "BALANCEAMENTO",           "REVISÃO GERAL",
                                    "REGULAGEM DE MOTOR",      "TROCA DE PASTILHAS",
                                    "SUSPENSÃO - MÃO DE OBRA", "EMBREAGEM - MÃO DE OBRA",
                                    "LIMPEZA DE BICOS",        "DIAGNÓSTICO ELETRÔNICO",
                                    "RETÍFICA DE DISCOS",      "CARGA DE AR-CONDICIONADO",
                                    "TROCA DE CORREIA",        "REPARO ELÉTRICO",
                                    "SOLDA DE ESCAPAMENTO",    "FUNILARIA"};
const char* const kTyped[] = {"MÃO DE OBRA ADICIONAL", "PEÇA USADA", "PARAFUSOS DIVERSOS",
                              "ABRAÇADEIRAS", "SERVIÇO DE GUINCHO"};
const char* const kOutsourced[] = {"RETÍFICA DE CABEÇOTE", "TORNEARIA", "CAPOTARIA",
                                   "LAVAGEM DO MOTOR", "VIDRAÇARIA"};
const char* const kMaterial[] = {"ESTOPA", "DESENGRIPANTE", "LIXA", "FITA ISOLANTE", "PANO"};
const char* const kComplaint[] = {
    "BARULHO NA SUSPENSÃO",    "REVISÃO DOS 10.000 KM",   "MOTOR FALHANDO", "FREIO BAIXO",
    "LUZ DA INJEÇÃO ACESA",    "VAZAMENTO DE ÓLEO",       "AQUECENDO",      "NÃO DÁ PARTIDA",
    "TROCA DE ÓLEO E FILTROS", "AR-CONDICIONADO NÃO GELA"};
const char* const kMechanic[] = {"ZÉ CARLOS", "TIÃO", "MARCÃO", "JOÃO PAULO", "ANDRÉ"};
const char* const kBank[] = {"BANCO DO BRASIL", "BRADESCO",  "ITAÚ",
                             "CAIXA ECONÔMICA", "SANTANDER", "SICREDI"};
const char* const kReceivableText[] = {"ALUGUEL DE BOX", "VENDA DE SUCATA", "SERVIÇO DE GUINCHO",
                                       "VENDA DE PEÇAS NO BALCÃO", "REEMBOLSO DE SEGURADORA"};
// A book entry text and whether it is money coming in; run() uses the flag to choose the entry or
// exit column and the range of the amount.
struct BookText {
    const char* text;
    bool in;
};
const BookText kCashText[] = {
    {"SUPRIMENTO DE CAIXA", true},     {"VENDA NO BALCÃO", true},
    {"DESPESAS COM LIMPEZA", false},   {"PAGAMENTO DE FUNCIONÁRIO", false},
    {"MATERIAL DE ESCRITÓRIO", false}, {"CAFÉ E LANCHES", false}};
const BookText kBankText[] = {{"DEPÓSITO EM DINHEIRO", true},   {"DEPÓSITO DE CHEQUE", true},
                              {"TRANSFERÊNCIA RECEBIDA", true}, {"TARIFA BANCÁRIA", false},
                              {"PAGAMENTO DE BOLETO", false},   {"TRANSFERÊNCIA ENVIADA", false},
                              {"PAGAMENTO DE IMPOSTOS", false}};

// Zero-pads to four digits, as used in order, note and cheque references: 7 becomes "0007", while
// 12345 keeps all five digits.
std::string code4(long long v) {
    char b[24];
    std::snprintf(b, sizeof b, "%04lld", v);
    return b;
}
// Zero-pads to two digits for times and instalment numbers: 5 becomes "05".
std::string two(long long v) {
    char b[24];
    std::snprintf(b, sizeof b, "%02lld", v);
    return b;
}

// A CPF or CNPJ with valid check digits, as digits only.
std::string cpf(Rng& r) {
    // Nine random digits followed by two check digits; each check digit weighs the digits before
    // it from k+1 down to 2, and a remainder of 10 becomes 0.
    int d[11];
    for (int i = 0; i < 9; ++i) d[i] = int(r.below(10));
    for (int k = 9; k < 11; ++k) {
        int sum = 0;
        for (int i = 0; i < k; ++i) sum += d[i] * (k + 1 - i);
        const int m = (sum * 10) % 11;
        d[k] = m == 10 ? 0 : m;
    }
    std::string s;
    for (int x : d) s += char('0' + x);
    return s;
}
// Eight random digits, then the fixed branch digits 0, 0, 0, 1, then two check digits from the
// weight tables; a remainder below 2 gives 0, any other remainder r gives 11 - r.
std::string cnpj(Rng& r) {
    int d[14];
    for (int i = 0; i < 8; ++i) d[i] = int(r.below(10));
    d[8] = d[9] = d[10] = 0;
    d[11] = 1;
    static const int w1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += d[i] * w1[i];
    d[12] = sum % 11 < 2 ? 0 : 11 - sum % 11;
    sum = 0;
    for (int i = 0; i < 13; ++i) sum += d[i] * w2[i];
    d[13] = sum % 11 < 2 ? 0 : 11 - sum % 11;
    std::string s;
    for (int x : d) s += char('0' + x);
    return s;
}

// Lowercases through QString so that the accented UTF-8 capitals in the name tables are converted
// too, for example "JOÃO" becomes "joão".
std::string lower(const std::string& s) {
    return QString::fromStdString(s).toLower().toStdString();
}

// ---- raw statements -------------------------------------------------------------
// A prepared INSERT whose values are bound in column order.
class Insert {
  public:
    // A statement that does not prepare throws with the SQLite message and the SQL text, which
    // aborts the whole generation inside generateWorkshop's transaction.
    Insert(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    ~Insert() { sqlite3_finalize(st_); }
    // Each binder takes the next parameter position, so a chain of calls must follow the column
    // order of the INSERT exactly.
    Insert& i(long long v) {
        sqlite3_bind_int64(st_, ++n_, v);
        return *this;
    }
    Insert& d(double v) {
        sqlite3_bind_double(st_, ++n_, v);
        return *this;
    }
    // Amounts are kept in integer cents and stored as currency units: 1999 cents is bound as
    // 19.99.
    Insert& money(long long cents) { return d(double(cents) / 100.0); }
    Insert& t(const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so temporary strings passed in the chains
        // may be destroyed before run().
        sqlite3_bind_text(st_, ++n_, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& null() {
        sqlite3_bind_null(st_, ++n_);
        return *this;
    }
    // Steps once, resets the statement and the parameter position for the next row, and throws
    // unless the insert finished; only completed inserts are counted. Returns the new row's id,
    // which callers use as the record's code.
    long long run() {
        const int rc = sqlite3_step(st_);
        sqlite3_reset(st_);
        n_ = 0;
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        ++count_;
        return sqlite3_last_insert_rowid(db_);
    }
    long long count() const { return count_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    int n_ = 0;
    long long count_ = 0;
};

// Reads the sqlite3 pointer that the Qt SQLite driver keeps inside its handle variant, so the
// generator can write on the same connection as the Database.
sqlite3* rawHandle(Database& db) {
    const QVariant h = db.connection().driver()->handle();
    return *static_cast<sqlite3* const*>(h.constData());
}

// Unlike a bare sqlite3_exec, any failure becomes an exception carrying SQLite's message, and the
// message buffer is freed before throwing.
void execRaw(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string e = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error(e);
    }
}

// ---- the workshop -------------------------------------------------------------
struct Part {
    long long code;
    bool service;
    bool stock;
    int unit;
    long long cost;  // cents
    long long price;
    std::string name;
    long long stockMilli = 0;  // current stock in thousandths
};

// A stock-controlled part sold on an order and its quantity in thousandths, taken out of stock
// when the order closes.
struct SoldLine {
    long long part;
    long long qtyMilli;
};

// An order waiting for its closing day; close() turns it into cash, cheque, receivable or
// client-account rows according to form, and then takes the sold lines out of stock.
struct Closing {
    long long order;
    long long client;
    std::string clientName;
    long long total;  // cents
    int form;         // 0 cash, 1 post-dated cheque, 2 booklet, 3 cheques, 4 account
    long long discount;
    bool accountPaid;
    std::vector<SoldLine> sold;
};

// A scheduled instalment that lowers a client's account balance on its day.
struct Payment {  // a credit-account payment
    long long client;
    long long cents;
};

// A supplier note's payable, paid from the cash book on its due day.
struct PayableDue {
    std::string text;
    long long cents;
};

class Generator {
  public:
    // dates_ runs 400 days past the last day because due dates can fall beyond the period (up to
    // 90 days for the third booklet instalment) and are still written as dates; the per-day queues
    // only cover the period itself.
    Generator(sqlite3* db, const GeneratorOptions& o)
        : db_(db),
          rng_(o.seed),
          scale_(o.scale),
          start_(2015, 1, 1),
          days_(int(start_.daysTo(QDate(2024, 12, 31))) + 1) {
        for (int d = 0; d < days_ + 400; ++d)
            dates_.push_back(start_.addDays(d).toString("yyyy-MM-dd").toStdString());
        closings_.resize(days_);
        payments_.resize(days_);
        payables_.resize(days_);
    }

    std::map<std::string, long long> run();

  private:
    // Scales a base count and never returns less than one: at scale 0.01, n(20000) gives 200 and
    // n(30) gives 1.
    long long n(double atScaleOne) const {
        return std::max<long long>(1, std::llround(atScaleOne * scale_));
    }
    // Day offsets index dates_, so date(0) is the first day at midnight.
    std::string date(int day) const { return dates_[day] + " 00:00:00"; }
    // minutes counts from midnight: 450 gives "07:30:" followed by random seconds.
    std::string moment(int day, int minutes) const {
        return dates_[day] + " " + two(minutes / 60) + ":" + two(minutes % 60) + ":" +
               two(rng_.below(60));
    }
    // Items spread evenly over the days: how many of `total` fall on `day`.
    long long onDay(long long total, int day) const {
        // rounded up, so that the first day already has a client and a vehicle
        return (total * (day + 1) + days_ - 1) / days_ - (total * day + days_ - 1) / days_;
    }
    std::string personName() {
        return std::string(rng_.pick(kFirst)) + " " + rng_.pick(kLast) + " " + rng_.pick(kLast);
    }
    // Builds a number such as "(19) 3457-1234" for a fixed line or "(19) 9457-1234" for a mobile,
    // the area code coming from the city.
    std::string phone(const City& c, bool mobile) {
        char b[64];
        const long long first = rng_.between(100, 999);
        std::snprintf(b, sizeof b, "(%s) %d%lld-%lld", c.ddd, mobile ? 9 : 3, first,
                      rng_.between(1000, 9999));
        return b;
    }
    // Rounds to the nearest cent with halves going up: 2500 thousandths at 333 cents is 832.5,
    // stored as 833.
    static long long lineTotal(long long qtyMilli, long long unitCents) {
        // quantity x unit value to the cent, half away from zero
        return (qtyMilli * unitCents + 500) / 1000;
    }
    std::string qtyText(long long milli) const {
        char b[32];
        std::snprintf(b, sizeof b, "%.3f", double(milli) / 1000.0);
        return b;
    }

    void suppliers(int day);
    void parts(int day);
    void client(int day);
    void vehicle(int day, long long owner);
    void entryNote(int day);
    void order(int day);
    void close(int day, const Closing& c);
    void quote(int day);
    void stock(int day, Part& p, const std::string& text, long long inMilli, long long outMilli);
    void cash(int day, const std::string& text, long long in, long long out);
    void book(Insert& ins, long long& saldo, int day, const std::string& text, long long in,
              long long out);
    void account(int day, long long client, const std::string& text, long long in, long long out);
    void receivable(int day, const std::string& text, long long cents, int dueDay);
    long long cheque(int day, long long order, long long cents, int dueDay);

    // The connection on which run() writes inside the caller's transaction.
    sqlite3* db_;
    // Mutable so that const helpers such as moment() can draw random seconds; every draw advances
    // one shared sequence, so changing the order of calls changes all later data.
    mutable Rng rng_;
    double scale_;
    QDate start_;
    int days_;
    std::vector<std::string> dates_;

    std::vector<Part> parts_;
    std::vector<size_t> stockParts_;  // indexes into parts_ of stock-controlled parts
    std::vector<size_t> plainParts_;  // parts (not services)
    std::vector<size_t> services_;
    std::vector<long long> vehicleOwner_;  // by vehicle code - 1
    std::vector<std::string> vehicleModel_;
    std::vector<std::string> clientName_;  // by client code - 1
    std::vector<std::string> clientPhone_;
    long long suppliersCount_ = 0;
    // Running balances in cents of the cash book and the two bank books, each written into its
    // book's Saldo column.
    long long caixaSaldo_ = 0, banco1Saldo_ = 0, banco2Saldo_ = 0;
    // Each client's account balance in cents, starting at zero when the client's first row is
    // written.
    std::map<long long, long long> accountSaldo_;

    // Queues indexed by day: orders, account payments and payables are put on a later day's queue
    // and handled when the loop reaches that day.
    std::vector<std::vector<Closing>> closings_;
    std::vector<std::vector<Payment>> payments_;
    std::vector<std::vector<PayableDue>> payables_;

    // These point at the Insert objects that live on run()'s stack, so the helper methods may only
    // be called while run() is executing.
    Insert* iClientes_ = nullptr;
    Insert* iVeiculos_ = nullptr;
    Insert* iPecas_ = nullptr;
    Insert* iFornecedores_ = nullptr;
    Insert* iEstoque_ = nullptr;
    Insert* iOS_ = nullptr;
    Insert* iOSPecas_ = nullptr;
    Insert* iCaixa_ = nullptr;
    Insert* iBanco1_ = nullptr;
    Insert* iBanco2_ = nullptr;
    Insert* iReceber_ = nullptr;
    Insert* iPagar_ = nullptr;
    Insert* iCheques_ = nullptr;
    Insert* iFiados_ = nullptr;
    Insert* iContaFiado_ = nullptr;
    Insert* iOrcamento_ = nullptr;
    Insert* iOrcaPecas_ = nullptr;
    Insert* iNotas_ = nullptr;
    Insert* iNotasPecas_ = nullptr;
    Insert* iCombos_ = nullptr;
};

// Prepares one insert per table, then writes the fixed drop-down texts, the supplier and part
// registers, and the daily activity in that order, and finally returns each table's count of
// inserted rows.
std::map<std::string, long long> Generator::run() {
    Insert clientes(db_,
                    "INSERT INTO Clientes (DataCadastro, Nome, Endereco, Numero, Complemento, "
                    "Bairro, Cidade, Estado, CEP, PontoReferencia, Fone1, Fone2, Celular, RG, CPF, "
                    "DataNascimento, Email, LimiteCredito, Observacoes) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert veiculos(db_,
                    "INSERT INTO Veiculos (CodCliente, MarcaModelo, Ano, Cor, Placas, Combustivel, "
                    "Observacoes, Chassi) VALUES (?,?,?,?,?,?,?,?)");
    Insert pecas(db_,
                 "INSERT INTO Pecas (Nome, MarcaModelo, PS, UM, ValorCusto, ValorVenda, "
                 "EstoqueMinimo, ControlaEstoque, CodExterno, ICMS, ClassFiscal) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    Insert fornecedores(
        db_,
        "INSERT INTO Fornecedores (DataCadastro, Nome, Contato, Endereco, Numero, "
        "Complemento, Bairro, Cidade, Estado, CEP, PontoReferencia, Fone1, Fone2, "
        "Celular, CNPJ, Email, Observacoes) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert estoque(db_,
                   "INSERT INTO Estoque (CodPeca, Data, Descricao, Entrada, Saida, Estoque) "
                   "VALUES (?,?,?,?,?,?)");
    Insert os(db_,
              "INSERT INTO OrdemServico (CodCliente, CodVeiculo, DataIn, DataOut, KM, Observacao, "
              "Valor, EmAberto, Pago, DataPagto, FormaPagto, Descricao, Mecanico) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insert ospecas(db_,
                   "INSERT INTO OSPecas (CodOS, CodPeca, Quantidade, Descricao, ValorUnit, PSA) "
                   "VALUES (?,?,?,?,?,?)");
    // Caixa, Banco1 and Banco2 share one column layout, so their statements are built from one
    // template with the table name placed into it.
    const char* bookSql =
        "INSERT INTO %s (Data, Descricao, Entrada, Saida, Saldo, CodOs) "
        "VALUES (?,?,?,?,?,?)";
    char sql[256];
    std::snprintf(sql, sizeof sql, bookSql, "Caixa");
    Insert caixa(db_, sql);
    std::snprintf(sql, sizeof sql, bookSql, "Banco1");
    Insert banco1(db_, sql);
    std::snprintf(sql, sizeof sql, bookSql, "Banco2");
    Insert banco2(db_, sql);
    // ContasReceber and ContasPagar share this template in the same way.
    const char* accountsSql =
        "INSERT INTO %s (Data, Descricao, Valor, Vencimento, Pago, DataPagto, "
        "CodOs) VALUES (?,?,?,?,?,?,?)";
    std::snprintf(sql, sizeof sql, accountsSql, "ContasReceber");
    Insert receber(db_, sql);
    std::snprintf(sql, sizeof sql, accountsSql, "ContasPagar");
    Insert pagar(db_, sql);
    Insert cheques(db_,
                   "INSERT INTO Cheques (CodOs, Data, Banco, Conta, Numero, Valor, Vencimento, "
                   "Pago, Observacoes) VALUES (?,?,?,?,?,?,?,?,?)");
    Insert fiados(db_,
                  "INSERT INTO Fiados (CodOs, CodCliente, Data, Valor, Vencimento, Pago) "
                  "VALUES (?,?,?,?,?,?)");
    Insert contaFiado(db_,
                      "INSERT INTO ContaFiado (CodCliente, Data, Descricao, Entrada, Saida, Saldo) "
                      "VALUES (?,?,?,?,?,?)");
    Insert orcamento(
        db_,
        "INSERT INTO Orcamento (Data, MarcaModelo, Ano, CodCliente, NomeCliente, Fone, "
        "Observacoes, Valor) VALUES (?,?,?,?,?,?,?,?)");
    Insert orcapecas(db_,
                     "INSERT INTO OrcaPecas (CodOrca, CodPeca, Quantidade, Descricao, ValorUnit, "
                     "PSA) VALUES (?,?,?,?,?,?)");
    Insert notas(db_,
                 "INSERT INTO NotasEntradas (CodForn, Data, Valor, Observacoes, Pago, DataPagto) "
                 "VALUES (?,?,?,?,?,?)");
    Insert notaspecas(db_,
                      "INSERT INTO NotasPecas (CodNota, CodPeca, Quantidade, Descricao, ValorUnit, "
                      "PSA) VALUES (?,?,?,?,?,?)");
    Insert combos(db_, "INSERT INTO Combos (Codigo, Texto) VALUES (?,?)");
    iClientes_ = &clientes;
    iVeiculos_ = &veiculos;
    iPecas_ = &pecas;
    iFornecedores_ = &fornecedores;
    iEstoque_ = &estoque;
    iOS_ = &os;
    iOSPecas_ = &ospecas;
    iCaixa_ = &caixa;
    iBanco1_ = &banco1;
    iBanco2_ = &banco2;
    iReceber_ = &receber;
    iPagar_ = &pagar;
    iCheques_ = &cheques;
    iFiados_ = &fiados;
    iContaFiado_ = &contaFiado;
    iOrcamento_ = &orcamento;
    iOrcaPecas_ = &orcapecas;
    iNotas_ = &notas;
    iNotasPecas_ = &notaspecas;
    iCombos_ = &combos;

    // The remembered drop-down texts the windows offer.
    for (const char* m : kModel) combos.i(1).t(m).run();
    // The first value is the drop-down's group: 1 models, 2 banks, 3 typed items, 4 receivable
    // texts, 5 mechanics.
    for (const char* b : kBank) combos.i(2).t(b).run();
    for (const char* t : kTyped) combos.i(3).t(t).run();
    for (const char* t : kReceivableText) combos.i(4).t(t).run();
    for (const char* m : kMechanic) combos.i(5).t(m).run();

    // Vehicles are never fewer than clients, because each client gets a first vehicle and only the
    // surplus is spread as second vehicles.
    const long long nClients = n(20000), nVehicles = std::max(n(25000), nClients);
    const long long nNotes = n(5000), nOrders = n(50000), nQuotes = n(10000);
    const long long nReceivables = n(13000), nCash = n(7000), nBank = n(45000);

    // The registers of parts and suppliers were typed in when the workshop began.
    suppliers(0);
    // Suppliers and parts go in before any day's activity, so purchase notes, orders and quotes
    // always find them.
    parts(0);

    long long clientsDone = 0, vehiclesDone = 0;
    for (int day = 0; day < days_; ++day) {
        // Each day's clients with their first vehicle, and the second vehicles
        // of clients already known.
        const long long c = onDay(nClients, day);
        // The client is written before its vehicle, so clientsDone is already this client's code
        // when the vehicle is given its owner.
        for (long long k = 0; k < c; ++k) {
            client(day);
            ++clientsDone;
            vehicle(day, clientsDone);
            ++vehiclesDone;
        }
        // Second vehicles go to clients already known; because onDay rounds up, day 0 always has
        // at least one client before this runs.
        const long long extra = onDay(nVehicles - nClients, day);
        for (long long k = 0; k < extra; ++k) {
            vehicle(day, 1 + rng_.below(clientsDone));
            ++vehiclesDone;
        }
        for (long long k = onDay(nNotes, day); k > 0; --k) entryNote(day);
        for (long long k = onDay(nOrders, day); k > 0; --k) order(day);
        // Closings run after the day's new orders, so an order closed on the day it opened is
        // handled on that same day.
        for (const Closing& cl : closings_[day]) close(day, cl);
        // Closings hold their sold lines, so each handled day's queue is emptied and its memory
        // released.
        closings_[day].clear();
        closings_[day].shrink_to_fit();
        // Payments and payables were queued by earlier days; each payment lowers the client's
        // account and each payable is a cash-book exit.
        for (const Payment& p : payments_[day]) account(day, p.client, "PAGAMENTO", 0, p.cents);
        for (const PayableDue& p : payables_[day]) cash(day, p.text, 0, p.cents);
        for (long long k = onDay(nQuotes, day); k > 0; --k) quote(day);
        for (long long k = onDay(nReceivables, day); k > 0; --k) {
            // Due between 10 and 40 days later; receivable() marks it paid only when the due day
            // falls inside the period.
            const int due = day + int(rng_.between(10, 40));
            receivable(day, rng_.pick(kReceivableText), rng_.between(5000, 150000), due);
        }
        for (long long k = onDay(nCash, day); k > 0; --k) {
            const BookText& t = rng_.pick(kCashText);
            const long long v = rng_.between(500, t.in ? 80000 : 40000);
            cash(day, t.text, t.in ? v : 0, t.in ? 0 : v);
        }
        // Both bank books receive the full nBank count each, with their own balances.
        for (int b = 0; b < 2; ++b) {
            for (long long k = onDay(nBank, day); k > 0; --k) {
                const BookText& t = rng_.pick(kBankText);
                const long long v = rng_.between(1000, t.in ? 500000 : 300000);
                book(b == 0 ? banco1 : banco2, b == 0 ? banco1Saldo_ : banco2Saldo_, day, t.text,
                     t.in ? v : 0, t.in ? 0 : v);
            }
        }
    }

    return {{"Clientes", clientes.count()},     {"Veiculos", veiculos.count()},
            {"Pecas", pecas.count()},           {"Fornecedores", fornecedores.count()},
            {"Estoque", estoque.count()},       {"OrdemServico", os.count()},
            {"OSPecas", ospecas.count()},       {"Caixa", caixa.count()},
            {"Banco1", banco1.count()},         {"Banco2", banco2.count()},
            {"ContasReceber", receber.count()}, {"ContasPagar", pagar.count()},
            {"Cheques", cheques.count()},       {"Fiados", fiados.count()},
            {"ContaFiado", contaFiado.count()}, {"Orcamento", orcamento.count()},
            {"OrcaPecas", orcapecas.count()},   {"NotasEntradas", notas.count()},
            {"NotasPecas", notaspecas.count()}, {"Combos", combos.count()}};
}

void Generator::suppliers(int day) {
    // The suppliers' codes run from 1 to count, and entryNote draws from that range.
    const long long count = n(300);
    for (long long k = 0; k < count; ++k) {
        const City& city = rng_.pick(kCity);
        // The running number makes each supplier's name and e-mail distinct.
        const std::string name =
            std::string("AUTO PEÇAS ") + rng_.pick(kLast) + " " + std::to_string(k + 1) + " LTDA";
        // Bound in the column order of the Fornecedores insert; the nulls are Complemento,
        // PontoReferencia, Fone2 and Observacoes.
        iFornecedores_->t(date(day))
            .t(name)
            .t(personName())
            .t(rng_.pick(kStreet))
            .i(rng_.between(1, 3000))
            .null()
            .t(rng_.pick(kBairro))
            .t(city.name)
            .t(city.state)
            .t(std::to_string(rng_.between(10000, 99999)) + "-" +
               std::to_string(rng_.between(100, 999)))
            .null()
            .t(phone(city, false))
            .null()
            .t(phone(city, true))
            .t(cnpj(rng_))
            .t("vendas" + std::to_string(k + 1) + "@autopecas.com.br")
            .null()
            .run();
    }
    suppliersCount_ = count;
}

void Generator::parts(int day) {
    // At least ten entries, so the pattern k % 10 always yields some services (k = 7, 8, 9) and
    // some parts.
    const long long count = std::max(10LL, n(5000));
    for (long long k = 0; k < count; ++k) {
        Part p;
        p.service = k % 10 >= 7;  // three in ten are services
        // Part 0 always controls stock, so stockParts_ is never empty when entryNote picks from
        // it.
        p.stock = !p.service && (k == 0 || rng_.chance(0.9));
        // Most parts (85%) use unit 0, counted in whole units; the rest get a unit from 1 to 4 and
        // fractional quantities.
        p.unit = p.service ? 0 : (rng_.chance(0.85) ? 0 : int(rng_.between(1, 4)));
        if (p.service) {
            p.name = std::string(kServiceName[k % std::size(kServiceName)]) + " " +
                     std::to_string(k + 1);
            p.cost = 0;
            p.price = rng_.between(30, 400) * 100;
        } else {
            p.name =
                std::string(kPartName[k % std::size(kPartName)]) + " REF " + std::to_string(k + 1);
            p.cost = rng_.between(500, 30000);
            // Sale price is the cost raised by 40% to 100%: cost 1000 cents at 150 gives 1500
            // cents.
            p.price = p.cost * rng_.between(140, 200) / 100;
        }
        const std::string model = p.service
                                      ? std::string(rng_.pick(kModel))
                                      : std::string(rng_.pick(kBrand)) + " - " + rng_.pick(kModel);
        iPecas_->t(p.name).t(model).t(p.service ? "S" : "P").i(p.unit).money(p.cost).money(p.price);
        // Stock-controlled parts get a minimum stock of 1 to 5; ControlaEstoque below is -1 for
        // these and 0 for the rest.
        if (p.stock)
            iPecas_->d(double(rng_.between(1, 5)));
        else
            iPecas_->null();
        iPecas_->i(p.stock ? -1 : 0);
        if (rng_.chance(0.3))
            iPecas_->t("EX" + std::to_string(100000 + k));
        else
            iPecas_->null();
        // ICMS 18 for parts and none for services; ClassFiscal is left null.
        if (p.service)
            iPecas_->null();
        else
            iPecas_->i(18);
        iPecas_->null();
        p.code = iPecas_->run();
        // Sold lines find their part by code: the table was empty, so code n is parts_[n - 1].
        if (p.code != (long long)parts_.size() + 1)
            throw std::runtime_error("unexpected part code");
        parts_.push_back(p);
        const size_t idx = parts_.size() - 1;
        if (p.service)
            services_.push_back(idx);
        else
            plainParts_.push_back(idx);
        if (p.stock) stockParts_.push_back(idx);
        // the register's opening row: the opening stock, 0 without stock control
        const long long opening = p.stock ? rng_.between(0, 20) * 1000 : 0;
        stock(day, parts_[idx], "ENTRADA INICIAL", opening, -1);
    }
}

void Generator::client(int day) {
    const City& city = rng_.pick(kCity);
    const std::string name = personName();
    const std::string fone = phone(city, false);
    // Bound in the Clientes column order; Complemento is an apartment for one client in five.
    iClientes_->t(date(day)).t(name).t(rng_.pick(kStreet)).i(rng_.between(1, 3000));
    if (rng_.chance(0.2))
        iClientes_->t("APTO " + std::to_string(rng_.between(11, 154)));
    else
        iClientes_->null();
    // After Bairro come Cidade, Estado, CEP, a null PontoReferencia, Fone1, a null Fone2, Celular,
    // RG, CPF and DataNascimento.
    iClientes_->t(rng_.pick(kBairro))
        .t(city.name)
        .t(city.state)
        .t(std::to_string(rng_.between(10000, 99999)) + "-" +
           std::to_string(rng_.between(100, 999)))
        .null()
        .t(fone)
        .null()
        .t(phone(city, true))
        .t(std::to_string(rng_.between(10000000, 99999999)) + "-" + std::to_string(rng_.below(10)))
        .t(cpf(rng_))
        .t(QDate(int(rng_.between(1940, 2000)), int(rng_.between(1, 12)), int(rng_.between(1, 28)))
               .toString("yyyy-MM-dd 00:00:00")
               .toStdString());
    // clientName_.size() + 1 is this client's position, making each e-mail distinct.
    if (rng_.chance(0.6))
        iClientes_->t(lower(std::string(kFirst[rng_.below(std::size(kFirst))])) + "." +
                      std::to_string(clientName_.size() + 1) + "@email.com.br");
    else
        iClientes_->null();
    // One client in three gets a credit limit of 500.00 to 3000.00; Observacoes stays null.
    iClientes_->money(rng_.chance(0.3) ? rng_.between(5, 30) * 10000 : 0).null().run();
    // Kept by position, so clientName_[code - 1] and clientPhone_[code - 1] serve order() and
    // quote().
    clientName_.push_back(name);
    clientPhone_.push_back(fone);
}

void Generator::vehicle(int day, long long owner) {
    (void)day;
    // The code is the next position, matching how order() finds the owner through
    // vehicleOwner_[vehicle - 1].
    const long long code = (long long)vehicleOwner_.size() + 1;
    // Distinct plates: three letters and four digits from the vehicle's code.
    std::string plate;
    // The value v is below 26^3 × 1000; its thousands give three letters in base 26. For code 1: v
    // = 7919, letters A, A, H, and the digits 1000 + 37 give "AAH-1037".
    long long v = code * 7919 % 17576000;
    plate += char('A' + v / 676000 % 26);
    plate += char('A' + v / 26000 % 26);
    plate += char('A' + v / 1000 % 26);
    char digits[16];
    // The four digits stay between 1000 and 9999.
    std::snprintf(digits, sizeof digits, "-%lld", 1000 + (code * 37) % 9000);
    plate += digits;
    const int year = int(rng_.between(1985, 2024));
    const std::string model = rng_.pick(kModel);
    std::string chassi = "9BW";
    // Fourteen characters drawn from the 33 of the string after the three fixed ones, so each
    // chassis has 17 characters.
    for (int i = 0; i < 14; ++i) chassi += "ABCDEFGHJKLMNPRSTUVWXYZ0123456789"[rng_.below(33)];
    iVeiculos_->i(owner)
        .t(model)
        .t(std::to_string(year) + "/" + std::to_string(year + 1))
        .t(rng_.pick(kColour))
        .t(plate)
        .t(rng_.pick(kFuel))
        .null()
        .t(chassi)
        .run();
    vehicleOwner_.push_back(owner);
    vehicleModel_.push_back(model);
}

// A non-negative inMilli is an entry; otherwise outMilli is an exit, and callers pass -1 in the
// slot they do not use. The last column is the balance after the move: 2000 in stock less a sale
// of 1500 writes Saida 1.5 and Estoque 0.5.
void Generator::stock(int day, Part& p, const std::string& text, long long inMilli,
                      long long outMilli) {
    iEstoque_->i(p.code).t(date(day)).t(text);
    if (inMilli >= 0) {
        p.stockMilli += inMilli;
        iEstoque_->d(double(inMilli) / 1000.0).null();
    } else {
        p.stockMilli -= outMilli;
        iEstoque_->null().d(double(outMilli) / 1000.0);
    }
    iEstoque_->d(double(p.stockMilli) / 1000.0).run();
}

void Generator::entryNote(int day) {
    // Suppliers are numbered from 1 to suppliersCount_, all written by suppliers() on day 0.
    const long long supplier = 1 + rng_.below(suppliersCount_);
    const int lines = 5;
    struct Line {
        size_t part;
        long long qty;
    };
    std::vector<Line> items;
    long long total = 0;
    for (int k = 0; k < lines; ++k) {
        // Buying follows the shelves: the lowest stock of a few parts looked at.
        size_t idx = stockParts_[rng_.below((long long)stockParts_.size())];
        for (int look = 0; look < 8; ++look) {
            const size_t other = stockParts_[rng_.below((long long)stockParts_.size())];
            if (parts_[other].stockMilli < parts_[idx].stockMilli) idx = other;
        }
        // Whole-unit parts are bought in 20 to 60 units; the rest in 10.000 to 60.000 of their
        // unit.
        const long long qty =
            parts_[idx].unit == 0 ? rng_.between(20, 60) * 1000 : rng_.between(10000, 60000);
        items.push_back({idx, qty});
        total += lineTotal(qty, parts_[idx].cost);
    }
    const int due = day + 30;
    // A note is paid 30 days later; when that falls past the period it stays unpaid and has no
    // payment date.
    const bool paid = due < days_;
    iNotas_->i(supplier).t(date(day)).money(total).null().i(paid ? 1 : 0);
    if (paid)
        iNotas_->t(date(due));
    else
        iNotas_->null();
    const long long note = iNotas_->run();
    for (const Line& l : items) {
        Part& p = parts_[l.part];
        // Each line enters stock at once and is valued at the part's cost, as the note's total
        // was.
        iNotasPecas_->i(note)
            .i(p.code)
            .d(double(l.qty) / 1000.0)
            .t(p.name)
            .money(p.cost)
            .t("P")
            .run();
        stock(day, p, "ENTRADA NOTA: " + code4(note), l.qty, -1);
    }
    // Its payable, paid from the accounts list on the due date (a cash-book exit).
    const std::string text = "NOTA " + code4(note) + " - FORNECEDOR " + code4(supplier);
    // The payable mirrors the note's total and due date; ContasPagar's CodOs stays null.
    iPagar_->t(date(day)).t(text).money(total).t(date(due)).i(paid ? 1 : 0);
    if (paid)
        iPagar_->t(date(due));
    else
        iPagar_->null();
    iPagar_->null().run();
    // A paid note becomes a cash-book exit on its due day, through the payables_ queue.
    if (paid) payables_[due].push_back({text, total});
}

void Generator::order(int day) {
    // Any vehicle written so far; day 0 always has one, and the client is that vehicle's owner.
    const long long vehicle = 1 + rng_.below((long long)vehicleOwner_.size());
    const long long client = vehicleOwner_[vehicle - 1];
    const int items = int(rng_.between(1, 19));
    struct Item {
        long long part;
        long long qty;
        std::string text;
        long long unit;
        const char* kind;
        bool stock;
    };
    std::vector<Item> lines;
    long long total = 0;
    for (int k = 0; k < items; ++k) {
        const double r = rng_.unit();
        Item it;
        it.stock = false;
        // Line kinds by share: 72% stock parts "P", 15% services "S", 3% typed "A", 3% outsourced
        // "X", 7% materials "K" at no charge.
        if (r < 0.72) {
            const Part& p = parts_[plainParts_[rng_.below((long long)plainParts_.size())]];
            // Whole-unit parts sell 1 to 4 units; fractional ones 0.500 to 5.000.
            it = {p.code, p.unit == 0 ? rng_.between(1, 4) * 1000 : rng_.between(500, 5000),
                  p.name, p.price,
                  "P",    p.stock};
        } else if (r < 0.87) {
            const Part& p = parts_[services_[rng_.below((long long)services_.size())]];
            it = {p.code, 1000, p.name, p.price, "S", false};
        } else if (r < 0.90) {
            it = {0, 1000, rng_.pick(kTyped), rng_.between(1000, 20000), "A", false};
        } else if (r < 0.93) {
            it = {0, 1000, rng_.pick(kOutsourced), rng_.between(5000, 80000), "X", false};
        } else {
            it = {0, rng_.between(1, 3) * 1000, rng_.pick(kMaterial), 0, "K", false};
        }
        // Material lines carry a zero unit price and are kept out of the total.
        if (std::string(it.kind) != "K") total += lineTotal(it.qty, it.unit);
        lines.push_back(std::move(it));
    }

    // Orders of the last ten days, and about three in a thousand others, stay open: no closing
    // date, no payment and no stock exit.
    const bool staysOpen = day >= days_ - 10 || rng_.chance(0.003);
    // Seven orders in ten close on their opening day, the rest 1 to 3 days later, never after the
    // last day.
    const int closeDay =
        std::min(days_ - 1, day + (rng_.chance(0.7) ? 0 : int(rng_.between(1, 3))));
    const double f = rng_.unit();
    // Shares of the payment form: cash 60%, booklet 8%, cheques 8%, post-dated cheque 6%, client
    // account 18%.
    const int form = f < 0.60 ? 0 : f < 0.68 ? 2 : f < 0.76 ? 3 : f < 0.82 ? 1 : 4;
    // Indexed by form; form 4 has no text and writes a null FormaPagto.
    static const char* const kForm[] = {"À VISTA", "CHEQUE-PRÉ", "PARCELADO CARNÊ",
                                        "PARCELADO CHEQUE"};
    // Opening time falls between 07:30 and 17:00, and closing adds 30 to 240 minutes, capped at
    // 18:30.
    const int openMinute = int(rng_.between(7 * 60 + 30, 17 * 60));

    // An order sold on the client's account is marked paid when its last
    // payment falls inside the ten years.
    std::vector<std::pair<int, long long>> accountPayments;
    int paidDay = closeDay;
    if (!staysOpen && form == 4) {
        // Two instalments two times in three, otherwise three, every 15 days from closing; the
        // last takes the remainder: 1000 in three gives 333, 333 and 334.
        const int m = rng_.chance(2.0 / 3.0) ? 2 : 3;
        long long left = total;
        for (int j = 1; j <= m; ++j) {
            const long long part = j == m ? left : total / m;
            left -= part;
            accountPayments.push_back({closeDay + 15 * j, part});
        }
        paidDay = accountPayments.back().first;
    }
    // paidDay is the closing day, or for account sales the last instalment's day; an order is paid
    // only when that day falls inside the period.
    const bool paid = !staysOpen && paidDay < days_;

    iOS_->i(client).i(vehicle).t(moment(day, openMinute));
    if (staysOpen)
        iOS_->null();
    else
        iOS_->t(moment(closeDay, std::min(18 * 60 + 30, openMinute + int(rng_.between(30, 240)))));
    // KM as text, a null Observacao, then Valor, EmAberto and Pago.
    iOS_->t(std::to_string(rng_.between(1000, 250000)))
        .null()
        .money(total)
        .i(staysOpen ? 1 : 0)
        .i(paid ? 1 : 0);
    if (paid)
        iOS_->t(date(paidDay));
    else
        iOS_->null();
    if (!staysOpen && form != 4)
        iOS_->t(kForm[form]);
    else
        iOS_->null();
    iOS_->t(rng_.pick(kComplaint)).t(rng_.pick(kMechanic));
    const long long code = iOS_->run();

    // accountPaid is used by close() for the Fiados row's Pago flag.
    Closing c{code, client, clientName_[client - 1], total, form, 0, form == 4 && paid, {}};
    for (const Item& it : lines) {
        iOSPecas_->i(code)
            .i(it.part)
            .d(double(it.qty) / 1000.0)
            .t(it.text)
            .money(it.unit)
            .t(it.kind)
            .run();
        // Only stock-controlled parts are queued for a stock exit at closing.
        if (it.stock) c.sold.push_back({it.part, it.qty});
    }
    if (staysOpen) return;
    // One cash sale in ten gets a 5% discount, booked as a separate cash exit.
    if (form == 0 && rng_.chance(0.1)) c.discount = total / 20;
    closings_[closeDay].push_back(std::move(c));
    // Instalments past the period are not queued, which matches the order being unpaid.
    for (const auto& [d, cents] : accountPayments)
        if (d < days_) payments_[d].push_back({client, cents});
}

void Generator::close(int day, const Closing& c) {
    const std::string order = code4(c.order);
    switch (c.form) {
        case 0:
            // Cash sales enter the cash book in full, with the discount as a separate exit.
            cash(day, "O.S. " + order, c.total, 0);
            if (c.discount > 0) cash(day, "DESCONTO DA O.S. " + order, 0, c.discount);
            break;
        case 1: {
            // One post-dated cheque for the full total, due in 30 days, with a receivable that
            // names the cheque's code.
            const int due = day + 30;
            const long long ch = cheque(day, c.order, c.total, due);
            receivable(day, "CHEQUE CÓD " + code4(ch) + "/" + order + "-00", c.total, due);
            break;
        }
        case 2:
        case 3: {
            // Three instalments 30 days apart, the last taking the rounding remainder; booklets
            // only write receivables, cheque sales write a cheque and its receivable for each.
            const int rows = 3;
            long long left = c.total;
            for (int j = 1; j <= rows; ++j) {
                const long long v = j == rows ? left : c.total / rows;
                left -= v;
                const int due = day + 30 * j;
                if (c.form == 2) {
                    receivable(day, "CARNÊ Nº " + order + "-" + two(j), v, due);
                } else {
                    const long long ch = cheque(day, c.order, v, due);
                    receivable(day, "CHEQUE CÓD " + code4(ch) + "/" + order + "-" + two(j), v, due);
                }
            }
            break;
        }
        case 4:
            // The Fiados row is due in 30 days; the account entry raises the client's balance, and
            // the queued instalments lower it later.
            iFiados_->i(c.order)
                .i(c.client)
                .t(date(day))
                .money(c.total)
                .t(date(day + 30))
                .i(c.accountPaid ? 1 : 0)
                .run();
            account(day, c.client, "ORDEM SERVIÇO Nº " + order, c.total, 0);
            break;
    }
    // Stock leaves only when the order closes; part codes match positions in parts_, as parts()
    // checks.
    for (const SoldLine& s : c.sold)
        stock(day, parts_[size_t(s.part - 1)], "VENDA O.S. " + order, -1, s.qtyMilli);
}

void Generator::book(Insert& ins, long long& saldo, int day, const std::string& text, long long in,
                     long long out) {
    // The balance is updated first, so the row stores the balance after this move: 10.00 less an
    // exit of 2.50 writes Saida 2.50 and Saldo 7.50.
    saldo += in - out;
    ins.t(date(day)).t(text);
    // A pure exit fills Saida; anything else, including a zero move, fills Entrada; CodOs stays
    // null.
    if (out > 0 && in == 0)
        ins.null().money(out);
    else
        ins.money(in).null();
    ins.money(saldo).null().run();
}

void Generator::cash(int day, const std::string& text, long long in, long long out) {
    book(*iCaixa_, caixaSaldo_, day, text, in, out);
}

void Generator::account(int day, long long client, const std::string& text, long long in,
                        long long out) {
    // operator[] starts a client's balance at zero on first use.
    long long& saldo = accountSaldo_[client];
    saldo += in - out;
    iContaFiado_->i(client).t(date(day)).t(text);
    if (out > 0 && in == 0)
        iContaFiado_->null().money(out);
    else
        iContaFiado_->money(in).null();
    iContaFiado_->money(saldo).run();
}

void Generator::receivable(int day, const std::string& text, long long cents, int dueDay) {
    // Settled on the due date when that falls inside the ten years (a few stay open).
    const bool paid = dueDay < days_ && rng_.chance(0.97);
    // The description is cut to its first 100 bytes.
    iReceber_->t(date(day)).t(text.substr(0, 100)).money(cents).t(date(dueDay)).i(paid ? 1 : 0);
    if (paid)
        iReceber_->t(date(dueDay));
    else
        iReceber_->null();
    iReceber_->null().run();
}

long long Generator::cheque(int day, long long order, long long cents, int dueDay) {
    iCheques_->i(order)
        .t(date(day))
        .t(rng_.pick(kBank))
        .t(std::to_string(rng_.between(10000, 99999)) + "-" + std::to_string(rng_.below(10)))
        .t(std::to_string(rng_.between(100000, 999999)))
        .money(cents)
        .t(date(dueDay))
        .i(dueDay < days_ ? -1 : 0)
        .null();
    // The cheque's row id is returned so the receivable text can name it.
    return iCheques_->run();
}

void Generator::quote(int day) {
    // Seven quotes in ten are for a registered client; the rest carry code 0 with a made-up name
    // and phone.
    const bool known = rng_.chance(0.7);
    const long long client = known ? 1 + rng_.below((long long)clientName_.size()) : 0;
    const int year = int(rng_.between(1990, 2024));
    const int items = int(rng_.between(1, 15));
    struct Item {
        long long part;
        long long qty;
        std::string text;
        long long unit;
        const char* kind;
    };
    std::vector<Item> lines;
    long long total = 0;
    // Quote lines: 70% parts, 25% services, 5% typed; quotes move no stock and no money.
    for (int k = 0; k < items; ++k) {
        const double r = rng_.unit();
        Item it;
        if (r < 0.7) {
            const Part& p = parts_[plainParts_[rng_.below((long long)plainParts_.size())]];
            it = {p.code, p.unit == 0 ? rng_.between(1, 4) * 1000 : rng_.between(500, 5000), p.name,
                  p.price, "P"};
        } else if (r < 0.95) {
            const Part& p = parts_[services_[rng_.below((long long)services_.size())]];
            it = {p.code, 1000, p.name, p.price, "S"};
        } else {
            it = {0, 1000, rng_.pick(kTyped), rng_.between(1000, 20000), "A"};
        }
        total += lineTotal(it.qty, it.unit);
        lines.push_back(std::move(it));
    }
    iOrcamento_->t(date(day))
        .t(rng_.pick(kModel))
        .t(std::to_string(year) + "/" + std::to_string(year + 1))
        .i(client)
        .t(known ? clientName_[client - 1] : personName())
        .t(known ? clientPhone_[client - 1]
                 : std::string("(19) 3") + std::to_string(rng_.between(1000000, 9999999)))
        .null()
        .money(total);
    const long long code = iOrcamento_->run();
    for (const Item& it : lines)
        iOrcaPecas_->i(code)
            .i(it.part)
            .d(double(it.qty) / 1000.0)
            .t(it.text)
            .money(it.unit)
            .t(it.kind)
            .run();
}

}  // namespace

// The name holds the scale and seed, so the same options always give the same file name.
QString workshopFileName(const GeneratorOptions& o) {
    // "-p": a file whose payments are linked (files kept from before are not).
    return QStringLiteral("workshop-s%1-seed%2-p.db").arg(o.scale).arg(o.seed);
}

GeneratorResult generateWorkshop(const QString& path, const GeneratorOptions& options) {
    GeneratorResult result;
    QElapsedTimer timer;
    timer.start();
    // An existing file is never reused or overwritten; the call fails and reports the path.
    if (QFileInfo::exists(path)) {
        result.error = QStringLiteral("file already exists: %1").arg(path);
        return result;
    }
    Database db(QStringLiteral("bench-generator"));
    if (!db.create(path)) {
        result.error = db.lastError();
        return result;
    }
    // The program's own schema: the operators table of a new file, then every
    // table, upgrade and index the main window creates at each start.
    CreateSenhaTable(db);
    CriarDB(db);
    // The administrator operator is added with minimal hash strength, so the file opens with a
    // known login.
    Operators::setHashStrength(Operators::HashStrength::Minimal);
    Operators::add(db, 1, QStringLiteral("ADMINISTRADOR"), QStringLiteral("1234"), true);

    sqlite3* raw = rawHandle(db);
    try {
        // All generated rows go in one transaction: any exception rolls back every row, and the
        // error is reported without stopping the caller.
        execRaw(raw, "BEGIN");
        Generator g(raw, options);
        result.rows = g.run();
        execRaw(raw, "COMMIT");
    } catch (const std::exception& e) {
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        result.error = QString::fromStdString(e.what());
        return result;
    }
    // seconds covers file creation, schema and generation; the linking step is timed on its own.
    result.seconds = timer.elapsed() / 1000.0;
    QElapsedTimer link;
    link.start();
    // Links the payment rows of the committed data; if this fails, the generated file remains but
    // the result is not ok.
    if (const PaymentLinks::Outcome linked = PaymentLinks::linkEarlierRows(db); !linked.ok) {
        result.error = QStringLiteral("linking the payments: ") + linked.error;
        return result;
    }
    result.linkSeconds = link.elapsed() / 1000.0;
    // ok is set only here, after both the generation and the linking have succeeded.
    result.ok = true;
    return result;
}

}  // namespace Bench
