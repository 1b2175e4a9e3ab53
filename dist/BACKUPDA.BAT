#!/bin/sh
# Backup of the database: a consistent copy of the data file, taken with
# SQLite's online backup, and config.ini, archived together into the backup
# folder as dados-<date>-<time>.tar.gz.
#
# The program starts it as:  BACKUPDA.BAT <program folder> <data file>

# Folder that receives the archives; empty means the "backup" folder inside
# the program folder.
BACKUP_DIR=""

set -eu
PROGRAM_DIR="${1:-$(cd "$(dirname "$0")" && pwd)}"
DATA_FILE="${2:-$PROGRAM_DIR/dados/dados.db}"
[ -n "$BACKUP_DIR" ] || BACKUP_DIR="$PROGRAM_DIR/backup"

if [ ! -f "$DATA_FILE" ]; then
  echo "Arquivo de dados não encontrado: $DATA_FILE" >&2
  exit 1
fi
mkdir -p "$BACKUP_DIR"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A copy taken while the program may be writing stays consistent.
sqlite3 -bail "$DATA_FILE" ".backup '$WORK/dados.db'"
if [ -f "$PROGRAM_DIR/config.ini" ]; then
  cp "$PROGRAM_DIR/config.ini" "$WORK/config.ini"
fi

ARCHIVE="$BACKUP_DIR/dados-$(date +%Y%m%d-%H%M%S).tar.gz"
# Written under another name first, so a restore never takes a half-written
# archive for the newest one.
tar -czf "$ARCHIVE.part" -C "$WORK" .
mv -f "$ARCHIVE.part" "$ARCHIVE"
echo "Backup do banco de dados gravado em $ARCHIVE"
