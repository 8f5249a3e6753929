#!/bin/bash
# Makes data/Languages/zh-Hant.xml from zh-CN.xml: OpenCC's phrase-level Taiwan profile
# (s2twp, Debian package opencc), then the hand corrections listed in
# scripts/zh-Hant-corrections.txt, applied in order as literal replacements. Run it again
# whenever zh-CN.xml changes; the keys and the layout of the two files stay the same.
#   bash scripts/make-zh-hant.sh [source] [target]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source_file=${1:-$root/data/Languages/zh-CN.xml}
target_file=${2:-$root/data/Languages/zh-Hant.xml}
corrections=$root/scripts/zh-Hant-corrections.txt
if ! command -v opencc >/dev/null; then
    echo "make-zh-hant: opencc is missing (apt-get install opencc)" >&2
    exit 1
fi
text=$(opencc -c s2twp.json -i "$source_file")
while IFS=$'\t' read -r from to; do
    [[ -z $from || $from == \#* ]] && continue
    text=${text//"$from"/"$to"}
done < "$corrections"
printf '%s\n' "$text" > "$target_file.new"
mv "$target_file.new" "$target_file"
