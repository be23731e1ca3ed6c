#!/usr/bin/env bash
# One worked example as the main job runs it: the runner, strict, on a copy
# of the default workbook file, from the project's root.  Then the outside
# tools check what it wrote: the PDF (qpdf --check; its text, which must
# show the chosen size and equal examples/expected/<name>.pdf.txt), the DXF
# (python3-ezdxf reads it strictly, its auditor finds no error and fixes
# nothing; the file equals examples/expected/<name>.dxf) and the workbook
# (python3-openpyxl finds the output sheets), and tests/examples/pdf_words.py
# checks where the PDF's words lie (inside their pages, none over another,
# no number as a "#" fill, the schedule's headings whole above its first
# row).  The sheets are laid out for Calibri: the run needs Carlito, its
# metric twin, in its place.  With "again", the session is
# played a second time on the workbook the first one saved, and must leave
# the same drawing.  With "long", the session types a client, a document
# number and a location longer than their title-block boxes: each prints on
# one line cut at its box's edge, so the PDF's text (not compared with the
# expected) holds their beginnings and nothing of their ends.
#   main_job.sh SOURCE_DIR BUILD_DIR NAME DESIGNATION "CHOSEN SIZE" [again|long]
set -euo pipefail
src=$1 build=$2 name=$3 designation=$4 size=$5 again=${6:-}
py=/usr/bin/python3
case "$(fc-match Calibri 2>/dev/null)" in
  *Carlito*) ;;
  *) echo "Calibri is not mapped to Carlito: run scripts/setup.sh"; exit 1 ;;
esac
need() { command -v "$1" >/dev/null || { echo "$1 is not installed: install the Debian package $2 (scripts/setup.sh)"; exit 1; }; }
need qpdf qpdf; need pdftotext poppler-utils; need "$py" python3
"$py" -c "import ezdxf" 2>/dev/null || { echo "python3-ezdxf is not installed (scripts/setup.sh)"; exit 1; }
"$py" -c "import openpyxl" 2>/dev/null || { echo "python3-openpyxl is not installed (scripts/setup.sh)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kbmainjob.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$build/kestrabel.xlsx" "$work/kestrabel.xlsx"
cd "$src"

script="examples/$name.kbs"
# The long entries: what each box shows, and an end that lies beyond it.
long_entries=(
  txtCliNam "Harlowe Process Ltd - Northern Refinery Expansions (Region Operations)" "Harlowe Process Ltd" "Operations)"
  txtDocNum "HP-2417-CAL-STR-0011-REV-B" "HP-2417-CAL-STR" "REV-B"
  txtLocGri "Grid lines A-B / 1-2, east pipe rack, unit 14 area C" "Grid lines A-B" "area C"
)
if [ "$again" = long ]; then
  script="$work/$name.kbs"
  cp "examples/$name.kbs" "$script"
  for ((i = 0; i < ${#long_entries[@]}; i += 4)); do
    box=${long_entries[i]} entry=${long_entries[i + 1]//\//\\/}
    grep -q "^type fmProInf\.$box " "$script" || { echo "examples/$name.kbs types nothing into $box"; exit 1; }
    sed -i "s/^type fmProInf\.$box .*/type fmProInf.$box \"$entry\"/" "$script"
  done
fi

play() {
  if ! "$build/kbrun" --strict --lib "$build/kestrabel64.so" "$work/kestrabel.xlsx" "$script" >"$work/transcript.txt" 2>&1; then
    cat "$work/transcript.txt"; echo "the session of $name did not play through"; exit 1
  fi
  grep -qF "  Chosen size: $size" "$work/transcript.txt" || { cat "$work/transcript.txt"; echo "no summary naming $size"; exit 1; }
}
play

pdf="$work/$designation.pdf" dxf="$work/$designation.dxf"
qpdf --check "$pdf" >/dev/null || { qpdf --check "$pdf"; echo "qpdf finds the PDF damaged"; exit 1; }
pdftotext -layout "$pdf" "$work/pdf.txt"
px=${size%% x *}; rest=${size#* x }; pz=${rest%% *}
grep -q "Px = $px mm" "$work/pdf.txt" && grep -q "Pz = $pz mm" "$work/pdf.txt" || { echo "the PDF does not show the chosen size $px x $pz"; exit 1; }
if [ "$again" = long ]; then
  for ((i = 0; i < ${#long_entries[@]}; i += 4)); do
    grep -qF "${long_entries[i + 2]}" "$work/pdf.txt" || { echo "the PDF does not show ${long_entries[i]}: ${long_entries[i + 2]}"; exit 1; }
    ! grep -qF "${long_entries[i + 3]}" "$work/pdf.txt" || { echo "the PDF's text holds \"${long_entries[i + 3]}\", cut off in ${long_entries[i]}"; exit 1; }
  done
else
  diff -u "$src/examples/expected/$name.pdf.txt" "$work/pdf.txt" >"$work/pdf.diff" || { head -40 "$work/pdf.diff"; echo "the PDF's text differs from the expected"; exit 1; }
fi
"$py" "$src/tests/examples/pdf_words.py" "$pdf" "$work/kestrabel.xlsx"
"$py" - "$dxf" <<'PY'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
if auditor.errors or auditor.fixes:
    for e in auditor.errors: print("error:", e.message)
    for f in auditor.fixes: print("fix:", f.message)
    sys.exit("the DXF audit found %d errors and %d fixes" % (len(auditor.errors), len(auditor.fixes)))
PY
cmp -s "$dxf" "$src/examples/expected/$name.dxf" || { echo "the DXF differs from examples/expected/$name.dxf"; exit 1; }
"$py" - "$work/kestrabel.xlsx" <<'PY'
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
missing = [n for n in ("Out_Ech", "Out_CB1", "Out_She", "Summary") if n not in wb.sheetnames]
if missing: sys.exit("the saved workbook lacks " + ", ".join(missing))
PY
if [ "$again" = again ]; then
  cp "$dxf" "$work/first.dxf"
  play
  cmp -s "$dxf" "$work/first.dxf" || { echo "the second run on the saved workbook drew another DXF"; exit 1; }
fi
echo "$name: PDF, DXF and workbook checked"
