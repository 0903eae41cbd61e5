#!/bin/bash
# The layers below the run keep no program-wide state: no archive given holds a data symbol
# its program could write (a .bss or .data symbol; .data.rel.ro is constant once loaded). What
# they keep lives in the records their owners hold. The compiler's own symbols (guard
# variables, the unwinder's personality reference) do not count.
# Usage: no_state.sh NM ARCHIVE...
set -u
nm=$1
shift
failures=0
for archive in "$@"; do
    # sysv format: name | value | class | type | size | line | section
    found=$("$nm" -C -f sysv "$archive" |
        awk -F'|' '$4 ~ /OBJECT|TLS/ {
                name = $1; section = $7
                gsub(/^ +| +$/, "", name); gsub(/^ +| +$/, "", section)
                if (section ~ /^\.(bss|data|tbss|tdata)(\.|$)/ && section !~ /^\.data\.rel\.ro/ &&
                    name !~ /^guard variable for / && name !~ /^DW\.ref\./)
                    print "  " section "  " name
            }')
    if [ -n "$found" ]; then
        echo "FAIL: $(basename "$archive") holds writable program-wide data:"
        echo "$found"
        failures=$((failures + 1))
    else
        echo "ok: $(basename "$archive") holds no writable program-wide data"
    fi
done
exit $((failures > 0))
