#pragma once
// The rules of the parts and services register that are not about widgets:
// the field checks, saving a part with its first stock row, altering, deleting
// (refused while orders, quotes or entry notes still name the part), reading a
// part with its current stock, and the statements of the searches.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "platform/TextTable.h"

class Database;

namespace Parts {

// The units of measure in the order of Pecas.UM (0 UNIDADE ... 4 PACOTE).
QStringList unidades();

// A part as the register's fields hold it: texts as typed.
struct Peca {
    QString nome;
    QString marcaModelo;
    bool servico = false;  // "S" when true, "P" otherwise
    int unidade = 0;       // position in unidades()
    QString custo;         // "1.234,56"
    QString venda;
    bool controlaEstoque = true;  // the stock switch "Sim"
    QString estoqueMinimo;        // read only with the switch on
    QString estoqueAtual;         // read only at an insertion with the switch on
    QString codExterno;
    QString icms;
    QString classFiscal;
};

// The field a check refused, for the window to focus.
enum class Campo {
    Nenhum,
    Nome,
    Marca,
    Custo,
    Venda,
    EstoqueMinimo,
    EstoqueAtual,
    CodExterno,
    ICMS,
    ClassFiscal
};
struct Recusa {
    Campo campo = Campo::Nenhum;
    QString mensagem;
    bool ok() const { return campo == Campo::Nenhum; }
};

// Longest texts the fields take.
inline constexpr int NomeMax = 50;      // typed
inline constexpr int NomeColuna = 200;  // stored
inline constexpr int MarcaMax = 200;
inline constexpr int CodExternoMax = 20;
inline constexpr int ClassFiscalMax = 13;
inline constexpr int ValorMax = 10;  // the value and quantity fields

// The checks of a save, in the register's order; the first that fails is
// returned. `inclusao` adds the check of the opening stock.
Recusa ConfereCampos(const Peca& p, bool inclusao);

// Adds the part and its first stock row ("ENTRADA INICIAL" with the opening
// stock, 0 without stock control) in one transaction. The caller has run
// ConfereCampos. Returns the new Codigo, or -1 with nothing written.
qint64 IncluiPeca(Database& db, const Peca& p, const QDate& hoje = QDate::currentDate());

enum class Resultado { Ok, NaoLocalizado, EmUso, Falhou };

bool ExistePeca(Database& db, qint64 codigo);

// Rewrites the part's columns; its stock rows are not touched and the opening
// stock is not read. With the switch off the minimum stock becomes Null.
Resultado AlteraPeca(Database& db, qint64 codigo, const Peca& p);

// Where the part is still named: order items (OSPecas), quote items
// (OrcaPecas), entry-note items (NotasPecas).
struct Uso {
    bool ordens = false;
    bool orcamentos = false;
    bool notas = false;
    bool emUso() const { return ordens || orcamentos || notas; }
};
Uso UsoDaPeca(Database& db, qint64 codigo);
// The refusal of a deletion, naming the documents that use the part.
QString MensagemPecaEmUso(const Uso& uso);

// Deletes the part and its whole stock ledger in one transaction; EmUso (with
// nothing deleted) while documents still name it.
Resultado ExcluiPeca(Database& db, qint64 codigo);

// A stored part as the register's fields show it.
struct PecaGravada {
    qint64 codigo = 0;
    Peca campos;       // custo/venda "###,##0.00", quantities by the part's unit
    double saldo = 0;  // current stock (newest ledger row; 0 without rows)
};
std::optional<PecaGravada> LePeca(Database& db, qint64 codigo);

// ---- list and searches ----
// Search choices of the register, by position.
inline constexpr int PesquisaCodigo = 0;
inline constexpr int PesquisaNome = 1;
inline constexpr int PesquisaCodExterno = 2;

struct Consulta {
    QString sql;
    QVariantList valores;
};
// The statement of a search. nullopt when the text does not suit the field (a
// code that is not a whole number): the window says "Tipo de Dados Inválido
// para Pesquisa". Text searches find the text anywhere, case and accents
// ignored; "%" and "_" typed match themselves.
std::optional<Consulta> SqlPesquisa(int posicao, const QString& texto);
// Every part: parts before services, each by name, then by make/model.
Consulta SqlTodos();

// The nine list cells of each part the statement finds, in its order; false
// in *ok when the statement failed.
TextTable Linhas(Database& db, const Consulta& consulta, bool* ok = nullptr);

}  // namespace Parts
