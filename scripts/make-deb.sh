#!/usr/bin/env bash
# Builds the Debian package of the program from a build folder:
#
#   scripts/make-deb.sh BUILD_DIR [OUT_DIR]
#
# installs the build under /usr into a staging folder, compresses the manual page, takes the
# shared libraries the program needs from dpkg-shlibdeps, adds the interface font (fonts-wine),
# and writes OUT_DIR/wendtext_VERSION_ARCH.deb (OUT_DIR defaults to BUILD_DIR). The path of the
# package is the last line printed. DEB_COMPRESS (default xz) is handed to dpkg-deb -Z.
set -euo pipefail

build=${1:?usage: make-deb.sh BUILD_DIR [OUT_DIR]}
out=${2:-$build}
version=$("$build/wendtext" --version | awk '{print $2}')
arch=$(dpkg --print-architecture)
stage="$build/deb-staging"
root="$stage/debian/wendtext"  # where dpkg-shlibdeps expects the package's files

rm -rf "$stage"
mkdir -p "$root/DEBIAN" "$out"
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null
gzip -9n "$root/usr/share/man/man1/wendtext.1"
chmod -R u=rwX,go=rX "$root"

# dpkg-shlibdeps reads the package's name from a debian/control beside it. Its notes about
# libraries linked without a symbol used (ICU's data library) are left out.
printf 'Source: wendtext\n\nPackage: wendtext\nArchitecture: any\n' >"$stage/debian/control"
libs=$(cd "$stage" && dpkg-shlibdeps --warnings=1 -O -e debian/wendtext/usr/bin/wendtext 2>shlibdeps.log |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$libs" ] || { cat "$stage/shlibdeps.log" >&2; echo "make-deb.sh: dpkg-shlibdeps found no libraries" >&2; exit 1; }

cat >"$root/DEBIAN/control" <<CONTROL
Package: wendtext
Version: $version
Architecture: $arch
Maintainer: Wendtext developers <wendtext@localhost>
Installed-Size: $(du -sk "$root/usr" | cut -f1)
Depends: $libs, fonts-wine
Recommends: fonts-dejavu-core
Section: utils
Priority: optional
Description: re-encode text files in place between the ANSI code page and UTF-8
 Wendtext converts one file, a whole folder tree filtered by extension, or files
 and folders dropped onto its window between the system's legacy code page
 ("ANSI", such as windows-1252) and UTF-8, optionally keeping .bak copies. Line
 ends become CR LF. A file is never left half-written.
 .
 The window is drawn by the program's own skin engine; "wendtext convert" does
 the same from the shell and needs no display.
CONTROL

package="$out/wendtext_${version}_${arch}.deb"
dpkg-deb -Z"${DEB_COMPRESS:-xz}" --root-owner-group --build "$root" "$package" >/dev/null
rm -rf "$stage"
echo "$package"
