#!/usr/bin/env bash
# Fails on an #include under src/ that runs against the layer table, naming the file and the
# include. The table (the README's "How the code is laid out"):
#
#   folder              may include of ours                         Qt modules
#   platform/           platform                                    Core, Network
#   platform/gui/       platform, platform/gui                      any
#   common/             common, platform                            Core, Network
#   <subsystem>/        that subsystem, common, platform            Core, Network
#   <subsystem>/ui/     that subsystem and its ui/, common,         any
#                       platform, platform/gui
#   main/ui/            as above, and the other subsystems' ui/     any
#                       (the menus) and system/ (the system steps
#                       it hands to the splash)
#   app/                anything                                    any
#
# A header named without a folder is the one beside the file and always allowed. Headers in
# angle brackets are looked up in the installed Qt headers: kestrava_core links Qt Core and
# Network alone, so its folders may include no header of another Qt module (Widgets, Gui,
# Charts, WebEngine, Sql, Test…); headers that are not Qt's (the standard library, POSIX,
# SQLite) are free everywhere. QT_HEADERS names the Qt include folder where it is not found.
set -euo pipefail
cd "$(dirname "$0")/.."

subsystems=(main forecast statistics system online)

qt=${QT_HEADERS:-}
if [ -z "$qt" ]; then
  for d in /usr/include/*/qt6 /usr/include/qt6 /usr/lib/qt6/include; do
    if [ -d "$d/QtCore" ]; then qt=$d; break; fi
  done
fi
if [ -z "$qt" ] || [ ! -d "$qt/QtCore" ]; then
  echo "layers: no Qt 6 headers found (run bash scripts/setup.sh, or set QT_HEADERS to their folder)" >&2
  exit 1
fi

# The row of the table for a folder below src/: ours = the pattern our includes must match,
# ours_text = the same in words, widgets = 1 where any Qt module may be included.
# Answers 1 for a folder the table does not know.
row() {
  local folder=$1 s others
  widgets=0
  case "$folder" in
    platform) ours='^platform/[^/]+$'; ours_text='platform'; return 0 ;;
    platform/gui) ours='^platform/(gui/)?[^/]+$'; ours_text='platform, platform/gui'; widgets=1; return 0 ;;
    common) ours='^(common|platform)/[^/]+$'; ours_text='common, platform'; return 0 ;;
    app) ours='.'; ours_text='anything'; widgets=1; return 0 ;;
  esac
  for s in "${subsystems[@]}"; do
    if [ "$folder" = "$s" ]; then
      ours="^($s|common|platform)/[^/]+\$"
      ours_text="$s, common, platform"
      return 0
    fi
    if [ "$folder" = "$s/ui" ]; then
      ours="^($s|$s/ui|common|platform|platform/gui)/[^/]+\$"
      ours_text="$s, $s/ui, common, platform, platform/gui"
      widgets=1
      if [ "$s" = main ]; then
        others=$(printf '%s|' "${subsystems[@]}")
        ours="$ours|^((${others%|})/ui|system)/[^/]+\$"
        ours_text="$ours_text, the other subsystems' ui/, system"
      fi
      return 0
    fi
  done
  return 1
}

# The Qt module a header in angle brackets belongs to (QtCore, QtWidgets…), empty when it is
# not Qt's. Core and Network come first, for a name that more than one module holds.
declare -A module_of
qt_module() {
  local h=$1 m hit
  if [ -z "${module_of[$h]+set}" ]; then
    m=""
    if [[ "$h" =~ ^(Qt[A-Za-z0-9]+)(/|$) ]] && [ -d "$qt/${BASH_REMATCH[1]}" ]; then
      m=${BASH_REMATCH[1]}
    elif [ -e "$qt/QtCore/$h" ]; then
      m=QtCore
    elif [ -e "$qt/QtNetwork/$h" ]; then
      m=QtNetwork
    else
      for hit in "$qt"/Qt*/"$h"; do
        if [ -e "$hit" ]; then
          m=${hit#"$qt"/}
          m=${m%%/*}
          break
        fi
      done
    fi
    module_of[$h]=$m
  fi
  module=${module_of[$h]}
}

bad=()
mapfile -t files < <(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)
[ ${#files[@]} -gt 0 ] || { echo "layers: no C++ files under src/" >&2; exit 1; }
declare -A unknown
for f in "${files[@]}"; do
  folder=${f%/*}
  row "${folder#src/}" || { unknown[$f]=1; bad+=("$f: $folder/ is not in the layer table"); }
done

current=""
while IFS= read -r hit; do
  f=${hit%%:*}
  line=${hit#*:}
  [ -z "${unknown[$f]+set}" ] || continue
  if [ "$f" != "$current" ]; then
    current=$f
    folder=${f%/*}
    folder=${folder#src/}
    row "$folder"
  fi
  if [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
    inc=${BASH_REMATCH[1]}
    [[ "$inc" == */* ]] || continue
    [[ "$inc" =~ $ours ]] || bad+=("$f: #include \"$inc\"  (src/$folder/ may include: $ours_text)")
  elif [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]*)\> ]]; then
    [ "$widgets" = 1 ] && continue
    inc=${BASH_REMATCH[1]}
    qt_module "$inc"
    case "$module" in
      "" | QtCore | QtNetwork) ;;
      *) bad+=("$f: #include <$inc>  ($module: src/$folder/ may use Qt Core and Network only)") ;;
    esac
  else
    bad+=("$f: ${line#"${line%%[![:space:]]*}"}  (not an include of a named header)")
  fi
done < <(grep -HE '^[[:space:]]*#[[:space:]]*include' "${files[@]}" || true)

if [ ${#bad[@]} -gt 0 ]; then
  printf '%s\n' "${bad[@]}"
  echo "layers: ${#bad[@]} include(s) against the include table"
  exit 1
fi
echo "layers: ${#files[@]} files follow the include table"
