#pragma once
// A synthetic workshop of ten years, written into a new data file made by the
// program's own schema code. The same seed and scale always give the same
// rows. At scale 1: 20,000 clients, 25,000 vehicles, 5,000 parts and services,
// 300 suppliers, 50,000 service orders with about 500,000 items, 5,000 entry
// notes, about 350,000 stock rows, 45,000 rows in each of the three books,
// 40,000 receivables, 15,000 cheques, 30,000 credit-account rows and 10,000
// quotes.
//
// The rows are those the program itself writes: the closing's description
// texts, running balances chained in the order the rows were added (and in
// date order, so re-chaining a book changes nothing), stock rows carrying the
// part's stock after each movement, paid flags and dates that agree with each
// other.
#include <QString>
#include <map>
#include <string>

namespace Bench {

struct GeneratorOptions {
    double scale = 1.0;
    unsigned long long seed = 1;
};

struct GeneratorResult {
    bool ok = false;
    QString error;
    std::map<std::string, long long> rows;  // table -> rows written
    double seconds = 0;
    // The rows are written as the version before payments had codes wrote
    // them; the program links them once at its next start: the time of that.
    double linkSeconds = 0;
};

// Creates `path` (which must not exist) and fills it in one transaction.
GeneratorResult generateWorkshop(const QString& path, const GeneratorOptions& options);

// The file name the benchmarks use for a seed and scale ("workshop-s1-seed1-p.db").
QString workshopFileName(const GeneratorOptions& options);

}  // namespace Bench
