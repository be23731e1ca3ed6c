#!/usr/bin/env bash
# Installs what the build and the tests need, by Debian package name.
# Installs nothing when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake g++-multilib   # both deliverables
  googletest libbenchmark-dev          # tests and benchmarks
  qemu-user                            # runs the 32-bit test suite
  binutils                             # nm, for the export-table check
  pkg-config libzip-dev libpugixml-dev  # workbook files: .xlsx read
  libxlsxwriter-dev libfreexl-dev       # .xlsx write, legacy .xls read
  python3 python3-openpyxl python3-pil  # independent reader of what we write (pictures need Pillow)
  libcairo2-dev libpango1.0-dev libstb-dev fonts-dejavu-core  # the PDF renderer
  fonts-crosextra-carlito               # Calibri's widths: the sheets are laid out for Calibri
  qpdf poppler-utils                    # independent checks of the PDFs we write
  python3-ezdxf librecad                # DXF drawings: a strict reader and a CAD program printing to PDF
  locales                               # a comma-decimal locale for the number-text checks
  coreutils libc-bin                    # timeout (tests); locale and localedef (below)
  clang libclang-rt-dev                 # scripts/fuzz.sh: libFuzzer and the sanitizer runtimes
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The comma-decimal locale the DXF number-text tests switch to.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "generating the de_DE.UTF-8 locale"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
