#!/usr/bin/env bash
# The module wall: game-side code may use only the engine's public headers. Reads the headers every
# object really depended on when it was last compiled (Ninja's deps log), so a header reached by a
# relative path or through another header is caught as well as a direct include.
#
#   wall_check.sh check   <cmake> <ninja> <build> <source> <scope>...
#       Fails when a translation unit whose source starts with one of the <scope> prefixes
#       (relative to <source>) depends on an SDL, GL, epoxy, curl or OpenSSL header, or on an engine
#       header outside an engine/<module>/include/ folder, or when any file at all is compiled with
#       the repository root on its include path. tests/wall/ is never in a folder scope: the probes
#       there break the wall on purpose.
#   wall_check.sh probe-deps <cmake> <ninja> <build> <source> <target> <probe source>
#       Builds the probe target and passes only when `check` reports the probe.
#   wall_check.sh probe-compile <cmake> <ninja> <build> <source> <target> <header>
#       Builds the probe target and passes only when the compiler cannot find <header> (a private
#       engine header, or a header of a game layer above the probe's).
set -u -o pipefail
export LC_ALL=C

mode=$1 cmake=$2 ninja=$3 build=$(cd "$4" && pwd) source=$(cd "$5" && pwd)
shift 5

# Prints "<object's source>\t<header>" for every header of every object in the deps log. A grouped
# object (a build with KELVO_UNITY compiles a target's files in groups: its first dependency is the
# group's file in the build folder, which includes the sources) stands for each of its sources, and
# each header it read is put to every one of them: they are files of one target and one folder scope.
all_deps() {
    "$ninja" -C "$build" -t deps | awk -v build="$build/" '
        function flush(   i, j) {
            if (!grouped) return
            for (i = 1; i <= nsrc; i++)
                for (j = 1; j <= ndep; j++) print src[i] "\t" dep[j]
            grouped = 0
        }
        /^[^ \t].*: #deps / { flush(); first = 1; next }
        /^[ \t]+[^ \t]/ {
            path = $1
            if (path !~ /^\//) path = build path
            if (first) {
                first = 0; tu = path
                if (tu ~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/) { grouped = 1; nsrc = 0; ndep = 0 }
                next
            }
            if (!grouped) { print tu "\t" path; next }
            if (path ~ /\.(cpp|cc|cxx)$/) src[++nsrc] = path
            else dep[++ndep] = path
        }
        END { flush() }'
}

# Prints every file compiled with the repository root itself on its include path: through it a
# game file could spell any private engine header.
root_on_include_path() {
    local db="$build/compile_commands.json"
    [ -f "$db" ] || return 0
    awk -v root="$source" '
        /^ *"command":/ { cmd = $0 " " }
        /^ *"file":/ {
            if (index(cmd, " -I" root " ") || index(cmd, " -I" root "/ ") || index(cmd, " -isystem " root " ")) {
                f = $0
                sub(/^ *"file": *"/, "", f)
                sub(/".*$/, "", f)
                print f
            }
        }' "$db"
}

check() {
    local pairs paths canon src_real rc count leaks
    leaks=$(root_on_include_path)
    if [ -n "$leaks" ]; then
        sed 's|^|raíz del repositorio en la ruta de inclusión de |' <<<"$leaks"
        echo "Muro de módulos roto: ningún objetivo debe tener $source en su ruta de inclusión."
        return 1
    fi
    if ! pairs=$(all_deps); then
        echo "ERROR: no se pudo leer el registro de dependencias de $build"
        return 2
    fi
    src_real=$(realpath -m -- "$source")
    # One realpath per distinct file: it resolves the include-root links and any "..".
    paths=$(tr '\t' '\n' <<<"$pairs" | sort -u)
    canon=$(paste <(printf '%s\n' "$paths") <(printf '%s\n' "$paths" | xargs -d '\n' realpath -m --))
    awk -F '\t' -v src="$src_real/" -v scopes="$*" -v q="'" '
        BEGIN { n = split(scopes, scope, " ") }
        NR == FNR { real[$1] = $2; next }
        function in_scope(rel,   i, s) {
            for (i = 1; i <= n; i++) {
                s = scope[i]
                if (substr(rel, 1, length(s)) != s) continue
                # The probes break the wall on purpose; only a scope naming one checks it.
                if (rel ~ /^tests\/wall\// && s !~ /^tests\/wall\/./) continue
                return 1
            }
            return 0
        }
        # Why a header is off limits to game-side code, or "" when it is not. `raw` is the path as
        # the deps log has it, `h` the same path with every link resolved.
        function verdict(raw, h,   part, rel) {
            # Ninja and the compiler fold "game/../engine" by hand, not through the link of the
            # include root, so a header reached that way shows up as a root without its folder. A
            # root is named after its folder ("tests") or, for a layer of the game, "game-<layer>".
            if (match(raw, /\/include_roots\/[^\/]+\/[^\/]+/)) {
                split(substr(raw, RSTART + 15, RLENGTH - 15), part, "/")
                if (part[1] != part[2] && index(part[1], part[2] "-") != 1) return "sale de la raíz de inclusión de " part[1] "/"
            }
            if (substr(h, 1, length(src)) == src) {
                rel = substr(h, length(src) + 1)
                if (rel ~ /^engine\// && rel !~ /^engine\/[^\/]+\/include\//) return "cabecera privada del motor"
                return ""
            }
            if (h ~ /\/(SDL2|epoxy|GL|GLES|GLES2|GLES3|EGL|KHR|curl|openssl)\//) return "cabecera del sistema que solo el motor usa"
            return ""
        }
        {
            tu = real[$1]
            if (!(tu in scoped)) scoped[tu] = substr(tu, 1, length(src)) == src && in_scope(substr(tu, length(src) + 1))
            if (!scoped[tu]) next
            tu = substr(tu, length(src) + 1)
            checked[tu] = 1
            h = real[$2]
            why = verdict($2, h)
            if (why == "" || seen[tu, h]++) next
            if (++bad[tu] <= 5) print tu ": depende de " h " (" why ")"
        }
        END {
            for (tu in bad) {
                if (bad[tu] > 5) print tu ": ... y " bad[tu] - 5 " cabeceras más"
                broken = 1
            }
            for (tu in checked) count++
            if (count == 0) {
                print "ERROR: ningún objeto de " q scopes q " en el registro de dependencias (¿está compilado?)"
                exit 2
            }
            if (broken) print "Muro de módulos roto (de " count " unidades de compilación revisadas)."
            else print "Muro de módulos intacto: " count " unidades de compilación de " q scopes q " usan solo cabeceras públicas del motor."
            exit broken
        }' <(printf '%s\n' "$canon") <(printf '%s\n' "$pairs")
}

build_target() {
    "$cmake" --build "$build" --target "$1" 2>&1
}

case "$mode" in
    check)
        check "$@"
        ;;
    probe-deps)
        target=$1 probe=$2
        if ! out=$(build_target "$target"); then
            printf '%s\n' "$out"
            echo "FALLO: la sonda $probe no compila, así que no prueba nada del comprobador."
            exit 1
        fi
        out=$(check "$probe")
        rc=$?
        printf '%s\n' "$out"
        if [ $rc -eq 1 ] && grep -q "^$probe: depende de .*/SDL2/" <<<"$out"; then
            echo "BIEN: el comprobador señala la sonda $probe."
            exit 0
        fi
        echo "FALLO: el comprobador no señaló la sonda $probe (código $rc)."
        exit 1
        ;;
    probe-compile)
        target=$1 header=$2
        out=$(build_target "$target")
        rc=$?
        printf '%s\n' "$out"
        if [ $rc -ne 0 ] && grep -Fq -e "$header: No such file or directory" -e "'$header' file not found" <<<"$out"; then
            echo "BIEN: $header no es alcanzable desde $target."
            exit 0
        fi
        echo "FALLO: $target debía dejar de compilar por no encontrar $header."
        exit 1
        ;;
    *)
        echo "uso: $0 check|probe-deps|probe-compile ..."
        exit 2
        ;;
esac
