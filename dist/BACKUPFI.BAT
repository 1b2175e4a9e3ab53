#!/bin/sh
# Backup of the pictures of the dados folder (backgrounds, splash and logo),
# archived into the backup folder as figuras-<date>-<time>.tar.gz.
#
# The program starts it as:  BACKUPFI.BAT <program folder>

# Folder that receives the archives; empty means the "backup" folder inside
# the program folder.
BACKUP_DIR=""

set -eu
PROGRAM_DIR="${1:-$(cd "$(dirname "$0")" && pwd)}"
[ -n "$BACKUP_DIR" ] || BACKUP_DIR="$PROGRAM_DIR/backup"

FILES=""
for f in bg800.bmp bg1024.bmp bg1280.bmp bg_senha.bmp splash.bmp logo.bmp; do
  if [ -f "$PROGRAM_DIR/dados/$f" ]; then FILES="$FILES dados/$f"; fi
done
if [ -z "$FILES" ]; then
  echo "Nenhuma figura encontrada em $PROGRAM_DIR/dados" >&2
  exit 1
fi
mkdir -p "$BACKUP_DIR"

ARCHIVE="$BACKUP_DIR/figuras-$(date +%Y%m%d-%H%M%S).tar.gz"
# The names are fixed above and hold no blanks.
# shellcheck disable=SC2086
tar -czf "$ARCHIVE.part" -C "$PROGRAM_DIR" $FILES
mv -f "$ARCHIVE.part" "$ARCHIVE"
echo "Backup das figuras gravado em $ARCHIVE"
