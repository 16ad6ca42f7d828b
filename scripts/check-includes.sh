#!/usr/bin/env bash
# Fails on an #include that crosses the layers. Layers point one way: platform/core/, then
# platform/widgets/, then shared/rules/ and shared/widgets/, then the subsystems, then the main
# form's shell/ and control/. A rules/ folder (and platform/core/) holds units without widgets: it
# includes only platform/core/, shared/rules/ and its own rules/ folder. A widgets or window folder
# includes platform/, shared/ and its own folder; a subsystem never includes another subsystem or
# the main form; shell/ never a subsystem or control/; the host only platform/ and itself; bench/
# never the tests. Generated ui_*.h headers are allowed outside the rules folders.
# A file in a rules/ folder anywhere in the tree (the tests' included) or in platform/core/ links Qt
# Core only, but Qt's include root comes with Qt Core, so another module's header named by its path
# would compile there. Such a file may name no module path but <QtCore/...>, and no whole module but
# Qt Core (<QtWidgets>, <QtPrintSupport>: the folders of Qt's include root); every header of Qt
# Core's own folder (<QtGlobal>, <QtEndian>, <Qt>, <QtCore>) passes, and non-Qt includes are free.
set -euo pipefail
cd "$(dirname "$0")/.."

subsystems=(organisation questions papers exams results study)

# folder: the include prefixes its files may use; a file follows the longest folder it lies in.
rules=(
  "platform/core:platform/core/"
  "platform/widgets:platform/"
  "schema:platform/core/ schema/"
  "shared/rules:platform/core/ shared/rules/"
  "shared/widgets:platform/ shared/"
  "shell/rules:platform/core/ shared/rules/ shell/rules/"
  "shell:platform/ shared/ shell/"
  "host:platform/ host/"
  "bench:platform/ schema/ shared/ shell/ ${subsystems[*]/%//} host/ tools/ bench/"
)
for subsystem in "${subsystems[@]}"; do
  rules+=("$subsystem/rules:platform/core/ shared/rules/ $subsystem/rules/")
  rules+=("$subsystem:platform/ shared/ $subsystem/")
done

qtRoot=$(pkg-config --variable=includedir Qt6Core 2>/dev/null) || true
if [ -z "$qtRoot" ] || [ ! -d "$qtRoot/QtCore" ]; then
  echo "Qt 6's include folder was not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
declare -A otherModules=()
for folder in "$qtRoot"/Qt*/; do
  module=$(basename "$folder")
  [ "$module" = QtCore ] || otherModules[$module]=1
done

# The Qt headers of other modules than Qt Core among a file's system includes, as line:<header>.
otherModuleIncludes() {
  local hit header
  while IFS= read -r hit; do
    header=${hit#*<}
    header=${header%%>*}
    if [[ $header == Qt*/* ]]; then
      [[ $header == QtCore/* ]] && continue
    elif [ -z "${otherModules[$header]+known}" ]; then
      continue
    fi
    echo "${hit%%:*}:<$header>"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Qt[^>]*>' "$1" || true)
}

failed=0
while IFS= read -r file; do
  withoutWidgets=0
  [[ $file == rules/* || $file == */rules/* || $file == platform/core/* ]] && withoutWidgets=1
  if [ $withoutWidgets -eq 1 ]; then
    while IFS= read -r hit; do
      echo "$file:${hit%%:*}: units without widgets include Qt Core only, not ${hit#*:}"
      failed=1
    done < <(otherModuleIncludes "$file")
  fi
  folder="" prefixes=""
  for rule in "${rules[@]}"; do
    candidate=${rule%%:*}
    if [[ $file == "$candidate"/* ]] && [ ${#candidate} -gt ${#folder} ]; then
      folder=$candidate
      prefixes=${rule#*:}
    fi
  done
  [ -n "$folder" ] || continue
  while IFS= read -r hit; do
    included=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$hit")
    [[ $included == ui_*.h && $withoutWidgets -eq 0 ]] && continue
    allowed=0
    for prefix in $prefixes; do
      [[ $included == "$prefix"* ]] && allowed=1 && break
    done
    if [ $allowed -eq 0 ]; then
      echo "$file:${hit%%:*}: $folder/ may not include \"$included\""
      failed=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(git ls-files '*.cpp' '*.h')
exit $failed
