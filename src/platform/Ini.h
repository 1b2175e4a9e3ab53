#pragma once
// Profile-file semantics for config.ini: sections and names are
// case-insensitive, an absent key reads "", a read is cut at 254 characters,
// a write keeps every other line of the file, an empty value is written as
// "key=". The file is read and written as UTF-8 text.
#include <QString>

namespace Ini {

QString read(const QString& file, const QString& section, const QString& key);
// Writes the key, creating the file and section when needed. False when the
// file cannot be written (read-only folder, ...).
bool write(const QString& file, const QString& section, const QString& key,
           const QString& value);

}  // namespace Ini
