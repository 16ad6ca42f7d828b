#!/usr/bin/env bash
# Fails on an #include that crosses the layers: platform/ includes only itself; shell/shared/ only
# platform/ and itself; a subsystem folder only platform/, shell/shared/ and itself (never the main
# form, never another subsystem); the main form's shell/ never a subsystem or control/; the host
# only platform/ and itself; bench/ never the tests. Generated ui_*.h headers are allowed.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the include prefixes its files may use
rules=(
  "platform:platform/"
  "schema:platform/ schema/"
  "shell/shared:platform/ shell/shared/"
  "shell:platform/ shell/"
  "organisation:platform/ shell/shared/ organisation/"
  "questions:platform/ shell/shared/ questions/"
  "papers:platform/ shell/shared/ papers/"
  "exams:platform/ shell/shared/ exams/"
  "results:platform/ shell/shared/ results/"
  "study:platform/ shell/shared/ study/"
  "host:platform/ host/"
  "bench:platform/ schema/ shell/ organisation/ questions/ papers/ exams/ results/ study/ host/ tools/ bench/"
)

failed=0
for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  prefixes=(${rule#*:})
  while IFS= read -r file; do
    # shell/shared/ has its own rule; the rule of shell/ is for the main form's files.
    if [ "$folder" = shell ] && [[ $file == shell/shared/* ]]; then
      continue
    fi
    while IFS= read -r hit; do
      included=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$hit")
      [[ $included == ui_*.h ]] && continue
      allowed=0
      for prefix in "${prefixes[@]}"; do
        [[ $included == "$prefix"* ]] && allowed=1 && break
      done
      if [ $allowed -eq 0 ]; then
        echo "$file:${hit%%:*}: $folder/ may not include \"$included\""
        failed=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(git ls-files "$folder/*.cpp" "$folder/*.h")
done
exit $failed
