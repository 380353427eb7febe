# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches the source of a Debian package from the archive this machine installs from, with
# Debian's patches applied, without touching the system's apt configuration: a private
# sources list (the system's "deb" entries turned into "deb-src") and a private lists folder.
# Sourced, not run.

# Writes the private apt configuration for cache folder $1 and prints apt-get's options for it.
debian_source_apt_options() {
  local cache="$1"
  local apt="$cache/apt"
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d"
  # Every "deb" source of the system, as "deb-src" of the same archive and suites.
  : >"$apt/sources.list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^\s*deb\s\+\(\[[^]]*\]\s*\)\?\(.*\)$/deb-src \1\2/p' "$file" >>"$apt/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
  done
  printf '%s\n' -o "Dir::Etc::SourceList=$apt/sources.list" \
    -o "Dir::Etc::SourceParts=$apt/sources.list.d" \
    -o "Dir::State::Lists=$apt/lists" \
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
}

# Downloads the files of the source package $1 at version $2 (.dsc, upstream tarballs, Debian's
# changes) into folder $3, which holds exactly them once this returns; apt-get checks each against
# the archive's signed index. $4: the folder of the private apt configuration and lists.
download_debian_source() {
  local package="$1" version="$2" folder="$3" cache="$4"
  local options
  mapfile -t options < <(debian_source_apt_options "$cache")
  apt-get "${options[@]}" update -qq >&2
  rm -rf "$folder.partial"
  mkdir -p "$folder.partial"
  (cd "$folder.partial" && apt-get "${options[@]}" source --download-only -qq "$package=$version" >&2)
  rm -rf "$folder"
  mv "$folder.partial" "$folder"
}

# Prints the folder of the unpacked source of package $1 at version $2, fetching it into the
# cache folder $3 first if needed. The unpacked tree is renamed into place only when complete.
fetch_debian_source() {
  local package="$1" version="$2" cache="$3"
  local tree="$cache/$package-$version"
  if [ -f "$tree/.selvanor-complete" ]; then
    echo "$tree"
    return 0
  fi
  local download="$cache/download-$package-$version"
  download_debian_source "$package" "$version" "$download" "$cache"
  local partial="$cache/.partial-$package-$version"
  rm -rf "$partial"
  # dpkg-source applies Debian's patches (format 3.0 quilt) while unpacking. apt-get has checked
  # every file against the archive's signed index already, so the uploader's own signature on
  # the .dsc (which would need debian-keyring) is not checked again.
  dpkg-source --no-check -x "$download"/*.dsc "$partial" >&2
  touch "$partial/.selvanor-complete"
  rm -rf "$tree"
  mv "$partial" "$tree"
  rm -rf "$download"
  echo "$tree"
}
