#!/usr/bin/env bash
# Compares the output folders of two host runs of one script: the transcripts and every picture (the
# screenshots and the contact sheet), byte for byte. Names each difference and fails when there is one.
#   scripts/compare-host-runs.sh FIRST_OUT SECOND_OUT
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 FIRST_OUT SECOND_OUT" >&2
  exit 2
fi
first=$1
second=$2
differences=0
if ! cmp -s "$first/transcript.txt" "$second/transcript.txt"; then
  echo "The transcripts differ ($first/transcript.txt, $second/transcript.txt); the first lines apart:"
  diff "$first/transcript.txt" "$second/transcript.txt" | head -n 20 || true
  differences=$((differences + 1))
fi
pictures=$(for out in "$first" "$second"; do (cd "$out" && ls -- *.png 2>/dev/null) || true; done | sort -u)
for picture in $pictures; do
  if [ ! -f "$first/$picture" ] || [ ! -f "$second/$picture" ]; then
    echo "The picture $picture is in one run only ($first, $second)."
    differences=$((differences + 1))
  elif ! cmp -s "$first/$picture" "$second/$picture"; then
    echo "The picture $picture differs between $first and $second."
    differences=$((differences + 1))
  fi
done
if [ "$differences" -gt 0 ]; then
  echo "The two runs differ in $differences place(s)."
  exit 1
fi
echo "The two runs are alike: the transcript and $(echo "$pictures" | grep -c .) picture(s)."
