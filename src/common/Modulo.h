#pragma once
// Program-wide values and the opening modes through which one window tells the
// next why it is opened.
//
// Every window reads these values at the moment it acts (load, pick, save,
// print), never a copy taken earlier: a value set by the last opener is the one
// in force.
#include <QString>
#include <QtGlobal>

#include "platform/Database.h"

// ---- Application ------------------------------------------------------------
inline const QString AppTitle = QStringLiteral("Velutra - Trevalis");
inline constexpr int AppVersionMajor = 2;
inline constexpr int AppVersionMinor = 1;
inline constexpr int AppVersionRevision = 34;
inline const QString AppVersion = QStringLiteral("2.1.34");  // major.minor.revision

// ---- Open databases ---------------------------------------------------------
// The program's data file. The object exists from the first call (a Qt SQL
// connection needs the application object, so it cannot be a plain global);
// the start-up opens or creates the file at ArquivoDados in it. Never closed by
// the program while it runs.
Database& BancoDados();

// The postal-code file (table CEPS), read only; nullptr while the postal-code
// lookup is off.
Database* BancoCEP();
// Opens the postal-code file read only and makes it BancoCEP; on failure
// BancoCEP stays (or becomes) nullptr and the result says why (the reason is in
// postalCodeDatabaseError()).
Database::OpenResult openBancoCEP(const QString& path);
QString postalCodeDatabaseError();
// Closes the postal-code file; BancoCEP becomes nullptr.
void closeBancoCEP();

// ---- Program-wide values ----------------------------------------------------
inline QString NomeEmpresa;             // workshop name ([Config] Nome); title of the boxes
inline qint16 ModoAbertura = 0;         // opening mode of the window opened next
inline qint32 CodRegistro = 0;          // record that window must show
inline bool AutoCompleteAtivo = false;  // drop-down auto-completion ([Config] AutoComplete)
inline qint16 CodOperador = 0;          // Senha.Codigo of the logged-in operator
inline QString ArquivoConfig;           // <program folder>/config.ini
inline QString ArquivoDados;            // [Config] FileDB
inline QString ArquivoCEP;              // [Config] FileCEP
inline QString ArquivoLogo;             // <program folder>/dados/logo.bmp
inline QString ArquivoFundo;            // background picture, relative to the program folder

// Back to the values of a fresh start: modes and codes 0, texts empty, both
// databases closed (BancoDados() stays the same object). For tests.
void resetProgramValues();

// Message and input boxes shown without a title carry the workshop name (the
// application title while no name is known yet). Installed by main(), by the
// first BancoDados() and by resetProgramValues(); calling it again is harmless.
void installDefaultDialogTitle();

// ---- Lists of remembered drop-down texts (Combos.Codigo) --------------------
inline constexpr qint16 ListaMarcaModelo = 1;
inline constexpr qint16 ListaBancos = 2;
inline constexpr qint16 ListaDescricaoItens = 3;
inline constexpr qint16 ListaDescricaoContas = 4;
inline constexpr qint16 ListaMecanicos = 5;

// ---- Opening modes (values of ModoAbertura) ----------------------------------
// Some values mean different things to different windows; each window acts only
// on the names that concern it. 15 and 20 are not used.
inline constexpr qint16 ModoNormal = 0;
inline constexpr qint16 ModoBuscaClienteVeiculo = 1;
inline constexpr qint16 ModoNovoClienteVeiculo = 2;
inline constexpr qint16 ModoBuscaVeiculoOS = 3;
inline constexpr qint16 ModoNovoVeiculoOS = 4;
inline constexpr qint16 ModoBuscaPecaOS = 5;
inline constexpr qint16 ModoNovaPecaOS = 6;
inline constexpr qint16 ModoBuscaOSAltera = 7;
inline constexpr qint16 ModoNovaOSAltera = 8;
inline constexpr qint16 ModoFechaOS = 9;
inline constexpr qint16 ModoVerOS = 10;
inline constexpr qint16 ModoClientesPendentes = 11;
inline constexpr qint16 ModoBuscaClienteOrca = 12;
inline constexpr qint16 ModoNovoClienteOrca = 13;
inline constexpr qint16 ModoBuscaOrcamento = 14;
inline constexpr qint16 ModoBuscaFornecedorEntrada = 16;
inline constexpr qint16 ModoNovoFornecedorEntrada = 17;
inline constexpr qint16 ModoBuscaPecaEntrada = 18;
inline constexpr qint16 ModoNovaPecaEntrada = 19;    // parts register
inline constexpr qint16 ModoBuscaClienteConta = 19;  // client register
inline constexpr qint16 ModoRelaNotasFornecedor = 21;
inline constexpr qint16 ModoRelaEstoqueGeral = 22;
inline constexpr qint16 ModoEstoquePeca = 23;  // stock window, and its part lookup
inline constexpr qint16 ModoPagtoCheque = 24;
inline constexpr qint16 ModoPagtoCarne = 25;
inline constexpr qint16 ModoRelaOS = 26;
inline constexpr qint16 ModoRelaContas = 27;
inline constexpr qint16 ModoRelaDevedores = 28;
inline constexpr qint16 ModoRelaCheques = 29;
inline constexpr qint16 ModoRelaLivroCaixa = 30;       // cash book window
inline constexpr qint16 ModoRelaVisitasClientes = 30;  // report window
inline constexpr qint16 ModoRelaVisitasVeiculos = 31;
inline constexpr qint16 ModoRelaCompras = 32;
inline constexpr qint16 ModoRelaAniversariantes = 33;
inline constexpr qint16 ModoConsultaNotasFornecedor = 34;
inline constexpr qint16 ModoRelaLivroOrigem = 35;
inline constexpr qint16 ModoPagtoPersonalizado = 36;
inline constexpr qint16 ModoRelaPecas = 37;
inline constexpr qint16 ModoRelaPecasVendidas = 38;  // report window
inline constexpr qint16 ModoBuscaClienteFast = 38;   // client register
inline constexpr qint16 ModoBuscaClientePagto = 39;
inline constexpr qint16 ModoBuscaOSNota = 40;
