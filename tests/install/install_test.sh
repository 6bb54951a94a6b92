#!/usr/bin/env bash
# The installed program as a user gets it: `make install` into a staging DESTDIR, the desktop
# entry, the manual page, the bash completion and the Debian package.
#
#   install_test.sh BUILD_DIR SOURCE_DIR STEP
#
# STEP is one of files, desktop-entry, manual-page, completion, package. Prints what it checks;
# exits 1 on the first failure with the reason.
set -uo pipefail

build=$1 source=$2 step=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/wt-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
root="$work/root"

fail() { echo "FAILED: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (scripts/install-deps.sh installs it)"; }

install_tree() {
  DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
}

# Width and height of a PNG file from its header.
png_size() {
  local hex
  hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

man_text() { MANWIDTH=100 man --warnings -l "$1" 2>"$work/man.err"; }

case "$step" in
files)
  install_tree
  for f in usr/bin/wendtext usr/share/applications/wendtext.desktop usr/share/man/man1/wendtext.1 \
    usr/share/bash-completion/completions/wendtext; do
    [ -f "$root/$f" ] || fail "$f was not installed"
  done
  [ -x "$root/usr/bin/wendtext" ] || fail "the program is not executable"
  for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/wendtext.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
  done
  version=$("$root/usr/bin/wendtext" --version) || fail "the installed program does not run"
  [ "$version" = "wendtext $("$build/wendtext" --version | awk '{print $2}')" ] || fail "version: $version"
  echo "installed $(cd "$root" && find . -type f | wc -l) files"
  ;;

desktop-entry)
  need desktop-file-validate
  install_tree
  entry="$root/usr/share/applications/wendtext.desktop"
  desktop-file-validate "$entry" || fail "desktop-file-validate"
  grep -qx 'Exec=wendtext' "$entry" || fail "the entry does not open the window"
  grep -qx 'Icon=wendtext' "$entry" || fail "the entry does not name the icon"
  grep -qx 'Categories=Utility;TextTools;' "$entry" || fail "categories"
  echo "desktop entry valid"
  ;;

manual-page)
  need man
  install_tree
  page="$root/usr/share/man/man1/wendtext.1"
  text=$(man_text "$page") || fail "man -l failed: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "man -l warns: $(cat "$work/man.err")"
  grep -q '@' "$page" && fail "an unreplaced placeholder: $(grep -n '@' "$page")"
  for heading in NAME SYNOPSIS DESCRIPTION "THE WINDOW" CONVERT SKIN-INFO SKIN-PAINT "SCRIPTED RUNS" \
    ENVIRONMENT FILES "EXIT STATUS"; do
    grep -qx "$heading" <<<"$text" || fail "no section $heading"
  done
  # Every option of `wendtext convert --help`, every command of `wendtext --help` and every
  # command of the script language is described.
  for option in $("$build/wendtext" convert --help | grep -o -- '--\?-[a-z][a-z0-9-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "convert option $option is not in the manual page"
  done
  for command in $("$build/wendtext" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF && !/Commands:/ {print $1}'); do
    grep -q "wendtext $command" <<<"$text" || fail "command $command is not in the manual page"
  done
  for word in click dblclick rightclick move screen-click screen-dblclick screen-move key type drop wait \
    snapshot snapshot-screen expect-text expect-enabled expect-checked close WENDTEXT_CODEPAGE XDG_CONFIG_HOME \
    config.ini; do
    grep -qw -- "$word" <<<"$text" || fail "$word is not in the manual page"
  done
  echo "manual page renders, $(wc -l <<<"$text") lines"
  ;;

completion)
  [ -f /usr/share/bash-completion/bash_completion ] || fail "bash-completion is missing"
  install_tree
  complete_line() {  # prints the candidates bash offers for the words given, the last one being typed
    bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$1"
      shift
      COMP_WORDS=("$@")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE="${COMP_WORDS[*]}"
      COMP_POINT=${#COMP_LINE}
      _wendtext wendtext "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ "$root/usr/share/bash-completion/completions/wendtext" "$@"
  }
  check() {
    local want=$1
    shift
    got=$(complete_line "$@")
    [ "$got" = "$want" ] || fail "completing '$*': got '$got', want '$want'"
  }
  check "convert " wendtext conv
  check "skin-info skin-paint " wendtext skin-
  check "ansi utf8 " wendtext convert --to ""
  check "--detect-utf8 --dry-run " wendtext convert --d
  check "--keep-date " wendtext convert --bak --k
  check "--state " wendtext skin-paint --st
  check "--screen --script " wendtext --headless --s
  echo "completion offers commands, options and values"
  ;;

package)
  need dpkg-deb
  need dpkg-shlibdeps
  package=$(DEB_COMPRESS=none "$source/scripts/make-deb.sh" "$build" "$work" | tail -n1) || fail "make-deb.sh"
  [ -f "$package" ] || fail "no package at '$package'"
  case "$(basename "$package")" in wendtext_*_"$(dpkg --print-architecture)".deb) ;; *) fail "name $package" ;; esac
  info=$(dpkg-deb -f "$package" Package Version Depends)
  grep -q '^Package: wendtext$' <<<"$info" || fail "package name: $info"
  depends=$(dpkg-deb -f "$package" Depends)
  for dep in libc6 libstdc++6 fonts-wine libx11-6 libfreetype6 libicu; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
  done
  contents=$(dpkg-deb -c "$package")
  for f in ./usr/bin/wendtext ./usr/share/applications/wendtext.desktop ./usr/share/man/man1/wendtext.1.gz \
    ./usr/share/bash-completion/completions/wendtext ./usr/share/icons/hicolor/16x16/apps/wendtext.png \
    ./usr/share/icons/hicolor/256x256/apps/wendtext.png; do
    grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
  done
  grep -q 'root/root' <<<"$contents" || fail "files are not owned by root"
  echo "package $(basename "$package"): $(wc -l <<<"$contents") entries; Depends: $depends"
  ;;

*)
  fail "unknown step $step"
  ;;
esac
