#pragma once
// The tables the payments' rows are written to, as the payments need them,
// and the order lines a closing counts by their codes.
// A data file of an earlier version, or one changed by another program, may
// hold one of them as a view, without a column, rebuilt without its key, or
// as a table of the same name made for something else; every write of a payment would then fail
// with SQLite's own words. The start-up checks before it links the payments'
// rows, and the windows that move a payment's money check before they act,
// so the operator reads which table is in the way and what to do.
#include <QString>

class Database;

namespace PaymentTables {

// Why the data file cannot hold the payments' rows, in the operator's words:
// the first of those tables that is missing, is not a table, lacks a column
// the payments write (named with its column) or whose Codigo is not its
// INTEGER PRIMARY KEY (two rows could share a code), and what to do. Empty
// when every one is fit, and when the file cannot be read (the action then
// says its own failure).
QString unfit(Database& db);

}  // namespace PaymentTables
