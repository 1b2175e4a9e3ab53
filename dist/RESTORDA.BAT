#!/bin/sh
# Restore of the database: the newest dados-*.tar.gz of the backup folder
# replaces the data file and config.ini. The program ends right after starting
# it; the script waits until that process is gone before touching the file.
#
# The program starts it as:  RESTORDA.BAT <program folder> <data file> [pid]

# Folder that holds the archives; empty means the "backup" folder inside the
# program folder.
BACKUP_DIR=""

set -eu
PROGRAM_DIR="${1:-$(cd "$(dirname "$0")" && pwd)}"
DATA_FILE="${2:-$PROGRAM_DIR/dados/dados.db}"
PROGRAM_PID="${3:-}"
[ -n "$BACKUP_DIR" ] || BACKUP_DIR="$PROGRAM_DIR/backup"

if [ -n "$PROGRAM_PID" ]; then
  waited=0
  while kill -0 "$PROGRAM_PID" 2>/dev/null; do
    if [ "$waited" -ge 120 ]; then
      echo "O programa ainda está aberto; nada foi restaurado." >&2
      exit 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
fi

# The archive names carry the date and time, so the last in order is the newest.
ARCHIVE=$(ls -1 "$BACKUP_DIR"/dados-*.tar.gz 2>/dev/null | sort | tail -n 1 || true)
if [ -z "$ARCHIVE" ]; then
  echo "Nenhum backup do banco de dados encontrado em $BACKUP_DIR" >&2
  exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
tar -xzf "$ARCHIVE" -C "$WORK"
if [ ! -f "$WORK/dados.db" ]; then
  echo "O arquivo $ARCHIVE não contém o banco de dados" >&2
  exit 1
fi

mkdir -p "$(dirname "$DATA_FILE")"
# Copied beside the data file, then renamed over it in one step.
cp "$WORK/dados.db" "$DATA_FILE.restaurando"
rm -f "$DATA_FILE-journal"
mv -f "$DATA_FILE.restaurando" "$DATA_FILE"
if [ -f "$WORK/config.ini" ]; then
  cp "$WORK/config.ini" "$PROGRAM_DIR/config.ini.restaurando"
  mv -f "$PROGRAM_DIR/config.ini.restaurando" "$PROGRAM_DIR/config.ini"
fi
echo "Banco de dados restaurado de $ARCHIVE"
