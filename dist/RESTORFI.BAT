#!/bin/sh
# Restore of the pictures: the newest figuras-*.tar.gz of the backup folder is
# extracted back into the program folder.
#
# The program starts it as:  RESTORFI.BAT <program folder>

# Folder that holds the archives; empty means the "backup" folder inside the
# program folder.
BACKUP_DIR=""

set -eu
PROGRAM_DIR="${1:-$(cd "$(dirname "$0")" && pwd)}"
[ -n "$BACKUP_DIR" ] || BACKUP_DIR="$PROGRAM_DIR/backup"

ARCHIVE=$(ls -1 "$BACKUP_DIR"/figuras-*.tar.gz 2>/dev/null | sort | tail -n 1 || true)
if [ -z "$ARCHIVE" ]; then
  echo "Nenhum backup de figuras encontrado em $BACKUP_DIR" >&2
  exit 1
fi
tar -xzf "$ARCHIVE" -C "$PROGRAM_DIR"
echo "Figuras restauradas de $ARCHIVE"
