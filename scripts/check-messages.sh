#!/bin/sh
# The message catalogue against the sources (a CTest test; run it from anywhere
# as `sh scripts/check-messages.sh [SOURCE_DIR]`):
#  1. every text marked with tr() or N_() under src/ has its English
#     translation in po/en.po: each one missing is named with its place;
#  2. no Japanese string literal under src/ is left unmarked, so a message
#     added without the marker is caught; KEEP_() marks the few Japanese texts
#     that belong to a file format and are never translated.
set -eu
cd "${1:-$(dirname "$0")/..}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$tmp/files"
extract() {
    out=$1
    shift
    xgettext --language=C++ --from-code=UTF-8 --no-wrap --files-from="$tmp/files" --output="$tmp/$out" "$@"
}
extract marked.pot --keyword=tr --keyword=N_
extract kept.pot --keyword=KEEP_
# Every literal, the empty ones too, which xgettext warns about.
extract all.pot --extract-all 2>/dev/null
failed=0

# The marked texts with po/en.po's translations filled in: those left without
# one are named with their places.
msgmerge --quiet --no-fuzzy-matching --no-wrap --output-file="$tmp/merged.po" po/en.po "$tmp/marked.pot"
msgattrib --untranslated --no-obsolete --no-wrap --output-file="$tmp/missing.po" "$tmp/merged.po"
sed '1,/^$/d' "$tmp/missing.po" 2>/dev/null >"$tmp/missing" || true
if grep -q '^msgid' "$tmp/missing"; then
    echo "Texts marked for translation that po/en.po does not translate:"
    grep -E '^(#:|msgid)' "$tmp/missing"
    failed=1
fi

# The literals of all.pot found neither among the marked nor the kept texts.
msgcat --use-first --output-file="$tmp/known.pot" "$tmp/marked.pot" "$tmp/kept.pot"
# (msgcomm warns about the carriage returns of the system file's lines.)
msgcomm --less-than=2 --no-wrap --output-file="$tmp/unmarked.pot" "$tmp/all.pot" "$tmp/known.pot" 2>/dev/null
if [ -s "$tmp/unmarked.pot" ] &&
    msggrep --no-wrap --msgid --extended-regexp --regexp='[ぁ-んァ-ン一-龯ｦ-ﾟ、。「」（）～×]' "$tmp/unmarked.pot" \
        >"$tmp/japanese.pot" && grep -q '^msgid "..*' "$tmp/japanese.pot"; then
    echo "Japanese texts in src/ without tr(), N_() or KEEP_():"
    sed '1,/^$/d' "$tmp/japanese.pot" | grep -E '^(#:|msgid)'
    failed=1
fi
[ "$failed" -eq 0 ] && echo "message catalogue: every marked text translated, no unmarked Japanese text"
exit "$failed"
