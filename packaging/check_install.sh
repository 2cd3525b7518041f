#!/usr/bin/env bash
# check_install.sh BUILD_DIR PACKAGING_DIR: installs the build into a temporary prefix and
# checks what a desktop needs of it. Prints each fault; exits 1 when there was one.
set -uo pipefail
build=$1
packaging=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/quib-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
faults=0
fault() { echo "install: $*" >&2; faults=$((faults + 1)); }

cmake --install "$build" --prefix "$prefix" > /dev/null || fault "cmake --install failed"
for f in bin/quib bin/quib-cli share/applications/quib.desktop share/mime/packages/quib.xml \
         share/icons/hicolor/48x48/apps/quib.png share/icons/hicolor/256x256/apps/quib.png \
         share/quib/icons/16/tx005.png share/quib/db-defaults; do
    [ -e "$prefix/$f" ] || fault "missing $f"
done
[ -e "$prefix/share/quib/icons/icons.stamp" ] && fault "build stamp installed"

if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$prefix/share/applications/quib.desktop" || fault "desktop entry invalid"
else
    fault "desktop-file-validate is missing"
fi
if command -v update-mime-database > /dev/null; then
    update-mime-database "$prefix/share/mime" 2> /dev/null || fault "update-mime-database failed"
    grep -q '\*\.quib' "$prefix/share/mime/globs2" 2> /dev/null || fault "*.quib not in globs2"
fi

# The installed program finds its data folder beside its own and answers without a display.
version=$(env -u DISPLAY QT_QPA_PLATFORM= "$prefix/bin/quib" --version 2>&1)
[[ "$version" =~ ^quib\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fault "quib --version printed: $version"
help=$(env -u DISPLAY QT_QPA_PLATFORM= "$prefix/bin/quib" --help 2>&1)
[[ "$help" == *"Usage:"*"store"* ]] || fault "quib --help printed: $help"
[ $faults -eq 0 ]
